#pragma once

#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace tw {

class Graphic;

/// Hands the pointers, the wheel and typed text to the interface. A press goes to the topmost graphic under it that
/// is a raycast target (by sorting layer, sorting order, then the tree, as they are drawn), and from there up to the
/// first object that handles it; each pointer (the mouse, or each of two fingers) is followed on its own. A press
/// that no interface element takes goes, with its moves and its release, to the world listeners, such as a stage's
/// pointer handling. The world makes it on first use; canvases ask for it.
class EventSystem final : public WorldSystem {
public:
    /// Design pixels a pointer must move from its press before it drags.
    static constexpr float kDragThreshold = 10;

    EventSystem();
    ~EventSystem() override;

    /// The event system of the current world, made if need be.
    static EventSystem& current();

    struct Hit {
        Graphic* graphic = nullptr;
        Camera* camera = nullptr;
        explicit operator bool() const { return graphic != nullptr; }
    };
    /// The raycast targets under a screen point, topmost first.
    std::vector<Hit> raycastAll(Vec2 screen);
    Hit raycast(Vec2 screen) {
        const auto all = raycastAll(screen);
        return all.empty() ? Hit{} : all.front();
    }
    bool isOverInterface(Vec2 screen) { return static_cast<bool>(raycast(screen)); }
    /// The object that a press at the point would reach (see `PointerData::pressed`), the object hit when nothing up
    /// from it handles presses, or null when the press would go to the world.
    Object* pressTargetAt(Vec2 screen);
    /// The pointer is down, and its press was taken by the interface.
    bool isPointerTaken(int id) const;
    const PointerData* pointer(int id) const;

    /// Returns an id for `removeWorldListener`.
    int addWorldListener(std::function<void(const PointerEvent&)> listener) { return m_world.add(std::move(listener)); }
    void removeWorldListener(int id) { m_world.remove(id); }

    /// The element that typed text goes to; a press elsewhere changes it.
    Object* selected() const { return m_selected.get(); }
    void setSelected(Object* object);

    /// The first handler of that kind from the object up, with the object that holds it.
    static PointerHandler* handlerFor(Object* from, PointerEventKind kind, Object** holder = nullptr);

private:
    struct Pointer {
        PointerData data;
        bool world = false;
    };

    void pointerEvent(const PointerEvent& event);
    void press(const PointerEvent& event);
    void move(Pointer& tracked, const PointerEvent& event);
    void release(Pointer& tracked, const PointerEvent& event);
    /// Tells what the pointer left and what it came over.
    void hover(PointerData& data, Object* over);
    void wheelEvent(Vec2 position, float steps);
    void textEvent(const std::string& text);
    /// Lays the canvases out once a frame before the first event of the frame.
    void prepare();

    int m_listener = 0;
    std::map<int, Pointer> m_pointers;
    /// What each pointer is over, pressed or not: the objects that handle hovering, innermost first.
    std::map<int, std::vector<Handle<Object>>> m_hovered;
    Callbacks<const PointerEvent&> m_world;
    Handle<Object> m_selected;
    std::uint64_t m_preparedFrame = ~std::uint64_t{0};
};

} // namespace tw
