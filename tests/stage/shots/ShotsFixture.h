/*
 * Extends the characters' scene with templates for enemies, shots and portals, and adds helpers to
 * place a figure by its feet and count shots by type.
 */
#pragma once

#include "../characters/CharacterFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "framework/G.h"
#include "stage/enemies/EnemyTemplates.h"
#include "stage/portals/PortalTemplates.h"
#include "stage/shots/Bullet.h"
#include "stage/shots/ShotTemplates.h"

#include <vector>

namespace tw::testing {

/// The characters' scene with the templates of the enemies, the bombs, the shots and the portals.
class ShotsSceneTest : public CharacterSceneTest {
protected:
    // The base constructor has already run, so the stage and the characters' group exist.
    ShotsSceneTest() {
        G::fit(720, 1280, 100, 720, 1280);
        addEnemyTemplates();
        addShotTemplates();
        addPortalTemplates();
    }

    Object& figure(std::string_view body, Vec2 feet) {
        const std::string folder = body == "spy" || body == "female" ? "spy" : "enemy";
        Object& made = Templates::instantiate(fmt::format("Prefabs/InGame/{}/{}", folder, body), characters);
        made.setName(body);
        // A figure's origin is 0.8 above its feet, so feet at 0 put it at y = 0.8.
        made.transform().setLocalPosition(feet + Vec2{0, 0.8f});
        made.setActive(true);
        return made;
    }

    /// The shots of that type in flight.
    int flying(BulletType type) const {
        // Tagged objects without a Bullet component are skipped.
        int count = 0;
        for (Object* shot : World::current().findAllWithTag("Bullet"))
            if (auto* bullet = shot->get<Bullet>(); bullet && bullet->type() == type)
                ++count;
        return count;
    }
};

} // namespace tw::testing
