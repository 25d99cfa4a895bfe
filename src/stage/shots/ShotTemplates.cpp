/*
 * Assembles two bombs and three pooled shots from engine components and registers them as
 * templates. Both bombs go through buildBomb, which hangs a burning fuse and a hidden blast under
 * the body. The shots go through shot and differ in mass, radius and gravity, and one of them also
 * gets a trail of fire. The helpers depend on one order: a root's layer is set before its children
 * are made, because child copies the parent's layer at that moment. The effects are only prepared
 * here; the Bomb and Bullet components keep pointers to them.
 */
#include "stage/shots/ShotTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/props/PropTemplates.h"
#include "stage/shots/Bomb.h"
#include "stage/shots/Bullet.h"

#include <cmath>
#include <string>
#include <vector>

namespace tw {
namespace {

// Masses in kilograms, against figures of 12 to 14. A shot's speed is its impulse over its mass.
constexpr float kBombMass = 2;
constexpr float kBulletMass = 0.5f;
// By the rule above an impulse of 0.05 already sends this shard off at 5 units a second, while a
// dynamite shard of mass 300 needs 1500 for the same speed. Mass and force have to be tuned
// together.
constexpr float kBlastShardMass = 0.01f;
/// Dynamite shards take an impulse of thousands: this mass makes it a short, hard burst.
constexpr float kDynamiteShardMass = 300;
constexpr float kBulletRadius = 0.07f;
constexpr float kShardRadius = 0.06f;
// Used by the dynamite shards as well as the blast shards.
constexpr float kBlastShardGravity = 0.4f;

// Shots and sparks draw at this order; the fuse's glow and the fire trail sit one below it, at 11,
// so they stay behind what they light.
constexpr int kShotOrder = 12;
// The middle of the blast's three layers: smoke at 19, fire at 20, flash at 21. All three cover
// the shots at 12.
constexpr int kBlastOrder = 20;

std::string path(std::string_view name) {
    return std::string(kInGameTemplates).append("/item/").append(name);
}

// The layer is read once, here. Changing the parent's layer later through setLayer on the parent
// is not something this helper follows up, so set it first.
Object& child(Object& parent, std::string_view name, Vec2 at = {}) {
    Object& made = Object::create(name, &parent);
    made.setLayer(parent.layer());
    made.transform().setLocalPosition(at);
    return made;
}

/// The fuse's sparks, burning while the bomb is armed.
Object& fuse(Object& root, Vec2 tip) {
    Object& spark = child(root, "Spark", tip);
    ParticleSettings sparks;
    sparks.sprites = {Sprite::find("fx_star"), Sprite::find("fx_glow")};
    sparks.tints = {Color::hex(0xffc83d), Color::hex(0xfff3c4), Color::hex(0xff7a1a)};
    sparks.emissionRate = 26;
    sparks.direction = 80;
    sparks.spread = 120;
    sparks.lifetime = {0.15f, 0.35f};
    sparks.speed = {0.4f, 1.1f};
    sparks.size = {0.06f, 0.14f};
    sparks.spin = {-360, 360};
    sparks.gravity = {0, -2};
    sparks.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0.8f}, {1, 1, 1, 0}};
    spark.add<ParticleSystem>(sparks, SortingLayer::Effect, kShotOrder);
    Object& glow = child(spark, "Glow");
    glow.add<SpriteRenderer>("fx_glow", SortingLayer::Effect, kShotOrder - 1).color = Color::hex(0xffc83d);
    glow.transform().setLocalScale(0.5f);
    return spark;
}

/// The blast: a white flash, a ball of fire and smoke that drifts up. `size` is its reach in world units.
Object& blast(Object& root, float size) {
    Object& effect = child(root, "Blast");
    ParticleSettings flash;
    flash.sprites = {Sprite::find("fx_glow")};
    flash.tints = {Color::hex(0xfff3c4)};
    flash.loop = false;
    flash.duration = 0.3f;
    flash.bursts = {{0, 1}};
    flash.lifetime = {0.25f};
    flash.speed = {0};
    flash.size = {size * 2.2f};
    flash.sizeOverLife = {0.4f, 1.2f, 1.4f};
    flash.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0.6f}, {1, 1, 1, 0}};
    effect.add<ParticleSystem>(flash, SortingLayer::Effect, kBlastOrder + 1);

    Object& fireball = child(effect, "Fireball");
    ParticleSettings fire;
    fire.sprites = {Sprite::find("fx_burst"), Sprite::find("fx_flame")};
    fire.tints = {Color::white(), Color::hex(0xffc83d), Color::hex(0xff7a1a)};
    fire.loop = false;
    fire.duration = 0.5f;
    fire.bursts = {{0, 14}};
    // At a size of 1.2 the flames start within 0.24 units of the middle and leave at 1.8 to 3.6
    // units a second, then the drag brakes them.
    fire.radius = size * 0.2f;
    fire.lifetime = {0.3f, 0.55f};
    fire.speed = {size * 1.5f, size * 3};
    fire.drag = 5;
    fire.size = {size * 0.5f, size * 0.9f};
    fire.spin = {-180, 180};
    fire.sizeOverLife = {0.6f, 1.2f, 0.3f};
    fire.colorOverLife = {{1, 1, 1, 1}, {1, 0.85f, 0.7f, 0.9f}, {1, 0.6f, 0.4f, 0}};
    fireball.add<ParticleSystem>(fire, SortingLayer::Effect, kBlastOrder);

    Object& smoke = child(effect, "Smoke");
    ParticleSettings puff;
    puff.sprites = {Sprite::find("fx_smoke")};
    puff.loop = false;
    puff.duration = 1.2f;
    // The smoke waits a tenth of a second, so the flash and the fire are seen first.
    puff.bursts = {{0.1f, 8}};
    puff.radius = size * 0.3f;
    puff.direction = 90;
    puff.spread = 160;
    puff.lifetime = {0.8f, 1.3f};
    puff.speed = {0.3f, 0.8f};
    puff.drag = 1.5f;
    puff.size = {size * 0.5f, size * 0.8f};
    puff.sizeOverLife = {0.6f, 1.3f, 1.6f};
    puff.colorOverLife = {{0.45f, 0.42f, 0.5f, 0.8f}, {0.4f, 0.38f, 0.45f, 0.5f}, {0.35f, 0.33f, 0.4f, 0}};
    smoke.add<ParticleSystem>(puff, SortingLayer::Effect, kBlastOrder - 1);
    // Switching off the parent hides the fireball and the smoke with it, so one setActive(true) on
    // the blast brings back all three.
    effect.setActive(false);
    return effect;
}

