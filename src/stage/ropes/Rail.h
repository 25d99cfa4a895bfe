#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace tw {

class Rigidbody;
class SpriteRenderer;

/// A rail: a carriage that holds the body under it to a fixed point, for good. It has a rope's placing and binding,
/// and nothing to draw or cut.
class Rail final : public Component {
public:
    // Set by the template.
    Object* mFixCapSprite = nullptr;
    /// The arm from the carriage down to the body, stretched to its length once bound; may be none.
    Object* mArmSprite = nullptr;
    std::uint32_t JointMask = 0;

    // Set by the map builder, as for a rope.
    float m_fScale = 0;
    float m_fBPLen = 0;
    bool m_bBP = true;

    void set(float scale, Rigidbody* body, Vec2 anchor);
    void Set(float scale, float bpLength, bool bp);
    void link(float scale, Rigidbody* body, Vec2 anchor);

    Rigidbody* heldBody() const;

protected:
    void awake() override;
    void enabled() override;

private:
    void OnStartStageReady();
    void stretchArm(Vec2 from, Vec2 to);

    SpriteRenderer* m_srndFixCap = nullptr;
};

} // namespace tw
