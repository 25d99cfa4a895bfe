#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace tw {

class CircleCollider;
class ParticleSystem;
class Rigidbody;
class Stage;

/// One drop of magma. It burns what it touches until water cools it into rock; rock stays, crushes what it falls
/// on hard, and cools the magma that touches it.
class Magma final : public Component {
public:
    // Set by the template.
    Object* RockSprite = nullptr;
    Object* MagmaSprite = nullptr;
    /// The rock's grip, and the magma's.
    PhysicsMaterial PHatCoin;
    PhysicsMaterial PHatWater;
    Object* MagmaParticle = nullptr;
    Object* FireParticle = nullptr;
    float mMagmaScaleMin = 1;
    float mMagmaScaleMax = 1;
    /// The rock falls this much harder than the magma did.
    float mRockScaleRate = 1;

    void setMagma(bool bMagma);
    bool IsRock() const { return m_bRock; }

    /// A rock that comes down onto a figure at least this many m/s faster than the figure moves kills it. A figure
    /// that drops onto rock lands on it, as on any floor.
    static constexpr float kCrushSpeed = 5;

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;
    void collisionEnter(const Collision& collision) override;

private:
    void onRestartCollider();

    bool m_bRock = false;
    CircleCollider* m_collider = nullptr;
    float m_fGravityScale = 1;
    Vec2 m_vec3Scale{1, 1};
    Rigidbody* m_rigidBody = nullptr;
    Stage* m_cStage = nullptr;
};

} // namespace tw
