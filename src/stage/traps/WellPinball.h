#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace tw {

class SpriteRenderer;

/// A surface of a pinball stage: whatever bounces off it makes it flash and ring, louder the harder it hits.
class well_pinball final : public Component {
public:
    // Set by the template.
    SpriteRenderer* renderSprite = nullptr;
    Color colHit{1, 1, 1, 1};

    /// The ring's volume for an impact at that relative speed.
    static float volumeFor(Vec2 relativeVelocity);
    static constexpr float kFlashSeconds = 0.2f;

protected:
    void enabled() override;
    void collisionEnter(const Collision& collision) override;
};

} // namespace tw
