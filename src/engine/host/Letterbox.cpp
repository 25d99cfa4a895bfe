/*
 * Fits the portrait design into a drawable of another shape and carries points between window,
 * design and screen space. `windowToScreen` and `onScreen` take the viewport that `fit` computes,
 * so after a resize it must be computed anew before pointers are mapped.
 */
#include "engine/host/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace tw::letterbox {

Viewport fit(Size drawable) {
    if (drawable.width <= 0 || drawable.height <= 0)
        return {};
    // Integer cross-multiplication: the design's shape is kept to the pixel, whatever the rounding.
    const long long wide = static_cast<long long>(drawable.width) * kDesignSize.height;
    // A 1920x1080 drawable gives wide = 2457600 and tall = 777600, so the height stays 1080, the
    // width is 607.5 rounded to 608, and x becomes 656.
    const long long tall = static_cast<long long>(drawable.height) * kDesignSize.width;
    Viewport viewport;
    if (wide > tall) { // too wide: bars left and right
        viewport.height = drawable.height;
        viewport.width = static_cast<int>(std::lround(static_cast<double>(tall) / kDesignSize.height));
    } else {
        viewport.width = drawable.width;
        viewport.height = static_cast<int>(std::lround(static_cast<double>(wide) / kDesignSize.width));
    }
    viewport.width = std::max(viewport.width, 1);
    viewport.height = std::max(viewport.height, 1);
    viewport.x = (drawable.width - viewport.width) / 2;
    viewport.y = (drawable.height - viewport.height) / 2;
    return viewport;
}

std::optional<Vec2> windowToScreen(Vec2 windowPoint, Size window, Size drawable, const Viewport& viewport) {
    if (window.width <= 0 || window.height <= 0)
        return std::nullopt;
    const float pixelX = windowPoint.x * static_cast<float>(drawable.width) / static_cast<float>(window.width);
    const float pixelY = windowPoint.y * static_cast<float>(drawable.height) / static_cast<float>(window.height);
    // Window y runs down and screen y runs up, hence the subtraction. Points on the bars are not
    // clamped: they come out negative or past the viewport's size, which `onScreen` tests.
    return Vec2{pixelX - static_cast<float>(viewport.x),
                static_cast<float>(drawable.height) - pixelY - static_cast<float>(viewport.y)};
}

bool onScreen(Vec2 screenPoint, const Viewport& viewport) {
    // The right and top edges are outside: whole pixels run from 0 to width - 1.
    return screenPoint.x >= 0 && screenPoint.y >= 0 && screenPoint.x < static_cast<float>(viewport.width) &&
           screenPoint.y < static_cast<float>(viewport.height);
}

Vec2 designToScreen(Vec2 designPoint, Vec2 screenSize) {
    const auto designWidth = static_cast<float>(kDesignSize.width);
    const auto designHeight = static_cast<float>(kDesignSize.height);
    return {designPoint.x * screenSize.x / designWidth, (designHeight - designPoint.y) * screenSize.y / designHeight};
}

Size fitWindow(Size desktop, float share) {
    // With a 1920x1080 desktop and a share of 0.9 the height is the limit: 972 / 1280 = 0.759375,
    // which gives a 547x972 window.
    const double height = std::round(desktop.height * static_cast<double>(share));
    const double width = std::round(desktop.width * static_cast<double>(share));
    const double scale = std::min(height / kDesignSize.height, width / kDesignSize.width);
    return {std::max(1, static_cast<int>(std::lround(kDesignSize.width * scale))),
            std::max(1, static_cast<int>(std::lround(kDesignSize.height * scale)))};
}

} // namespace tw::letterbox
