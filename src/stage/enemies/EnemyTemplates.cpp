#include "stage/enemies/EnemyTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/characters/CharacterTemplates.h"
#include "stage/enemies/Enemy.h"

namespace tw {

namespace {

constexpr const char* kFolder = "Prefabs/InGame/enemy/";
/// The turret stands on a plinth lower than a figure: its hull from the feet up, world units from the body's
/// centre, which stays where a figure's is so that stages place both alike.
constexpr float kTurretHalfWidth = 0.45f;
constexpr float kTurretTop = 0.25f;
constexpr float kFeetBelow = 0.8f;
constexpr float kTurretMass = 13;
/// The muzzle, where the turret's view and its shot start, world units from the centre.
constexpr Vec2 kMuzzle{0.66f, -0.18f};

Object& child(Object& parent, const char* name, Vec2 at, bool active = true) {
    Object& made = Object::create(name, &parent);
    made.transform().setLocalPosition(at);
    made.setActive(active);
    return made;
}

/// The burst of a robot or a turret blowing up.
ParticleSettings blast() {
    ParticleSettings fire;
    fire.sprites = {Sprite::find("fx_flame"), Sprite::find("fx_smoke")};
    fire.tints = {Color::white(), Color::hex(0xffc83d)};
    fire.duration = 0.6f;
    fire.loop = false;
    fire.playOnEnable = false;
    fire.bursts = {{0, 24}};
    fire.radius = 0.3f;
    fire.lifetime = {0.35f, 0.7f};
    fire.speed = {1.2f, 2.6f};
    fire.size = {0.35f, 0.7f};
    fire.drag = 3;
    fire.sizeOverLife = {0.5f, 1.2f, 0.4f};
    fire.colorOverLife = {Color{1, 1, 1, 1}, Color{1, 1, 1, 0.8f}, Color{1, 1, 1, 0}};
    return fire;
}

void addBlast(Object& root) {
    Object& burst = child(root, "GrenadeExplosionFire", {0, 0}, false);
    burst.add<ParticleSystem>(blast()).sortingLayer = SortingLayer::Effect;
}

Enemy& walker(Object& root, const char* figure, CharName kind) {
    root.setTag("Enemy");
    root.setLayer(StageLayer::Enemy);
    addCharacterBody(root);
    Enemy& self = root.add<Enemy>();
    addCharacterFigure(root, self, figure, "suit_001", kind);
    return self;
}

void turret(Object& root) {
    root.setTag("Turret");
    root.setLayer(StageLayer::Enemy);
    auto& body = root.add<Rigidbody>();
    body.setMass(kTurretMass);
    body.setFreezeRotation(true);
    root.add<PolygonCollider>(std::vector<Vec2>{{-kTurretHalfWidth, -kFeetBelow},
                                                {kTurretHalfWidth, -kFeetBelow},
                                                {kTurretHalfWidth, kTurretTop},
                                                {-kTurretHalfWidth, kTurretTop}});
    Enemy& self = root.add<Enemy>();
    // What its view meets: walls, figures, the other enemies and the stage's bodies, among which some block it.
    self.TurretMask = Layers::bit(StageLayer::Static) | Layers::bit(StageLayer::Character) |
                      Layers::bit(StageLayer::Enemy) | Layers::bit(StageLayer::Item);
    addCharacterFigure(root, self, "turret.figure", "suit_001", CharName::Turret);
    child(root, "pos_raycast", kMuzzle);
    child(root, "pos_shoot", kMuzzle);
    addBlast(root);
}

} // namespace

void addEnemyTemplates() {
    const std::string folder = kFolder;
    if (Templates::exists(folder + "enemy"))
        return;
    Templates::add(folder + "enemy", [](Object& root) { walker(root, "guard.figure", CharName::Enemy); });
    Templates::add(folder + "enemyrobot", [](Object& root) {
        walker(root, "robot.figure", CharName::EnemyRobot);
        addBlast(root);
    });
    Templates::add(folder + "mummy", [](Object& root) { walker(root, "mummy.figure", CharName::Mummy); });
    Templates::add(folder + "zombie", [](Object& root) { walker(root, "zombie.figure", CharName::Zombie); });
    Templates::add(folder + "turret", turret);
}

} // namespace tw
