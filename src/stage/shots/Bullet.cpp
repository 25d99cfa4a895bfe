/*
 * Flies the projectiles of the stage: aimed shots, blast shards and dynamite shards, told apart by
 * the bullet type. One of three launch methods picks the sprite and gives an impulse, and a
 * collision then harms figures and decides whether the projectile disappears. Hiding only
 * deactivates the object, and enabled() clears what the last flight left.
 */
#include "stage/shots/Bullet.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/characters/Character.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace tw {
namespace {

constexpr float kShardDegreesPerRadian = 180 / std::numbers::pi_v<float>;

bool isFigureTag(std::string_view tag) {
    return tag == "Spy" || tag == "Female" || tag == "Enemy" || tag == "Turret";
}

} // namespace

void Bullet::awake() {
    m_fSpeed = 0;
    m_rigidbody = get<Rigidbody>();
    m_particleFire = FireParticle ? FireParticle->getInChildren<ParticleSystem>(true) : nullptr;
    // Kept as the rest scale, since Shoot() may mirror the object.
    m_vec2Scale = transform().localScale();
}

void Bullet::enabled() {
    // A pooled shard comes back with nothing of its last flight: no pending hide, no trail, its rest scale.
    cancelInvoke("OnHide");
    m_fSpeed = 0;
    transform().setLocalScale(m_vec2Scale);
    if (FireParticle)
        FireParticle->setActive(false);
}

void Bullet::show(BulletType type) {
    m_bulletType = type;
    if (auto* look = get<SpriteRenderer>())
        look->sprite = BulletSprites[static_cast<int>(type)];
}

void Bullet::Shoot(BulletType type, float speed) {
    show(type);
    // Activation comes before speed and facing are set, because enabled() resets both.
    object().setActive(true);
    GameSnd::Play(type == BulletType::Laser ? "shoot_laser" : "spy_shoot", 1, -1);
    if (m_rigidbody) {
        m_rigidbody->setSimulated(true);
        // This is an impulse, so the resulting velocity is the speed divided by the body's mass.
        m_rigidbody->addForce({speed, 0}, ForceMode::Impulse);
    }
    m_fSpeed = speed;
    // A shot without speed keeps facing right rather than dividing by nothing.
    const float facing = speed < 0 ? -1.0f : 1.0f;
    transform().setLocalScale({facing * std::abs(m_vec2Scale.x), m_vec2Scale.y});
}

void Bullet::Explode(Vec2 direction, float force) {
    show(BulletType::Explode);
    if (m_rigidbody)
        m_rigidbody->addForce(direction * force, ForceMode::Impulse);
    if (FireParticle) {
        FireParticle->setActive(true);
        if (m_particleFire)
            m_particleFire->play();
    }
}

void Bullet::Dinamite(Vec2 direction, float force) {
    show(BulletType::Dynamite);
    if (m_rigidbody)
        m_rigidbody->addForce(direction * force, ForceMode::Impulse);
    // Dynamite shards can outlast a collision, so this timer ends those that hit neither a figure
    // nor a "Static" object.
    invoke("OnHide", kDynamiteLifeSeconds, [this] { OnHide(); });
}

void Bullet::OnHide() {
    object().setActive(false);
}

void Bullet::fixedUpdate() {
    if (m_bulletType != BulletType::Explode || !m_rigidbody)
        return;
    const Vec2 velocity = m_rigidbody->velocity();
    // Turns a blast shard to its line of flight: a velocity of (0, -3) gives -90 degrees. At rest
    // there is no direction, so the last angle stays.
    if (velocity.x != 0 || velocity.y != 0)
        transform().setLocalRotation(std::atan2(velocity.y, velocity.x) * kShardDegreesPerRadian);
}

void Bullet::collisionEnter(const Collision& collision) {
    // Several contacts may be reported for one flight; those that come after hiding are ignored.
    if (!object().activeInHierarchy())
        return;
    Object& other = collision.object();
    const std::string& tag = other.tag();
    if (isFigureTag(tag)) {
        // The collider hit may sit on a child of the figure, so the character is looked up through
        // the parents. The flag is false for a plain bullet and true for lasers and shards.
        if (auto* figure = other.getInParent<Character>())
            figure->onDie(m_bulletType != BulletType::Bullet);
        if (m_bulletType == BulletType::Dynamite) {
            cancelInvoke("OnHide");
            OnHide();
        }
    } else if (tag == "Static") {
        OnHide();
    }
    if (Stage::inst)
        Stage::inst->DeleteObjData(object());
    // Other types vanish on whatever they touch.
    if (m_bulletType != BulletType::Dynamite)
        OnHide();
}

} // namespace tw
