/*
 * Assembles ropes, rails, bolts, planks and the swipe trail from engine components. Each build
 * function fills the root it is given and sets the fields its stage components work from; the
 * first four are registered by path, while the trail is built directly under a parent. Ropes,
 * rails and the plank's hinge share one layer mask, so a layer added there can be held by all
 * three.
 */
#include "stage/ropes/RopeTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/StageWalls.h"
#include "stage/props/PropTemplates.h"
#include "stage/ropes/Blade.h"
#include "stage/ropes/DJoint.h"
#include "stage/ropes/Rail.h"
#include "stage/ropes/Rope.h"

#include <string>

namespace tw {
namespace {

/// A rope's or rail's own body weighs next to nothing against what it holds, kilograms.
constexpr float kHolderMass = 0.05f;
// Fifty times the mass of a holder body.
constexpr float kPlankMass = 2.5f;
/// The board is a block of one world unit long before the stage's scale, this thick.
constexpr float kPlankThickness = 0.22f;
constexpr float kBoltRadius = 0.12f;
/// The rail's arm, world units thick.
constexpr float kArmThickness = 0.14f;
/// Ropes and arms go behind what they hold, whose sorting order the stage gives (0 unless set).
constexpr int kBehindBodies = -2;
constexpr PhysicsMaterial kPlankGrip{.friction = 0.4f, .bounciness = 0};

// The blade's streak: a wide soft glow under a thin bright core, both fading towards the tail.
constexpr float kGlowWidth = 0.26f;
constexpr float kCoreWidth = 0.09f;
constexpr float kTrailSeconds = 0.16f;
constexpr float kTrailStep = 0.03f;
constexpr Color kGlowColour = Color::hex(0x4fd2ff);
constexpr Color kCoreColour = Color::hex(0xfff8ea);

// Joins the parts with slashes: "trap" and "rope" give the template root followed by "/trap/rope".
// Registration and lookup must agree on this spelling.
std::string path(std::string_view folder, std::string_view name) {
    return std::string(kInGameTemplates).append("/").append(folder).append("/").append(name);
}

/// What ropes, rails and hinges may hold: figures, items, keys, and bodies on no layer of their own.
std::uint32_t holdMask() {
    return Layers::bit(0) | Layers::bit(StageLayer::Character) | Layers::bit(StageLayer::Enemy) |
           Layers::bit(StageLayer::Item) | Layers::bit(StageLayer::Loot);
}

// Shared by ropes and rails. A kinematic body is not pulled down by gravity or by the weight
// hanging from it, so the holder stays where it is put.
Rigidbody& holderBody(Object& root) {
    auto& body = root.add<Rigidbody>();
    body.setKind(BodyKind::Kinematic);
    body.setMass(kHolderMass);
    return body;
}

void buildRope(Object& root) {
    holderBody(root);
    auto& hold = root.add<DistanceJoint>();
    // The joint only limits how far apart the two ends get. The hung body may swing or rise
    // closer, which leaves the rope slack instead of pushing the body away.
    hold.setMaxDistanceOnly(true);
    root.add<FixedJoint>();
    auto& line = root.add<LineRenderer>();
    line.sprite = Sprite::find("rope_strand");
    line.setWidth(Rope::kLineWidth);
    line.setSorting(SortingLayer::Default, kBehindBodies);
    Object& cap = Object::create("Cap", &root);
    // The cap is a child, so it follows the root, and it sorts in the Pin layer while the strand
    // stays in Default behind the bodies.
    cap.add<SpriteRenderer>(Sprite::find("rope_cap"), SortingLayer::Pin, 0);
    auto& rope = root.add<Rope>();
    rope.mFixCapSprite = &cap;
    rope.JointMask = holdMask();
}

void buildRail(Object& root) {
    holderBody(root);
    root.add<FixedJoint>();
    Object& arm = Object::create("Arm", &root);
    auto& stick = arm.add<SpriteRenderer>(Sprite::find("rail_arm"), SortingLayer::Default, kBehindBodies);
    stick.drawMode = DrawMode::Sliced;
    // Sliced drawing lets the arm change length by its size, without stretching the sprite's
    // borders. One unit is only the starting length.
    stick.setSize({1, kArmThickness});
    arm.setActive(false);
    Object& cap = Object::create("Cap", &root);
    cap.add<SpriteRenderer>(Sprite::find("rail_carriage"), SortingLayer::Pin, 0);
    auto& rail = root.add<Rail>();
    rail.mFixCapSprite = &cap;
    rail.mArmSprite = &arm;
    rail.JointMask = holdMask();
}

void buildBolt(Object& root) {
    // Item is one of the layers in holdMask(), which is what lets a hinge find the bolt. Moving
    // the bolt to a layer outside that mask would hide it from hinges.
    root.setLayer(StageLayer::Item);
    auto& body = root.add<Rigidbody>();
    body.setKind(BodyKind::Kinematic);
    // Found by a hinge's point, touching nothing.
    root.add<CircleCollider>(kBoltRadius).setTrigger(true);
    root.add<SpriteRenderer>(Sprite::find("joint_bolt"), SortingLayer::Pin, 1);
}

void buildPlank(Object& root) {
    root.setLayer(StageLayer::Item);
    root.setTag("Wood");
    auto& body = root.add<Rigidbody>();
    body.setMass(kPlankMass);
    // The collider and the look below use the same size, one unit by kPlankThickness. Change them
    // together, or the board will be drawn and hit at different sizes.
    root.add<BoxCollider>(Vec2{1, kPlankThickness}).setMaterial(kPlankGrip);
    Object& face = Object::create("face", &root);
    face.add<SpriteRenderer>(Sprite::find("joint_plank"), SortingLayer::Default, 1).drawMode = DrawMode::Sliced;
    auto& look = root.add<WallLook>();
    look.size = {1, kPlankThickness};
    look.outline = 0;
    Object& hinge = Object::create("Hinge", &root);
    hinge.setLayer(StageLayer::Item);
    // The board is one unit long and centred on its root, so -0.5 is its left end, halfway up its
    // thickness. As a child the hinge follows the root's scale: at a length scale of 3 it sits 1.5
    // units from the centre.
    hinge.transform().setLocalPosition({-0.5f, 0});
    hinge.add<DJoint>().JointMask = holdMask();
}

TrailRenderer& trail(Object& parent, const char* name, float width, Color colour, int order) {
    Object& made = Object::create(name, &parent);
    auto& streak = made.add<TrailRenderer>();
    streak.time = kTrailSeconds;
    streak.minDistance = kTrailStep;
    streak.startWidth = width;
    streak.endWidth = 0;
    // The tail end keeps the same colour at zero alpha, so the streak fades without shifting hue
    // while it narrows to nothing over kTrailSeconds.
    streak.startColor = colour;
    streak.endColor = colour.withAlpha(0);
    streak.sortingOrder = order;
    return streak;
}

} // namespace

// Hands over the build functions themselves, so a template must be registered here before its path
// can be used.
void addRopeTemplates() {
    Templates::add(path("trap", "rope"), buildRope);
    Templates::add(path("trap", "rail"), buildRail);
    Templates::add(path("joint", "joint_bolt"), buildBolt);
    Templates::add(path("joint", "joint_plank"), buildPlank);
}

Object& buildBlade(Object& parent) {
    Object& blade = Object::create("BladeSprite", &parent);
    Object& tail = Object::create("Tail", &blade);
    // Orders 0, 1 and 2 stack the glow, the core and the tip from back to front.
    trail(tail, "Glow", kGlowWidth, kGlowColour.withAlpha(0.55f), 0);
    trail(tail, "Core", kCoreWidth, kCoreColour, 1);
    Object& tip = Object::create("Tip", &tail);
    auto& spark = tip.add<SpriteRenderer>(Sprite::find("blade_tip"), SortingLayer::Effect, 2);
    spark.material = Material::additive();
    // The tail has a switch of its own besides the blade's. Activating the blade alone shows no
    // streak; Blade holds the tail through TailSprite.
    tail.setActive(false);
    blade.add<Blade>().TailSprite = &tail;
    blade.setActive(false);
    return blade;
}

} // namespace tw
