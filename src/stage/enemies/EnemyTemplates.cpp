#include "stage/enemies/EnemyTemplates.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "stage/StageLayers.h"
#include "stage/characters/CharacterTemplates.h"
#include "stage/enemies/Enemy.h"

namespace tw {

namespace {

constexpr const char* kFolder = "Prefabs/InGame/enemy/";

Enemy& enemy(Object& root, const char* figure, CharName kind) {
    root.setTag("Enemy");
    root.setLayer(StageLayer::Enemy);
    addCharacterBody(root);
    Enemy& self = root.add<Enemy>();
    addCharacterFigure(root, self, figure, "suit_001", kind);
    return self;
}

} // namespace

void addEnemyTemplates() {
    const std::string folder = kFolder;
    if (Templates::exists(folder + "enemy"))
        return;
    Templates::add(folder + "enemy", [](Object& root) { enemy(root, "guard.figure", CharName::Enemy); });
}

} // namespace tw
