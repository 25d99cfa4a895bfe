#pragma once

#include "engine/core/Random.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Templates.h"
#include "framework/G.h"
#include "stage/StageLayers.h"
#include "stage/pins/PinTemplates.h"
#include "stage/props/PropTemplates.h"

#include <string>
#include <vector>

namespace tw::testing {

/// A stage-sized world for the things of a stage: its layers, its templates and a stage camera through which the
/// pointer is read. The view is the design screen, 7.2 x 12.8 units centred on the origin.
class StageThingsTest : public PhysicsTest {
protected:
    StageThingsTest() {
        Random::seed(7);
        G::fit(720, 1280, 100, 720, 1280);
        Camera::setScreenSize({720, 1280});
        StageLayer::nameLayers();
        StageLayer::setCollisions(physics());
        addPropTemplates();
        addPinTemplates();
        G::StageCamera = &Object::create("StageCamera").add<Camera>();
    }
    ~StageThingsTest() override { G::StageCamera = nullptr; }

    /// A still wall centred at `at`, turned by `degrees` counter-clockwise.
    Object& wall(Vec2 at, Vec2 size, float degrees = 0) {
        Object& made = Object::create("wall");
        made.setTag("Static");
        made.setLayer(StageLayer::Static);
        made.transform().setPosition(at);
        made.transform().setRotation(degrees);
        made.add<BoxCollider>(size);
        return made;
    }

    /// An active copy of the template "Prefabs/InGame/" + `body` at `at`.
    Object& spawn(std::string_view body, Vec2 at) {
        Object& made = Templates::instantiate(std::string(kInGameTemplates) + "/" + std::string(body));
        made.setActive(true);
        made.transform().setPosition(at);
        return made;
    }
    /// `count` copies in a loose block of `columns` columns from `at` up, `gap` apart.
    std::vector<Object*> heap(std::string_view body, Vec2 at, int count, int columns, float gap) {
        std::vector<Object*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(&spawn(body, at + Vec2{static_cast<float>(i % columns) * gap + (i / columns % 2) * gap / 2,
                                                  static_cast<float>(i / columns) * gap}));
        return made;
    }

    /// The primary pointer, at world points.
    void press(Vec2 world) { pointer(PointerEvent::Kind::Down, world); }
    void drag(Vec2 world) { pointer(PointerEvent::Kind::Move, world); }
    void release(Vec2 world) { pointer(PointerEvent::Kind::Up, world); }
    void pointer(PointerEvent::Kind kind, Vec2 world) {
        Input::pushPointer({kind, 0, G::StageCamera->worldToScreen(world)});
    }
    /// Runs `seconds` of frames at `fps`.
    void run(float seconds, float fps = 60) { frames(static_cast<int>(seconds * fps + 0.5f), 1.0f / fps); }
};

} // namespace tw::testing
