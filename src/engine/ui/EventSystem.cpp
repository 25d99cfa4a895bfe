/*
 * Turns raw pointer, wheel and text input into calls on the handlers of the interface. An event
 * with a position is resolved by a raycast to the topmost graphic under it, and `handlerFor` then
 * climbs from that graphic's object to the first one that takes the kind of event. A press opens a
 * record in `m_pointers` that moves and the release work from; a press that hits nothing is marked
 * as the world's and stays so until it ends. Hovering is remembered apart, in `m_hovered`, because
 * a mouse hovers with no press. Typed text has no position and starts from `m_selected`.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace tw {
namespace {

struct Candidate {
    Graphic* graphic;
    float z;
};

// Depth first, a parent before its children, which is the order that the stable sort in
// `raycastAll` keeps for equal graphics. An inactive or dying object drops its whole subtree.
// Depth adds up on the way down: local z of 0, -5 and 2 from root to grandchild gives the
// grandchild -3.
void collect(Object& object, float parentZ, std::vector<Candidate>& out) {
    if (!object.activeSelf() || object.isDestroying())
        return;
    const float z = parentZ + object.transform().localZ();
    for (Graphic* graphic : object.getAll<Graphic>())
        if (graphic->isEnabled() && graphic->raycastTarget)
            out.push_back({graphic, z});
    for (Object* child : object.children())
        collect(*child, z, out);
}

/// Inside the rectangle of every mask above the graphic that cuts it.
bool insideMasks(const Graphic& graphic, Vec2 screen, const Camera& camera) {
    // A graphic that ignores masks is hit wherever it is, to match `Graphic::draw`, which skips
    // the same climb.
    if (!graphic.maskable)
        return true;
    // The climb starts at the parent, so a mask on the graphic's own object does not cut that
    // graphic.
    for (const Object* at = graphic.object().parent(); at; at = at->parent()) {
        const auto* clip = at->get<RectMask>();
        const auto* shape = at->get<Mask>();
        const bool cuts = (clip && clip->isEnabled()) || (shape && shape->isEnabled() && !graphic.outsideMask);
        const auto* rect = at->get<RectTransform>();
        if (cuts && rect && !rect->containsScreenPoint(screen, camera))
            return false;
    }
    return true;
}

// Dividing by the canvas scale makes the drag threshold the same on dense and coarse screens: at a
// factor of 2, 20 screen pixels count as 10. The lower bound prevents a division by zero.
float designDistance(Vec2 a, Vec2 b) {
    return Vec2::distance(a, b) / std::max(Canvas::scaleFactor(), 1e-6f);
}

} // namespace

EventSystem::EventSystem() {
    Input::Listener listener;
    listener.pointer = [this](const PointerEvent& event) { pointerEvent(event); };
    listener.wheel = [this](Vec2 position, float steps) { wheelEvent(position, steps); };
    listener.text = [this](const std::string& text) { textEvent(text); };
    m_listener = Input::addListener(std::move(listener));
}

// The callbacks hold `this`, so they must be unregistered before the object is gone.
EventSystem::~EventSystem() {
    Input::removeListener(m_listener);
}

EventSystem& EventSystem::current() {
    return World::current().system<EventSystem>();
}

void EventSystem::prepare() {
    const std::uint64_t frame = Time::frameCount();
    if (frame == m_preparedFrame)
        return;
    // Noted before the refresh, so a raycast made while the canvases are laid out returns at once
    // instead of starting another layout. The field starts at the largest number, which lets the
    // first call through.
    m_preparedFrame = frame;
    Canvas::refreshAll();
}

// Gathers the candidates, sorts them into drawing order, then walks them backwards and keeps those
// that are really under the point. The camera found for a graphic is returned with it, since the
// same screen point maps to different local points through different cameras.
std::vector<EventSystem::Hit> EventSystem::raycastAll(Vec2 screen) {
    prepare();
    std::vector<Candidate> candidates;
    for (Scene* scene : World::current().scenes())
        for (Object* root : scene->roots())
            collect(*root, 0, candidates);
    // The order in which they are drawn: the last drawn is the topmost.
    std::ranges::stable_sort(candidates, [](const Candidate& a, const Candidate& b) {
        if (a.graphic->sortingLayer != b.graphic->sortingLayer)
            return a.graphic->sortingLayer < b.graphic->sortingLayer;
        if (a.graphic->sortingOrder != b.graphic->sortingOrder)
            return a.graphic->sortingOrder < b.graphic->sortingOrder;
        // A larger z is drawn earlier, so of two graphics at 5 and -3 the one at -3 lies on top
        // and is hit first. With equal z the tree decides: children lie over their parent and
        // later siblings over earlier ones.
        return a.z > b.z;
    });
    std::vector<Hit> hits;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        const Canvas* canvas = graphic.canvas();
        // With no canvas, or a canvas with no camera, the point cannot be mapped into the graphic,
        // so it is not hit. Nor is one on a layer that the camera leaves out.
        Camera* camera = canvas ? canvas->worldCamera() : nullptr;
        if (!camera || !(camera->cullingMask & Layers::bit(graphic.object().layer())))
            continue;
        if (!CanvasGroup::blocksRaycastsAt(graphic.object()))
            continue;
        if (!graphic.hitTest(graphic.rectTransform().screenToLocal(screen, *camera)))
            continue;
        if (!insideMasks(graphic, screen, *camera))
            continue;
        hits.push_back({&graphic, camera});
    }
    return hits;
}

// A component that is disabled or declines the kind is passed over, so the event can still reach a
// parent. `holder` is written only on success; callers set it to null first and read null as
// "nobody". A null `from` finds nothing, which lets callers pass an expired handle's `get()`
// directly.
PointerHandler* EventSystem::handlerFor(Object* from, PointerEventKind kind, Object** holder) {
    for (Object* at = from; at; at = at->parent())
        for (const auto& component : at->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && component->isActiveAndEnabled() && handler->handles(kind)) {
                if (holder)
                    *holder = at;
                return handler;
            }
        }
    return nullptr;
}

Object* EventSystem::pressTargetAt(Vec2 screen) {
    const Hit hit = raycast(screen);
    if (!hit)
        return nullptr;
    Object* target = nullptr;
    // The same precedence as in `press`: a taker of Down anywhere up the tree comes before a
    // nearer one that takes only clicks. Keep the two in step.
    for (PointerEventKind kind : {PointerEventKind::Down, PointerEventKind::Click, PointerEventKind::Drag})
        if (handlerFor(&hit.graphic->object(), kind, &target))
            return target;
    return &hit.graphic->object();
}

// A record exists only between press and release, so a mouse that merely hovers is never taken.
bool EventSystem::isPointerTaken(int id) const {
    const auto found = m_pointers.find(id);
    return found != m_pointers.end() && !found->second.world;
}

// The result is valid until the release, which erases the record before it calls any handler; a
// handler that asks during the release gets null.
const PointerData* EventSystem::pointer(int id) const {
    const auto found = m_pointers.find(id);
    return found == m_pointers.end() ? nullptr : &found->second.data;
}

void EventSystem::setSelected(Object* object) {
    Object* old = m_selected.get();
    if (old == object)
        return;
    // Stored before the callbacks run: a handler that reads `selected()` sees the new element, and
    // one that selects the same object again returns at once. The old element hears first.
    m_selected = object;
    if (old)
        if (PointerHandler* handler = handlerFor(old, PointerEventKind::Select); handler)
            guarded("deselect", [&] { handler->deselect(); });
    if (object)
        if (PointerHandler* handler = handlerFor(object, PointerEventKind::Select); handler)
            guarded("select", [&] { handler->select(); });
}

void EventSystem::pointerEvent(const PointerEvent& event) {
    switch (event.kind) {
    case PointerEvent::Kind::Down: press(event); return;
    case PointerEvent::Kind::Move: {
        auto found = m_pointers.find(event.id);
        if (found != m_pointers.end()) {
            move(found->second, event);
        } else {
            // A mouse that moves with no button down only hovers.
            PointerData passing;
            // This data is discarded after the call. What the mouse was over before is kept in
            // `m_hovered` under its id, so `hover` can still tell what it left.
            passing.id = event.id;
            passing.position = passing.pressPosition = event.position;
            const Hit over = raycast(event.position);
            hover(passing, over ? &over.graphic->object() : nullptr);
        }
        return;
    }
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel: {
        auto found = m_pointers.find(event.id);
        // A release without a known press is dropped; the world listeners do not hear it either.
        if (found == m_pointers.end())
            return;
        // Copied and erased before any handler runs, so handlers already find the pointer up, and
        // a change to the map meanwhile cannot touch the data in use.
        Pointer tracked = found->second;
        m_pointers.erase(found);
        release(tracked, event);
        return;
    }
    }
}

void EventSystem::press(const PointerEvent& event) {
    if (m_pointers.contains(event.id)) {
        // A press of a pointer that never came up: end the old one first.
        PointerEvent up = event;
        // Ending it as a cancel lets the old target hear the pointer go up without being clicked.
        up.kind = PointerEvent::Kind::Cancel;
        Pointer old = m_pointers[event.id];
        m_pointers.erase(event.id);
        release(old, up);
    }
    Pointer& tracked = m_pointers[event.id];
    PointerData& data = tracked.data;
    data.id = event.id;
    data.position = data.pressPosition = event.position;
    const Hit hit = raycast(event.position);
    if (!hit) {
        // Decided once, at the press: later moves and the release go to the world even when they
        // pass over an interface element.
        tracked.world = true;
        setSelected(nullptr);
        m_world(event);
        return;
    }
    Object* hitObject = &hit.graphic->object();
    data.hit = hitObject;
    data.camera = hit.camera;
    data.eligibleForClick = true;
    // Before the press is handed out, so a handler hears the pointer enter before it hears it go
    // down, even for a finger that was not tracked until it landed.
    hover(data, hitObject);

    Object* selectable = nullptr;
    // Only the holder matters here. It stays null when nothing up the tree takes selection, so a
    // press on such a part of the interface clears the selection.
    handlerFor(hitObject, PointerEventKind::Select, &selectable);
    setSelected(selectable);

    Object* holder = nullptr;
    if (PointerHandler* handler = handlerFor(hitObject, PointerEventKind::Down, &holder)) {
        // Set before the call, so the handler can read it in the data.
        data.pressed = holder;
        guarded("pointer down", [&] { handler->pointerDown(data); });
    } else if (handlerFor(hitObject, PointerEventKind::Click, &holder)) {
        // Nobody takes the press itself, but the object must be remembered: `release` clicks only
        // what is recorded as pressed.
        data.pressed = holder;
    }
    Object* dragger = nullptr;
    // Only a candidate, which may differ from the pressed object; the drag begins in `move` once
    // the pointer has gone far enough.
    if (handlerFor(hitObject, PointerEventKind::Drag, &dragger))
        data.dragged = dragger;
}

void EventSystem::move(Pointer& tracked, const PointerEvent& event) {
    PointerData& data = tracked.data;
    data.delta = event.position - data.position;
    data.position = event.position;
    if (tracked.world) {
        m_world(event);
        return;
    }
    const Hit over = raycast(event.position);
    hover(data, over ? &over.graphic->object() : nullptr);

    // Measured from the press, not from the last move, so slow movement adds up. With a canvas
    // scale of 2, a press at (100, 100) that reaches (112, 116) has gone 20 screen pixels, 10 in
    // design pixels, and begins to drag.
    if (!data.dragging && data.dragged && designDistance(data.position, data.pressPosition) >= kDragThreshold) {
        PointerHandler* handler = handlerFor(data.dragged.get(), PointerEventKind::Drag);
        if (handler) {
            data.dragging = true;
            guarded("begin drag", [&] { handler->beginDrag(data); });
            // The drag takes the pointer from a press held by something else, which hears it go up.
            if (data.pressed && data.pressed != data.dragged) {
                if (PointerHandler* up = handlerFor(data.pressed.get(), PointerEventKind::Up))
                    guarded("pointer up", [&] { up->pointerUp(data); });
                // Forgotten so that `release` does not send a second pointer up. An object that
                // holds both press and drag keeps its press and hears the up at the release.
                data.pressed.reset();
            }
            // Once a drag has begun there is no click, even when the pointer comes back to where
            // it was pressed.
            data.eligibleForClick = false;
        }
    }
    // Runs in the same event as the beginning of the drag, so the first step is not lost. The
    // handler is looked up again because the calls above may have disabled or destroyed it.
    if (data.dragging)
        if (PointerHandler* handler = handlerFor(data.dragged.get(), PointerEventKind::Drag))
            guarded("drag", [&] { handler->drag(data); });
}

// Handlers hear pointer up, click, end of drag and exit in that order. A cancel leaves out only
// the click.
void EventSystem::release(Pointer& tracked, const PointerEvent& event) {
    PointerData& data = tracked.data;
    data.delta = event.position - data.position;
    data.position = event.position;
    if (tracked.world) {
        m_world(event);
        return;
    }
    const bool cancelled = event.kind == PointerEvent::Kind::Cancel;
    Object* pressed = data.pressed.get();
    if (pressed)
        if (PointerHandler* handler = handlerFor(pressed, PointerEventKind::Up))
            guarded("pointer up", [&] { handler->pointerUp(data); });
    if (pressed && data.eligibleForClick && !cancelled) {
        // Cast anew, since the pointer may have moved and the pointer up handler may have changed
        // the interface.
        const Hit over = raycast(event.position);
        Object* clickHolder = nullptr;
        PointerHandler* handler =
            over ? handlerFor(&over.graphic->object(), PointerEventKind::Click, &clickHolder) : nullptr;
        // A press on one button released over another clicks neither, as the holder found here is
        // not the pressed one.
        if (handler && clickHolder == pressed)
            guarded("click", [&] { handler->pointerClick(data); });
    }
    if (data.dragging)
        if (PointerHandler* handler = handlerFor(data.dragged.get(), PointerEventKind::Drag))
            guarded("end drag", [&] { handler->endDrag(data); });
    // A finger that lifts leaves what it was over; a mouse comes back over it with its next move.
    hover(data, nullptr);
}

// Compares the chain of hover holders under the pointer with the chain of last time and tells only
// the differences. Moving from a button to a label in the same panel sends an exit to the button
// and an enter to the label; the panel, in both chains, hears nothing. A null `over` empties the
// chain and so leaves everything.
void EventSystem::hover(PointerData& data, Object* over) {
    std::vector<Handle<Object>>& hovered = m_hovered[data.id];
    std::vector<Handle<Object>> now;
    for (Object* at = over; at;) {
        Object* holder = nullptr;
        if (!handlerFor(at, PointerEventKind::Hover, &holder))
            break;
        now.emplace_back(holder);
        // Continues above the holder, so one object enters the chain once however many of its
        // components take hovering.
        at = holder->parent();
    }
    const auto contains = [](const std::vector<Handle<Object>>& list, const Handle<Object>& one) {
        return std::ranges::find(list, one) != list.end();
    };
    // The handlers are gathered before any runs: a hover effect may add components to its object.
    const auto handlersOf = [](Object& object) {
        // Handles, because one handler may destroy the component of the next; the loops below then
        // get null and skip it.
        std::vector<Handle<Component>> found;
        for (const auto& component : object.components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler && handler->handles(PointerEventKind::Hover))
                found.emplace_back(component.get());
        return found;
    };
    // The new chain is stored before any callback, and the loops work on local copies, so a
    // handler that causes another hover cannot disturb them. Exits come before enters.
    const std::vector<Handle<Object>> before = std::exchange(hovered, now);
    for (const Handle<Object>& old : before)
        if (old && !contains(now, old))
            for (const Handle<Component>& component : handlersOf(*old))
                if (auto* handler = dynamic_cast<PointerHandler*>(component.get()))
                    guarded("pointer exit", [&] { handler->pointerExit(data); });
    for (const Handle<Object>& fresh : now)
        if (fresh && !contains(before, fresh))
            for (const Handle<Component>& component : handlersOf(*fresh))
                if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                    handler && component->isActiveAndEnabled())
                    guarded("pointer enter", [&] { handler->pointerEnter(data); });
}

// The wheel belongs to no tracked pointer, so it gets data of its own. Over no interface element
// the steps are dropped, not passed to the world.
void EventSystem::wheelEvent(Vec2 position, float steps) {
    const Hit over = raycast(position);
    if (!over)
        return;
    PointerData data;
    data.position = data.pressPosition = position;
    data.camera = over.camera;
    data.hit = &over.graphic->object();
    if (PointerHandler* handler = handlerFor(&over.graphic->object(), PointerEventKind::Wheel))
        guarded("wheel", [&] { handler->wheel(data, steps); });
}

void EventSystem::textEvent(const std::string& text) {
    // A destroyed selection reads as null and the text is dropped.
    if (Object* target = m_selected.get())
        if (PointerHandler* handler = handlerFor(target, PointerEventKind::TextInput))
            guarded("text input", [&] { handler->textInput(text); });
}

// Takes only the kinds that have a callback set, so that others travel on to the parents. One of
// the three drag callbacks is enough to claim the whole drag.
bool PointerListener::handles(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::Down: return static_cast<bool>(onDown);
    case PointerEventKind::Up: return static_cast<bool>(onUp);
    case PointerEventKind::Click: return static_cast<bool>(onClick);
    case PointerEventKind::Drag: return onBeginDrag || onDrag || onEndDrag;
    case PointerEventKind::Hover: return onEnter || onExit;
    default: return false;
    }
}

} // namespace tw
