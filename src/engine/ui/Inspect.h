#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace tw {

class Object;

/// What a test driver sees of the screen. Positions are design pixels from the top left of the 720 x 1280 design
/// area, y down (`Canvas::designToScreen` turns them into the screen pixels that `Input` takes).
namespace inspect {

struct VisibleObject {
    Object* object = nullptr;
    /// The names from the root down, joined by "/".
    std::string path;
    /// Design pixels from the top left, y down: the left and top edges, the width and the height. An object that
    /// shows something without a size of its own (a figure) has an empty rectangle at its position.
    Rect rect;
    /// The text it shows without mark-up: its own text, an input field's text, or for a control its first text below.
    std::string text;
    /// An element of an interface, rather than of the world.
    bool interface = false;
};

/// The objects that are seen now, in the order of the tree: active, not faded out by canvas groups, not cut away by
/// masks, on a layer that an enabled camera shows, and overlapping the screen. Interface objects count with their
/// whole rectangle (a screen's root too, though it draws nothing itself); world objects when they draw something.
std::vector<VisibleObject> visibleObjects();

/// The first visible object of that name, or null.
Object* findVisible(std::string_view name);

/// The interface object that a touch at the point would reach: the object that takes the press (see
/// `EventSystem::pressTargetAt`). Null when no interface element is there, so that the touch goes to the world.
Object* touchTarget(Vec2 designPoint);

/// Whether a touch at the point reaches `target`: the object hit is `target` or lies below it.
bool touchReaches(const Object& target, Vec2 designPoint);

/// The middle of the object's visible rectangle, in design pixels; where a driver taps it.
Vec2 centreOf(const VisibleObject& seen);

} // namespace inspect
} // namespace tw
