#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <optional>

namespace tw {

/// A size in whole pixels or screen coordinates.
struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

/// Where the portrait design sits in a window of any shape. Three spaces meet here:
/// - window coordinates: what the system reports the mouse in, from the top left;
/// - drawable pixels: the GL framebuffer, denser than window coordinates on a dense screen;
/// - screen pixels: the letterboxed design area in drawable pixels, from its bottom left. Its size is
///   `Camera::screenSize()`, and every pointer reaches `Input` in it.
namespace letterbox {

/// The design every screen is laid out on, in design pixels.
inline constexpr Size kDesignSize{720, 1280};

/// The largest part of the drawable with the design's shape, centred; the rest stays black.
Viewport fit(Size drawable);

/// A window point in screen pixels, or nothing when the window has no size yet.
std::optional<Vec2> windowToScreen(Vec2 windowPoint, Size window, Size drawable, const Viewport& viewport);

/// Whether a screen point lies on the design area.
bool onScreen(Vec2 screenPoint, const Viewport& viewport);

/// A point in design pixels from the top left, in screen pixels from the bottom left of a screen of that size.
Vec2 designToScreen(Vec2 designPoint, Vec2 screenSize);

/// The window that shows the design as large as fits in that much of the desktop.
Size fitWindow(Size desktop, float share);

} // namespace letterbox
} // namespace tw
