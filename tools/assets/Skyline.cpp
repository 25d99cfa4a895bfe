/*
 * Tracks how deep each column is filled and places a rectangle at the highest spot, the leftmost
 * among equals.
 */
#include "Skyline.h"

#include <algorithm>

namespace tw::assets {

std::optional<Skyline::Spot> Skyline::take(int width, int height) {
    const int side = static_cast<int>(m_depths.size());
    std::optional<Spot> best;
    for (int x = 0; x + width <= side; ++x) {
        const bool startsLedge = x == 0 || m_depths[x] != m_depths[x - 1];
        if (!startsLedge)
            continue;
        // The deepest column underneath decides: over depths 3, 5 and 2 the rectangle starts at 5.
        const int y = *std::max_element(m_depths.begin() + x, m_depths.begin() + x + width);
        if (y + height <= side && (!best || y < best->y))
            best = Spot{x, y};
    }
    if (best)
        std::fill_n(m_depths.begin() + best->x, width, best->y + height);
    return best;
}

} // namespace tw::assets
