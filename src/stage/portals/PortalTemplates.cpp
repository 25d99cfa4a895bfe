#include "stage/portals/PortalTemplates.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/portals/Potal.h"
#include "stage/props/PropTemplates.h"

#include <string>

namespace tw {
namespace {

/// The mouth that takes bodies in, world units: a little inside the rim, so a body is swallowed only once it
/// plainly touches the swirl.
constexpr float kMouthRadius = 0.42f;
constexpr float kTurnDegreesPerSecond = -120;
/// Behind the bodies that pass through it.
constexpr int kPortalOrder = -3;

Object& child(Object& parent, std::string_view name) {
    Object& made = Object::create(name, &parent);
    made.setLayer(parent.layer());
    return made;
}

void buildPortal(Object& root) {
    root.setTag("Potal");
    root.setLayer(StageLayer::Item);
    root.add<CircleCollider>(kMouthRadius).setTrigger(true);
    auto& portal = root.add<Potal>();
    portal.TurnSpeed = kTurnDegreesPerSecond;

    Object& look = child(root, "Look");
    portal.Look = &look;
    portal.Rim = &look.add<SpriteRenderer>("portal_swirl", SortingLayer::Default, kPortalOrder);
    Object& core = child(look, "Core");
    core.add<SpriteRenderer>("portal_core", SortingLayer::Default, kPortalOrder + 1);

    // Motes drawn in towards the middle.
    Object& motes = child(root, "Motes");
    ParticleSettings drift;
    drift.sprites = {Sprite::find("fx_glow")};
    drift.emissionRate = 6;
    drift.radius = 0.55f;
    drift.lifetime = {0.5f, 0.8f};
    drift.speed = {-0.7f, -0.5f};
    drift.direction = 0;
    drift.spread = 360;
    drift.size = {0.06f, 0.12f};
    drift.colorOverLife = {{1, 1, 1, 0}, {1, 1, 1, 0.8f}, {1, 1, 1, 0}};
    motes.add<ParticleSystem>(drift, SortingLayer::Default, kPortalOrder + 2);
}

} // namespace

void addPortalTemplates() {
    const std::string id = std::string(kInGameTemplates) + "/item/potal";
    if (!Templates::exists(id))
        Templates::add(id, buildPortal);
}

} // namespace tw
