/*
 * Builds the pins' objects and registers each builder under the path by which it is later
 * instantiated. The finger finds pins and bars through triggers on the Pin layer, while the solid
 * shapes that bodies meet are on the Static layer. Lengths are provisional here: Pin1::set(),
 * Pin2::set() and Pin2_1::set() stretch the parts for each stage but keep the heights given below.
 */
#include "stage/pins/PinTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/pins/Pin1.h"
#include "stage/pins/Pin2.h"
#include "stage/props/PropTemplates.h"

#include <string>

namespace tw {
namespace {

// Heights of the pins' pictures in world units, as their sprites are drawn; lengths follow from the stage.
constexpr float kPinHeight = 0.64f; // the ring's diameter
constexpr float kPinBarThickness = 0.18f;
// Slightly inside the picture, whose ring has a radius of 0.32.
constexpr float kPinRingRadius = 0.29f;
/// The finger finds a pin within this band around its bar.
constexpr float kFingerBand = 0.56f;
constexpr float kTrackHeight = 0.5f;
constexpr float kSliderBarHeight = 0.24f;
constexpr float kSliderBarThickness = 0.18f;
constexpr float kKnobRadius = 0.29f;
/// A pin is a polished bar: a key or a bag lying on it slips down once the pin leans by about 14 degrees.
constexpr PhysicsMaterial kPinMaterial{.friction = 0.1f, .bounciness = 0};

std::string path(std::string_view name) {
    return std::string(kInGameTemplates).append("/pin/").append(name);
}

Object& child(Object& parent, std::string_view name, int layer) {
    Object& made = Object::create(name, &parent);
    made.setLayer(layer);
    return made;
}

SpriteRenderer& slicedSprite(Object& on, std::string_view name, Vec2 size, int order) {
    auto& renderer = on.add<SpriteRenderer>(Sprite::find(name), SortingLayer::Pin, order);
    // The drawing mode has to take a size, as the pins later change the width through setSize().
    renderer.drawMode = DrawMode::Sliced;
    renderer.setSize(size);
    return renderer;
}

void buildPullPin(Object& root) {
    root.setLayer(StageLayer::Pin);
    // Sits on the root because Pin1::hitPinTest() compares the hit object's name with the pin's
    // own.
    auto& finger = root.add<CapsuleCollider>(Vec2{1, kFingerBand});
    finger.setTrigger(true);
    Object& bar = child(root, "PinSprite", StageLayer::Static);
    slicedSprite(bar, "pin_bar", {1, kPinHeight}, 1);
    bar.add<CapsuleCollider>(Vec2{1, kPinBarThickness}).setMaterial(kPinMaterial);
    bar.add<CircleCollider>(kPinRingRadius).setMaterial(kPinMaterial);
    // A child of the bar, so it follows when Pin1::set() shifts the bar off the origin; the
    // sliding pin's glow hangs on the root instead, because its track stays centred.
    Object& glow = child(bar, "Shine", StageLayer::Pin);
    slicedSprite(glow, "pin_glow", {1, kPinHeight}, 2);
    glow.setActive(false);
    Object& head = child(root, "HeadPin", StageLayer::Pin);
    // On the side away from the bar, which extends towards positive x, so a pull draws the pin out
    // ring first.
    head.transform().setLocalPosition({-1, 0});
    auto& pin = root.add<Pin1>();
    pin.PinSprite = &bar;
    pin.BodyPin = &bar;
    pin.mShineSprite = &glow;
    pin.HeadPin = &head;
}

void buildCollar(Object& root) {
    root.setLayer(StageLayer::Static);
    // Order 3 draws it over the bar (1) and its glow (2), so the pin seems to pass through it.
    root.add<SpriteRenderer>(Sprite::find("pin_collar"), SortingLayer::Pin, 3);
}

void buildSlidingPin(Object& root) {
    root.setLayer(StageLayer::Pin);
    auto& finger = root.add<CapsuleCollider>(Vec2{1, kFingerBand});
    finger.setTrigger(true);
    Object& track = child(root, "BackSprite", StageLayer::Static);
    slicedSprite(track, "slider_track", {1, kTrackHeight}, 0);
    Object& glow = child(root, "Shine", StageLayer::Pin);
    slicedSprite(glow, "slider_glow", {1, kTrackHeight}, 1);
    glow.setActive(false);
    Object& group = child(root, "PinGroup", StageLayer::Pin);
    auto& pin = root.add<Pin2>();
    pin.BackSprite = &track;
    pin.mShineSprite = &glow;
    pin.PinGroup = &group;
    // Both paths must match the names registered in addPinTemplates(), as Pin2::set() instantiates
    // by them.
    pin.Pin2Prefab = path("pin2_bar");
    pin.CapSprite = path("pin2_cap");
}

void buildSlidingBar(Object& root) {
    root.setLayer(StageLayer::Pin);
    root.add<CapsuleCollider>(Vec2{1, kFingerBand}).setTrigger(true);
    Object& bar = child(root, "PinSprite", StageLayer::Static);
    slicedSprite(bar, "slider_bar", {1, kSliderBarHeight}, 2);
    bar.add<CapsuleCollider>(Vec2{1, kSliderBarThickness}).setMaterial(kPinMaterial);
    bar.add<CircleCollider>(kSliderBarThickness / 2).setMaterial(kPinMaterial);
    root.add<Pin2_1>().PinSprite = &bar;
}

void buildKnob(Object& root) {
    root.setLayer(StageLayer::Static);
    // Order 4 puts the knob above the bars (2), covering the point where they meet.
    root.add<SpriteRenderer>(Sprite::find("slider_knob"), SortingLayer::Pin, 4);
    root.add<CircleCollider>(kKnobRadius);
}

} // namespace

void addPinTemplates() {
    Templates::add(path("pin1"), buildPullPin);
    Templates::add(path("img_pin_base"), buildCollar);
    Templates::add(path("pin2_1"), buildSlidingPin);
    Templates::add(path("pin2_bar"), buildSlidingBar);
    Templates::add(path("pin2_cap"), buildKnob);
}

} // namespace tw
