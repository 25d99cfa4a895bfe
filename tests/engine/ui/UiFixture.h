#pragma once

#include "engine/scene/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace tw::testing {

/// A world with a main camera over a 720 x 1280 screen and a canvas on it; places things in design pixels from the
/// top left, and touches them there.
class UiTest : public SceneTest {
protected:
    UiTest() {
        Camera::setScreenSize(Canvas::kDesignSize);
        Object& eye = Object::create("MainCamera");
        eye.setTag("MainCamera");
        camera = &eye.add<Camera>();
        canvas = &Object::create("Canvas").add<Canvas>();
    }

    /// A rectangle at a design rectangle (left, top, width, height) under the parent (the canvas by default).
    RectTransform& place(std::string_view name, Rect designRect, Object* parent = nullptr) {
        RectTransform& rect = RectTransform::create(name, parent ? parent : &canvas->object());
        rect.setAnchors({0, 1}, {0, 1});
        rect.setPivot({0, 1});
        rect.setSizeDelta(designRect.size());
        rect.setAnchoredPosition({designRect.x, -designRect.y});
        return rect;
    }

    /// A button with a plain image that writes "name.click" into the journal.
    Button& button(std::string_view name, Rect designRect, Object* parent = nullptr) {
        Object& object = place(name, designRect, parent).object();
        object.add<Image>();
        Button& made = object.add<Button>();
        made.onClick.add([this, label = std::string(name)] { journal.push_back(label + ".click"); });
        return made;
    }

    static Vec2 screen(Vec2 design) { return Canvas::designToScreen(design); }

    void pointer(PointerEvent::Kind kind, int id, Vec2 design) {
        Input::pushPointer({kind, id, screen(design)});
        frames(1);
    }
    void down(int id, Vec2 design) { pointer(PointerEvent::Kind::Down, id, design); }
    void move(int id, Vec2 design) { pointer(PointerEvent::Kind::Move, id, design); }
    void up(int id, Vec2 design) { pointer(PointerEvent::Kind::Up, id, design); }
    void tap(Vec2 design, int id = 0) {
        down(id, design);
        up(id, design);
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace tw::testing
