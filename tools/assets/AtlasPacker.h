#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tw::assets {

/// A picture to place on an atlas page, in page pixels.
struct AtlasItem {
    std::string name;
    int width = 0;
    int height = 0;
};

/// Where a picture lies on its page: its top left corner, inside the border of repeated edge pixels round it.
struct AtlasPlacement {
    std::size_t item = 0; ///< Its index among the items given.
    int x = 0;
    int y = 0;
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    int border = 0; ///< How many times a picture's edge pixels are repeated round it.
    std::vector<AtlasPlacement> placed;
};

/// How pages are laid out, in page pixels.
struct AtlasLayout {
    int side = 0;         ///< The most a page has along each side.
    int border = 0;       ///< Repeated edge pixels round each picture.
    int grid = 1;         ///< Cells start on multiples of this.
    long ownPageArea = 0; ///< A picture of more pixels than this has a page of its own: it is seldom drawn with others,
                          ///< and sharing would have its page decoded for what it is drawn with.
};

/// Pages of at most `side` pixels a side. The renderer draws one page at a time, so pictures that are drawn together
/// should share one: pictures whose names run on in sorted order (a figure's parts, a screen's buttons) share a page,
/// each page taking as long a run as it holds. A picture too large to share a page has one of its own, with no
/// border. Cells are `border` pixels larger on each side and start on multiples of `grid`, so that filtering never
/// reaches a neighbour, nor does it on the first mipmap levels.
std::vector<AtlasPage> packAtlas(const std::vector<AtlasItem>& items, const AtlasLayout& layout);

} // namespace tw::assets
