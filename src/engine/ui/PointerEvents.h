#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace tw {

/// What the event system knows of one pointer while it is down.
struct PointerData {
    int id = 0;
    /// Screen pixels from the bottom left, now and at the press.
    Vec2 position;
    Vec2 pressPosition;
    /// Since the previous event of this pointer.
    Vec2 delta;
    /// The camera of the canvas that the press hit: for turning positions into local ones.
    Handle<Camera> camera;
    /// What the press hit, and the object that took it (up from the hit: the first that handles presses or clicks).
    Handle<Object> hit;
    Handle<Object> pressed;
    /// The object that drags with this pointer, once it moved far enough.
    Handle<Object> dragged;
    bool dragging = false;
    /// Still a click if it is released over what it pressed: a drag ends that.
    bool eligibleForClick = false;
};

enum class PointerEventKind { Down, Up, Click, Drag, Hover, Wheel, Select, TextInput };

/// A component that takes pointer events. An event goes to the first object, from the one hit up through its parents,
/// that has an active handler answering `handles` for its kind.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handles(PointerEventKind kind) const = 0;

    virtual void pointerDown(PointerData&) {}
    /// To the object that took the press, wherever the pointer is.
    virtual void pointerUp(PointerData&) {}
    /// Released over the object that took the press, without having dragged.
    virtual void pointerClick(PointerData&) {}
    virtual void beginDrag(PointerData&) {}
    virtual void drag(PointerData&) {}
    virtual void endDrag(PointerData&) {}
    virtual void pointerEnter(PointerData&) {}
    virtual void pointerExit(PointerData&) {}
    /// Wheel steps over it: positive up.
    virtual void wheel(PointerData&, float /*steps*/) {}
    /// It became, or stopped being, the element that typed text goes to.
    virtual void select() {}
    virtual void deselect() {}
    virtual void textInput(const std::string&) {}
};

/// Calls the functions that are set on it, and takes only those kinds of event: for handlers bound without a class.
class PointerListener final : public Component, public PointerHandler {
public:
    using Call = std::function<void(PointerData&)>;
    Call onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag, onEnter, onExit;

    bool handles(PointerEventKind kind) const override;
    void pointerDown(PointerData& data) override { call(onDown, data); }
    void pointerUp(PointerData& data) override { call(onUp, data); }
    void pointerClick(PointerData& data) override { call(onClick, data); }
    void beginDrag(PointerData& data) override { call(onBeginDrag, data); }
    void drag(PointerData& data) override { call(onDrag, data); }
    void endDrag(PointerData& data) override { call(onEndDrag, data); }
    void pointerEnter(PointerData& data) override { call(onEnter, data); }
    void pointerExit(PointerData& data) override { call(onExit, data); }

private:
    /// A copy runs: the function may replace itself.
    static void call(const Call& call, PointerData& data) {
        if (const Call running = call)
            running(data);
    }
};

} // namespace tw
