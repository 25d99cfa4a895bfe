#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tw {

class CircleCollider;
class Drawable;
class ParticleSystem;
class Rigidbody;
class Stage;

/// One drop of water. It cools magma and evaporates doing so.
class Water final : public Component {
public:
    // Set by the template.
    Object* WaterParticleObject = nullptr;
    ParticleSystem* WaterParticle = nullptr;
    ParticleSystem* SmokerParticle = nullptr;
    float mWaterScaleMin = 1;
    float mWaterScaleMax = 1;

    /// Evaporates: it shows steam and leaves the stage 2 s later.
    void onDie();
    bool IsDie() const { return m_bDie; }

    static constexpr float kHideDelay = 2; // seconds of steam

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;

private:
    void onParticle();
    void onHide();

    bool m_bDie = false;
    CircleCollider* m_collider = nullptr;
    Drawable* m_renderer = nullptr;
    float m_fGravityScale = 1;
    Vec2 m_vec3Scale{1, 1};
    Rigidbody* m_rigidBody = nullptr;
    Stage* m_cStage = nullptr;
};

} // namespace tw
