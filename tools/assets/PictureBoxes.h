#pragma once

#include "Picture.h"

namespace tw::assets {

/// An upright rectangle of a picture's pixels, from its top left; empty when its width or height is 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// The smallest rectangle that holds every pixel that is not wholly transparent: what drawing the picture can change.
PixelRect visibleBox(const Picture& picture);

/// The largest rectangle of wholly opaque pixels: what drawing the picture hides whatever is beneath. The first found
/// among rectangles of one area.
PixelRect opaqueBox(const Picture& picture);

} // namespace tw::assets