void buildBomb(Object& root, BombType type, std::string_view look, Vec2 fuseTip, std::vector<Vec2> hull, float reach) {
    root.setTag("Bomb");
    // Must come before fuse and blast below, whose objects take over this layer.
    root.setLayer(StageLayer::Item);
    root.add<SpriteRenderer>(look, SortingLayer::Default, 2);
    root.add<PolygonCollider>(std::move(hull)).setMaterial(PhysicsMaterial{0.6f, 0.1f});
    root.add<Rigidbody>().setMass(kBombMass);
    auto& bomb = root.add<Bomb>();
    bomb.mBombType = type;
    // Both pointers lead to children of this same root, so they belong to the bomb's own object
    // tree.
    bomb.mBombSpark = &fuse(root, fuseTip);
    bomb.mBombEffect = &blast(root, reach);
}

/// A round hull of `corners` corners.
std::vector<Vec2> roundHull(float radius, Vec2 centre, int corners = 10) {
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        // Corners are spaced evenly and run counter-clockwise from the right. With 10 corners they
        // are 36 degrees apart: for a radius of 0.3 around the origin, corner 0 is (0.3, 0) and
        // corner 5 is (-0.3, 0).
        const float a = static_cast<float>(i) * 2 * 3.14159265f / static_cast<float>(corners);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

/// Every pooled killer: one body, picture swapped by type.
Bullet& shot(Object& root, float mass, float radius, float gravity) {
    root.setTag("Bullet");
    root.setLayer(StageLayer::Shot);
    root.add<SpriteRenderer>("bullet_streak", SortingLayer::Effect, kShotOrder);
    root.add<CircleCollider>(radius).setMaterial(PhysicsMaterial{0, 0.5f});
    auto& body = root.add<Rigidbody>();
    body.setMass(mass);
    body.setGravityScale(gravity);
    // Contacts cannot spin the shot, so its picture keeps the direction it was given.
    body.setFreezeRotation(true);
    // A circle this small moving fast could otherwise pass through a thin wall between two physics
    // steps.
    body.setContinuous(true);
    auto& bullet = root.add<Bullet>();
    // The order has to follow the values of BulletType, which index this array: Laser is 1 and
    // finds the laser picture in the second place.
    bullet.BulletSprites = {Sprite::find("bullet_streak"), Sprite::find("laser"), Sprite::find("blast_shard"),
                            Sprite::find("shard")};
    return bullet;
}

/// The fire a blast shard trails.
Object& flames(Object& root) {
    Object& trail = child(root, "FireParticle");
    ParticleSettings fire;
    fire.sprites = {Sprite::find("fx_flame")};
    fire.tints = {Color::white(), Color::hex(0xffc83d)};
    // Flames stay where they were emitted instead of moving along with the shard, which is what
    // draws them out into a trail.
    fire.worldSpace = true;
    // Activating the object does not start the flames; the particle system has to be played
    // explicitly.
    fire.playOnEnable = false;
    fire.emissionRate = 40;
    fire.speed = {0, 0.2f};
    fire.lifetime = {0.15f, 0.3f};
    fire.size = {0.1f, 0.2f};
    fire.sizeOverLife = {1, 0.3f};
    fire.colorOverLife = {{1, 1, 1, 0.9f}, {1, 0.7f, 0.5f, 0}};
    trail.add<ParticleSystem>(fire, SortingLayer::Effect, kShotOrder - 1);
    trail.setActive(false);
    return trail;
}

} // namespace

void addShotTemplates() {
    // The bomb stands for the whole set: it is registered first, and if it is already there a
    // repeated call adds nothing.
    if (Templates::exists(path("bomb")))
        return;
    Templates::add(path("bomb"), [](Object& root) {
        buildBomb(root, BombType::Big, "bomb", {0.18f, 0.42f}, roundHull(0.3f, {0, 0}), 1.2f);
    });
    Templates::add(path("dynamite"), [](Object& root) {
        buildBomb(root, BombType::Small, "dynamite", {0.11f, 0.41f},
                  {{-0.3f, -0.35f}, {0.3f, -0.35f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}, 0.9f);
    });
    // The gun's bullet and the laser draw their own streaks behind them.
    Templates::add(path("bullet"), [](Object& root) { shot(root, kBulletMass, kBulletRadius, 0); });
    Templates::add(path("explode"), [](Object& root) {
        // Of the three shots only this one gets a FireParticle; on the others the pointer stays
        // null.
        Bullet& shard = shot(root, kBlastShardMass, kShardRadius, kBlastShardGravity);
        shard.FireParticle = &flames(root);
    });
    Templates::add(path("dynamite_explode"),
                   [](Object& root) { shot(root, kDynamiteShardMass, kShardRadius, kBlastShardGravity); });
}

} // namespace tw
