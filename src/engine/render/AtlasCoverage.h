#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace tw {

/// What sampling a sprite of an atlas page can give, in texture pixels from the top left (as texture coordinates):
/// anything but transparency only inside `visible`, and full opacity everywhere inside `opaque`. Both lie inside
/// `area`, the sprite's rectangle; either may be empty. They allow for the filtering, which blends each texture
/// coordinate's neighbours.
struct SpriteCoverage {
    Rect area;
    Rect visible;
    Rect opaque;
};

/// The coverage of an atlas page's sprites, found by where a shape samples.
class AtlasCoverage {
public:
    explicit AtlasCoverage(std::vector<SpriteCoverage> sprites);

    /// From the sprite's rectangle and the boxes of its visible and opaque pixels, in texture pixels from the top
    /// left. The page repeats the edge pixels round each sprite, so that filtering at an edge blends only the sprite.
    static SpriteCoverage ofSprite(const Rect& area, const Rect& visiblePixels, const Rect& opaquePixels);

    /// The sprite whose area holds the box of texture coordinates, or null when none does.
    const SpriteCoverage* find(const Rect& sampled) const;

private:
    std::vector<SpriteCoverage> m_sprites;
    /// The sprites that reach into each cell of a grid over the page, so that a look-up reads a few.
    std::vector<std::vector<std::uint32_t>> m_cells;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace tw
