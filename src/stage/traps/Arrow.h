#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace tw {

class PolygonCollider;
class Rigidbody;
class SpriteRenderer;

/// One arrow of the turret "trap33": it rests in its slot until shot, then kills the first figure it meets, or
/// breaks on whatever else it hits first.
class Arrow final : public Component {
public:
    /// Flies off along the turret's facing with an impulse of `fForce`.
    void shoot(float fForce);
    bool isArmed() const { return m_bOn; }
    PolygonCollider* collider() const { return m_collider; }

protected:
    void awake() override;
    void enabled() override;
    void collisionEnter(const Collision& collision) override;

private:
    Rigidbody* m_rigidbody = nullptr;
    SpriteRenderer* m_rendererArrow = nullptr;
    PolygonCollider* m_collider = nullptr;
    bool m_bOn = false;
};

} // namespace tw
