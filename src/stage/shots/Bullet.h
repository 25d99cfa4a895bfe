#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <array>

namespace tw {

class ParticleSystem;
class Rigidbody;
class SpriteRenderer;

/// The four flying killers. The values index `Bullet::BulletSprites`.
enum class BulletType : int { Bullet = 0, Laser = 1, Dynamite = 2, Explode = 3 };

/// One flying killer from the controller's pools: the spy's gun bullet, a turret's laser, a shard of dynamite or a
/// shard of a bomb's blast. What it meets first decides: a figure dies of it, a wall stops it. A dynamite shard
/// bounces off everything else until its short life is over; the others are gone at their first contact.
class Bullet : public Component {
public:
    /// Seconds a dynamite shard flies.
    static constexpr float kDynamiteLifeSeconds = 0.23f;

    // Set on the template.
    std::array<Sprite, 4> BulletSprites{};
    /// A trail shown with a blast shard; optional.
    Object* FireParticle = nullptr;

    /// A gun bullet or a laser: off at `speed` along x, its picture facing the way it flies.
    void Shoot(BulletType type, float speed);
    /// A blast shard: pushed along `direction` by `force`, trailing fire.
    void Explode(Vec2 direction, float force);
    /// A dynamite shard: pushed along `direction` by `force`, gone after `kDynamiteLifeSeconds`.
    void Dinamite(Vec2 direction, float force);
    void OnHide();

    BulletType type() const { return m_bulletType; }
    float speed() const { return m_fSpeed; }

protected:
    void awake() override;
    void enabled() override;
    void fixedUpdate() override;
    void collisionEnter(const Collision& collision) override;

private:
    void show(BulletType type);

    ParticleSystem* m_particleFire = nullptr;
    float m_fSpeed = 0;
    Rigidbody* m_rigidbody = nullptr;
    BulletType m_bulletType = BulletType::Bullet;
    Vec2 m_vec2Scale{1, 1};
};

} // namespace tw
