#include "stage/StageLayers.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"

namespace tw {

void StageLayer::nameLayers() {
    Layers::setName(Static, "Static");
    Layers::setName(Pin, "Pin");
    Layers::setName(Enemy, "Enemy");
    Layers::setName(Character, "Character");
    Layers::setName(Liquid, "Liquid");
    Layers::setName(Gas, "Gas");
    Layers::setName(Item, "Item");
}

void StageLayer::setCollisions(Physics& physics) {
    physics.setLayersCollide(Gas, Enemy, false);
    physics.setLayersCollide(Gas, Character, false);
}

} // namespace tw
