#include "stage/characters/CharacterTemplates.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/characters/Female.h"
#include "stage/characters/Spy.h"

namespace tw {

namespace {

/// The figures are drawn about 200 design pixels tall; in a stage they stand 1.6 world units.
constexpr float kFigurePixelsPerUnit = 125;
/// From the body's centre down to the feet, world units.
constexpr float kFeetBelow = 0.8f;
/// Half the body's width, and the radius of the round feet that carry it over small steps.
constexpr float kHalfWidth = 0.27f;
constexpr float kFeetRadius = 0.26f;
/// The gun's muzzle while he aims, clear of his own body.
constexpr Vec2 kMuzzle{0.72f, 0.02f};
/// Kilograms: what the code's fixed hop (42) and lift (150) were made for.
constexpr float kCharacterMass = 13;
/// A character slides along walls and keeps its footing on slopes.
constexpr PhysicsMaterial kBodyMaterial{.friction = 0, .bounciness = 0};
constexpr PhysicsMaterial kFeetMaterial{.friction = 0.6f, .bounciness = 0};

Object& child(Object& parent, const char* name, Vec2 at, bool active = true) {
    Object& made = Object::create(name, &parent);
    made.transform().setLocalPosition(at);
    made.setActive(active);
    return made;
}

/// Flames that rise from a burnt character.
ParticleSettings flames() {
    ParticleSettings fire;
    fire.sprites = {Sprite::find("fx_flame")};
    fire.tints = {Color::white(), Color::hex(0xffe9a0)};
    fire.duration = 1.5f;
    fire.loop = false;
    fire.playOnEnable = false;
    fire.emissionRate = 30;
    fire.area = {0.5f, 1.0f};
    fire.direction = 90;
    fire.spread = 30;
    fire.lifetime = {0.4f, 0.8f};
    fire.speed = {0.6f, 1.4f};
    fire.size = {0.3f, 0.55f};
    fire.sizeOverLife = {0.6f, 1, 0.2f};
    fire.colorOverLife = {Color{1, 1, 1, 0}, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}};
    return fire;
}

template <typename T>
T& character(Object& root, const char* figure, const char* skin, CharName kind) {
    addCharacterBody(root);
    T& self = root.add<T>();
    addCharacterFigure(root, self, figure, skin, kind);
    return self;
}

/// The hero and the villain: a spy with a key in the hand and the points items fly to.
Spy& spy(Object& root, const char* skin, CharName kind) {
    Spy& self = character<Spy>(root, "spy.figure", skin, kind);
    self.BottomPos = root.find("pos_bottom");
    Object& key = child(root, "ItemKey", {0.32f, -0.25f}, false);
    key.add<SpriteRenderer>("item_key", SortingLayer::Character, 5);
    self.ItemKey = &key;
    child(root, "pos_key", {0.32f, -0.25f});
    child(root, "pos_gun", {0.3f, -0.3f});
    child(root, "pos_bat", {0.35f, -0.1f});
    child(root, "pos_gasmask", {0.1f, 0.45f});
    child(root, "pos_boots", {0.05f, -0.62f});
    self.BulletPos = &child(root, "BulletPos", kMuzzle);
    return self;
}

} // namespace

void addCharacterBody(Object& root) {
    auto& body = root.add<Rigidbody>();
    body.setMass(kCharacterMass);
    body.setFreezeRotation(true);
    body.setContinuous(true);
    const float top = 1.6f - kFeetBelow;
    const float bottom = -kFeetBelow + kFeetRadius;
    auto& hull = root.add<PolygonCollider>(std::vector<Vec2>{{-kHalfWidth, bottom},
                                                             {kHalfWidth, bottom},
                                                             {kHalfWidth, top - 0.1f},
                                                             {kHalfWidth - 0.1f, top},
                                                             {-kHalfWidth + 0.1f, top},
                                                             {-kHalfWidth, top - 0.1f}});
    hull.setMaterial(kBodyMaterial);
    auto& feet = root.add<CircleCollider>(kFeetRadius);
    feet.setOffset({0, bottom});
    feet.setMaterial(kFeetMaterial);
}

void addCharacterFigure(Object& root, Character& self, const char* figure, const char* skin, CharName kind) {
    self.mCharName = kind;
    Object& anim = child(root, "Anim", {0, -kFeetBelow});
    auto& view = anim.add<SkeletonRenderer>(SkeletonData::load(std::string("figures/") + figure), skin);
    view.pixelsPerUnit = kFigurePixelsPerUnit;
    view.sortingLayer = SortingLayer::Character;
    self.Anim = &anim;
    Object& fire = child(root, "FireAnim", {0, 0}, false);
    auto& flame = fire.add<ParticleSystem>(flames());
    flame.sortingLayer = SortingLayer::Effect;
    self.FireAnim = &fire;
    child(root, "pos_bottom", {0, -kFeetBelow});
}

void addCharacterTemplates() {
    if (Templates::exists("Prefabs/InGame/spy/spy"))
        return;
    Templates::add("Prefabs/InGame/spy/spy", [](Object& root) {
        root.setTag("Spy");
        root.setLayer(StageLayer::Character);
        spy(root, "suit_001", CharName::Spy);
    });
    // The villain is a spy of the guards' kind, so that its death counts the villain counter.
    Templates::add("Prefabs/InGame/spy/spy_villain", [](Object& root) {
        root.setTag("Enemy");
        root.setLayer(StageLayer::Enemy);
        spy(root, "villain", CharName::Enemy).m_bVillain = true;
    });
    Templates::add("Prefabs/InGame/spy/female", [](Object& root) {
        root.setTag("Female");
        root.setLayer(StageLayer::Character);
        character<Female>(root, "girl.figure", "female_001", CharName::Female);
    });
}

} // namespace tw
