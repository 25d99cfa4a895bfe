#include "stage/StageLayers.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

namespace tw {

namespace {

void name(int layer, std::string_view text) {
    if (Layers::byName(text) < 0)
        Layers::setName(layer, text);
}

} // namespace

void StageLayer::nameLayers() {
    name(Static, "Static");
    name(Pin, "Pin");
    name(Enemy, "Enemy");
    name(Character, "Character");
    name(Liquid, "Magma");
    name(Gas, "Gas");
    name(Item, "Item");
    name(Loot, "Loot");
    name(Shot, "Shot");
}

int StageLayer::liquid() {
    const int named = Layers::byName("Magma");
    return named >= 0 ? named : Liquid;
}

void StageLayer::setCollisions(Physics& physics) {
    physics.setLayersCollide(Gas, Enemy, false);
    physics.setLayersCollide(Gas, Character, false);
    physics.setLayersCollide(Loot, Character, false);
    physics.setLayersCollide(Loot, Enemy, false);
    // A blast's shards start side by side, and a pool of water would swallow every one of them.
    physics.setLayersCollide(Shot, Shot, false);
    physics.setLayersCollide(Shot, liquid(), false);
    physics.setLayersCollide(Shot, Gas, false);
}

} // namespace tw
