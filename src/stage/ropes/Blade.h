#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tw {

/// The streak that follows the finger while it is down on the stage. It only shows the swipe: ropes test the
/// pointer themselves.
class Blade final : public Component {
public:
    /// The trail, shown while following; set by the builder.
    Object* TailSprite = nullptr;

    /// The trail starts again from the pointer this often while a press lasts, seconds.
    static constexpr float kRestartSeconds = 0.75f;

    bool isFollowing() const { return m_bBlade; }

protected:
    void enabled() override;
    void disabled() override;
    void update() override;

private:
    void begin(Vec2 pointer);
    void stop();

    bool m_bBlade = false;
    Vec2 m_vec3OldPos;
    float m_fTime = 0;
};

} // namespace tw
