#include "stage/traps/TrapTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/props/PropTemplates.h"
#include "stage/traps/Arrow.h"
#include "stage/traps/Trap.h"
#include "stage/traps/Trap1.h"
#include "stage/traps/Trap11.h"
#include "stage/traps/TrapLook.h"
#include "stage/traps/TrapSpark.h"
#include "stage/traps/WellPinball.h"

#include <string>

namespace tw {
namespace {

// Sizes in world units, as the sprites are drawn (100 design pixels to a unit).
constexpr float kBladeRadius = 0.47f;
/// Degrees a second; negative turns clockwise on screen.
constexpr float kBladeTurnSpeed = -270;
constexpr Vec2 kCrusherSize{0.88f, 0.9f};
constexpr float kCrusherMass = 10;
constexpr float kTrackWidth = 0.24f;
constexpr Vec2 kWeightFoot{0.96f, 0.28f};
/// A row of spikes one unit long at a scale of 1.
constexpr Vec2 kSpikesSize{1, 0.4f};
constexpr float kMaceRadius = 0.4f;
constexpr float kMaceMass = 8;
/// A barrier or block at a scale of 1: one unit long, as thick as a pin.
constexpr Vec2 kBarSize{1, 0.3f};
constexpr float kBadgeSize = 0.3f;
constexpr float kBadgeSprite = 0.44f;
constexpr float kFlapReach = 0.68f;
constexpr Vec2 kFlapBox{0.72f, 0.22f};
constexpr Vec2 kFlapBoxCentre{0.32f, -0.02f};
constexpr Vec2 kSwitchBase{0.6f, 0.14f};
constexpr float kSwitchBaseBelow = 0.13f;
constexpr Vec2 kSwitchReach{0.46f, 0.84f};
constexpr float kSwitchReachAbove = 0.3f;
constexpr float kSwitchMass = 1;
constexpr float kArrowMass = 0.25f;
constexpr float kArrowHalfLength = 0.36f, kArrowHalfWidth = 0.06f;
/// A spark at a scale of 1 is a quarter unit long; its length is set from the body's size.
constexpr Vec2 kSparkReach{0.25f, 0.24f};
constexpr float kArcThickness = 0.44f;
constexpr float kBumperRadius = 0.39f;
/// A bumper throws back what hits it; a bar only gives a little.
const PhysicsMaterial kBumperBounce{0.1f, 0.85f};
const PhysicsMaterial kBarBounce{0.1f, 0.3f};

/// A switch's lever and base share the colour and mark of what it drives: red with a downward arrow for the
/// crushers, green with a plus for the barriers, violet with a cross for the blocks.
struct Kind {
    const char* lever;
    const char* base;
    const char* mark;
};
constexpr Kind kCrusherKind{"lever_crusher", "lever_base_crusher", "mark_crusher"};
constexpr Kind kBarrierKind{"lever_barrier", "lever_base_barrier", "mark_barrier"};
constexpr Kind kBlockKind{"lever_block", "lever_base_block", "mark_block"};
/// The middle of a lever's knob above its pivot.
constexpr Vec2 kKnob{0, 0.48f};

std::string path(std::string_view name) {
    return std::string(kInGameTemplates).append("/trap/").append(name);
}

Object& child(Object& parent, std::string_view name, Vec2 at = {}, int layer = -1) {
    Object& made = Object::create(name, &parent);
    made.setLayer(layer < 0 ? parent.layer() : layer);
    made.transform().setLocalPosition(at);
    return made;
}

SpriteRenderer& sprite(Object& on, std::string_view name, int order = 0) {
    return on.add<SpriteRenderer>(Sprite::find(name), SortingLayer::Default, order);
}

/// A bar drawn at the body's size, with its mark in the middle.
Object& bar(Object& body, Object& parent, std::string_view shown, std::string_view badge, int order) {
    Object& look = child(parent, "Look");
    auto& renderer = sprite(look, shown, order);
    renderer.drawMode = DrawMode::Sliced;
    renderer.setSize(kBarSize);
    auto& fit = look.add<TrapLook>();
    fit.Body = &body;
    fit.BaseSize = kBarSize;
    if (!badge.empty()) {
        Object& mark = child(look, "Badge");
        sprite(mark, badge, order + 1);
        mark.transform().setLocalScale(kBadgeSize / kBadgeSprite);
    }
    return look;
}

void buildBlade(Object& root) {
    root.setTag("Trap");
    root.setLayer(StageLayer::Item);
    sprite(root, "trap_saw", 4);
    Object& axle = child(root, "Axle");
    sprite(axle, "nail", 5);
    axle.transform().setLocalScale(0.7f);
    root.add<CircleCollider>(kBladeRadius);
    root.add<Rigidbody>().setKind(BodyKind::Kinematic);
    root.add<Trap>().TurnSpeed = kBladeTurnSpeed;
}

void buildWeight(Object& root) {
    root.setTag("Trap");
    root.setLayer(StageLayer::Item);
    sprite(root, "trap_weight", 3);
    root.add<PolygonCollider>(std::vector<Vec2>{{-0.44f, 0.32f}, {0.44f, 0.32f}, {0.5f, -0.58f}, {-0.5f, -0.58f}});
    root.add<Rigidbody>().setFreezeRotation(false);
    // Its striped foot: the part that kills whoever it lands on, by its name.
    Object& foot = child(root, "trap1", {0, -0.47f});
    foot.add<BoxCollider>(kWeightFoot).setTrigger(true);
    root.add<Trap1>();
}

void buildSpikes(Object& root) {
    root.setTag("Trap");
    root.setLayer(StageLayer::Item);
    root.add<BoxCollider>(kSpikesSize);
    Object& look = child(root, "Look");
    auto& row = sprite(look, "trap_spikes", 3);
    row.drawMode = DrawMode::Tiled;
    row.setSize(kSpikesSize);
    auto& fit = look.add<TrapLook>();
    fit.Body = &root;
    fit.BaseSize = kSpikesSize;
}

void buildMace(Object& root) {
    root.setTag("Trap");
    root.setLayer(StageLayer::Item);
    sprite(root, "trap_mace", 3);
    root.add<CircleCollider>(kMaceRadius);
    root.add<Rigidbody>().setMass(kMaceMass);
}

void buildCrusher(Object& root) {
    root.setTag("Trap11");
    root.setLayer(StageLayer::Static);
    auto& look = sprite(root, "trap_crusher", 3);
    root.add<BoxCollider>(kCrusherSize);
    auto& body = root.add<Rigidbody>();
    body.setMass(kCrusherMass);
    body.setFreezeRotation(true);
    body.setGravityScale(0);
    body.setContinuous(true);
    auto& trap = root.add<Trap11>();
    trap.mBlockSpriteRenderer = &look;
    Object& track = child(root, "Track");
    auto& marks = sprite(track, "crusher_track", 1);
    marks.drawMode = DrawMode::Tiled;
    marks.setSize({kTrackWidth, 1});
    track.setActive(false);
    trap.mTrackRenderer = &marks;
}

void buildTrapdoor(Object& root) {
    root.setTag("Trap");
    root.setLayer(StageLayer::Static);
    root.add<Rigidbody>().setKind(BodyKind::Kinematic);
    auto& trap = root.add<Trap11>();
    // The flaps carry the trapdoor's name: a figure that touches one knows what killed it.
    for (const float side : {-1.0f, 1.0f}) {
        Object& flap = child(root, "trap12", {side * kFlapReach, 0});
        flap.transform().setLocalScale({-side, 1});
        sprite(flap, "trap_flap", 3);
        flap.add<BoxCollider>(kFlapBox).setOffset(kFlapBoxCentre);
        (side < 0 ? trap.Trap12Left : trap.Trap12Right) = &flap;
    }
}

void buildBarrier(Object& root) {
    root.setTag("Trap16");
    root.setLayer(StageLayer::Static);
    auto& box = root.add<BoxCollider>(kBarSize);
    box.setEnabled(false);
    // Where the barrier will stand, faintly, so that its switch has something to point to.
    Object& ghost = child(root, "Ghost");
    sprite(ghost, "barrier_ghost", 1);
    ghost.transform().setLocalScale({kBarSize.x / 0.3f, kBarSize.y / 0.3f});
    Object& ghostLook = child(root, "GhostLook");
    ghostLook.add<TrapLook>().Body = &root;
    Object& ghostMark = child(ghostLook, "GhostBadge");
    sprite(ghostMark, "badge_barrier", 2).color = Color{1, 1, 1, 0.45f};
    ghostMark.transform().setLocalScale(kBadgeSize / kBadgeSprite);
    Object& shown = child(root, "trap16_on");
    bar(root, shown, "trap_barrier", "badge_barrier", 3);
    shown.setActive(false);
    root.add<Trap11>().Trap16On = &shown;
}

void buildBlock(Object& root) {
    root.setTag("Trap17");
    root.setLayer(StageLayer::Static);
    root.add<BoxCollider>(kBarSize);
    bar(root, root, "trap_block", "badge_block", 3);
    root.add<Trap11>();
}

void buildSwitch(Object& root, const Kind& kind) {
    root.setLayer(StageLayer::Loot);
    auto& body = root.add<Rigidbody>();
    body.setMass(kSwitchMass);
    root.add<BoxCollider>(kSwitchBase).setOffset({0, -kSwitchBaseBelow});
    Object& base = child(root, "Base");
    sprite(base, kind.base, 5);
    Object& lever = child(root, "SwitchSprite", {0, 0.01f});
    sprite(lever, kind.lever, 4);
    Object& mark = child(lever, "Mark", kKnob);
    sprite(mark, kind.mark, 6);
    // The part that any body knocks over: on a layer that meets figures, items and rock.
    Object& reach = child(root, "Reach", {}, StageLayer::Item);
    auto& capsule = reach.add<CapsuleCollider>(kSwitchReach);
    capsule.setOffset({0, kSwitchReachAbove});
    capsule.setTrigger(true);
    auto& trap = root.add<Trap11>();
    trap.SwitchSprite = &lever;
    trap.SwitchMark = &mark;
    trap.coliderTrap = &capsule;
}

void buildTurret(Object& root) {
    root.setLayer(StageLayer::Item);
    auto& post = sprite(root, "trap_bow", 4);
    // The last "arrow" child is the first to be loaded.
    for (int i = 0; i < 3; ++i) {
        Object& arrow = child(root, "arrow");
        // Behind the post, tips out of its slots.
        sprite(arrow, "trap_arrow", -1);
        auto& shaft = arrow.add<PolygonCollider>(std::vector<Vec2>{
            {-kArrowHalfLength, 0}, {0, -kArrowHalfWidth}, {kArrowHalfLength, 0}, {0, kArrowHalfWidth}});
        shaft.setEnabled(false);
        auto& flight = arrow.add<Rigidbody>();
        flight.setMass(kArrowMass);
        flight.setGravityScale(0);
        flight.setFreezeRotation(true);
        flight.setContinuous(true);
        arrow.add<Arrow>();
    }
    root.add<Trap11>().mBodySpriteRenderer = &post;
}

void buildSpark(Object& root) {
    root.setLayer(StageLayer::Item);
    root.add<BoxCollider>(kSparkReach).setTrigger(true);
    auto& spark = root.add<Trap_Spark>();
    Object& arc = child(root, "Arc");
    auto& line = sprite(arc, "spark_arc", 2);
    line.drawMode = DrawMode::Tiled;
    line.setSize({kSparkReach.x, kArcThickness});
    spark.Arc = &arc;
    for (const float side : {-1.0f, 1.0f}) {
        Object& post = child(root, side < 0 ? "PostLeft" : "PostRight", {side * kSparkReach.x / 2, 0});
        sprite(post, "spark_post", 4);
        (side < 0 ? spark.PostLeft : spark.PostRight) = &post;
    }
    Object& crackle = child(root, "SparkParticle");
    ParticleSettings settings;
    settings.sprites = {Sprite::find("fx_star"), Sprite::find("fx_glow")};
    settings.tints = {Color::hex(0xffffff), Color::hex(0x8fe8ff), Color::hex(0x3fa9f5)};
    settings.emissionRate = 24;
    settings.area = {kSparkReach.x, 0.12f};
    settings.lifetime = {0.15f, 0.35f};
    settings.speed = {0.2f, 0.7f};
    settings.size = {0.06f, 0.14f};
    settings.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
    crackle.add<ParticleSystem>(settings, SortingLayer::Effect, 6);
    spark.SparkParticle = &crackle;
}

void buildBumper(Object& root) {
    root.setTag("Static");
    root.setLayer(StageLayer::Static);
    auto& look = sprite(root, "pinball_bumper", 3);
    root.add<CircleCollider>(kBumperRadius).setMaterial(kBumperBounce);
    auto& surface = root.add<well_pinball>();
    surface.renderSprite = &look;
    surface.colHit = Color::hex(0xffc83d);
}

void buildPinballBar(Object& root) {
    root.setTag("Static");
    root.setLayer(StageLayer::Static);
    root.add<CapsuleCollider>(kBarSize).setMaterial(kBarBounce);
    Object& look = bar(root, root, "pinball_bar", "", 3);
    auto& surface = root.add<well_pinball>();
    surface.renderSprite = look.get<SpriteRenderer>();
    surface.colHit = Color::hex(0x4fd2ff);
}

} // namespace

void addTrapTemplates() {
    Templates::add(path("trap1"), buildWeight);
    Templates::add(path("trap2"), buildSpikes);
    Templates::add(path("trap3"), buildBlade);
    Templates::add(path("trap11"), buildCrusher);
    Templates::add(path("trap13"), buildMace);
    Templates::add(path("trap12"), buildTrapdoor);
    Templates::add(path("trap16"), buildBarrier);
    Templates::add(path("trap17"), buildBlock);
    Templates::add(path("trap11_on"), [](Object& root) { buildSwitch(root, kCrusherKind); });
    Templates::add(path("trap16_on"), [](Object& root) { buildSwitch(root, kBarrierKind); });
    Templates::add(path("trap17_on"), [](Object& root) { buildSwitch(root, kBlockKind); });
    Templates::add(path("trap33"), buildTurret);
    Templates::add(path("trap_spark"), buildSpark);
    Templates::add(path("pinball_bumper"), buildBumper);
    Templates::add(path("pinball_bar"), buildPinballBar);
}

} // namespace tw
