#pragma once

#include "Files.h"
#include "Picture.h"

#include <array>

namespace tw::assets {

/// One SVG file, and what its root element says about the sprite.
struct SpriteSource {
    /// Reads and checks a file. A sprite that would pass `maxSide` pixels gets a density of 1.
    static SpriteSource read(const Path& file, int maxSide);
    Picture rasterise() const;

    Path file;
    std::string svg;
    int width = 0;                 ///< page pixels
    int height = 0;                ///< page pixels
    double density = 2;            ///< page pixels in one design pixel
    std::array<double, 2> pivot{}; ///< design pixels from the top left
    std::array<double, 4> slice{}; ///< left, top, right and bottom borders in design pixels
};

} // namespace tw::assets
