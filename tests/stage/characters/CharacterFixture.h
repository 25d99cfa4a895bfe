#pragma once

#include "../../engine/scene/SceneFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "framework/Noti.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/characters/CharacterTemplates.h"
#include "stage/characters/Spy.h"
#include "stage/props/Item.h"
#include "stage/props/PropTemplates.h"

#include <string_view>

namespace tw::testing {

/// A stage controller with its groups, a floor whose top is y = 0, and the characters' and props' templates.
class CharacterSceneTest : public SceneTest {
protected:
    CharacterSceneTest() {
        Noti::init();
        GameNoti::init();
        StageLayer::nameLayers();
        StageLayer::setCollisions(world->system<Physics>());
        addCharacterTemplates();
        addPropTemplates();
        stage = &Object::create("Stage").add<Stage>();
        game = &Object::create("Game");
        characters = &Object::create("Characters");
        stage->mGameGroup = game;
        stage->mCharacterGroup = characters;
        // Items fly to the spy on this object; without it they would be mounted at once.
        stage->SelectItem = &Object::create("SelectItem");
        stage->SelectItem->setActive(false);
        // A stage start makes the pools that drops come from; the loading it schedules is not wanted here.
        stage->startStage(1);
        stage->cancelInvoke();
        wall({0, -0.5f}, {30, 1});
    }

    Object& wall(Vec2 centre, Vec2 size) {
        Object& made = Object::create("wall", game);
        made.setTag("Static");
        made.setLayer(StageLayer::Static);
        made.transform().setLocalPosition(centre);
        made.add<BoxCollider>(size);
        return made;
    }

    /// A character from its template, its feet at `feet`.
    template <typename T>
    T& character(std::string_view name, Vec2 feet) {
        Object& made = Templates::instantiate(fmt::format("Prefabs/InGame/spy/{}", name), characters);
        made.setName(name);
        made.transform().setLocalPosition(feet + Vec2{0, 0.8f});
        made.setActive(true);
        return *made.get<T>();
    }
    Spy& hero(Vec2 feet = {0, 0}) { return character<Spy>("spy", feet); }

    /// A prop from its template under the game group.
    Object& prop(std::string_view name, Vec2 at) {
        Object& made = Templates::instantiate(fmt::format("Prefabs/InGame/item/{}", name), game);
        made.transform().setLocalPosition(at);
        made.setActive(true);
        return made;
    }
    Item& item(std::string_view name, Vec2 at) {
        Item* made = prop(name, at).get<Item>();
        EXPECT_TRUE(made) << name;
        return *made;
    }

    /// The banner has ended: the stage is played and the characters begin to seek.
    void play() { stage->OnStart(); }
    void seconds(float s) { frames(static_cast<int>(s * 60)); }

    Stage* stage = nullptr;
    Object* game = nullptr;
    Object* characters = nullptr;
};

} // namespace tw::testing
