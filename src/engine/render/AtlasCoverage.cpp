#include "engine/render/AtlasCoverage.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

constexpr float kCellPixels = 128;
/// How far a box may pass the sprite's rectangle and still be taken as inside it: rounding of texture coordinates.
constexpr float kSlackPixels = 1.0f / 64;
/// Filtering blends the texels round a coordinate: a pixel reached within a texel of its neighbour may take some of it.
constexpr float kFilterReachPixels = 1;

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

AtlasCoverage::AtlasCoverage(std::vector<SpriteCoverage> sprites) : m_sprites(std::move(sprites)) {
    float right = 0, bottom = 0;
    for (const SpriteCoverage& sprite : m_sprites) {
        right = std::max(right, sprite.area.x + sprite.area.width);
        bottom = std::max(bottom, sprite.area.y + sprite.area.height);
    }
    m_columns = static_cast<int>(std::ceil(right / kCellPixels)) + 1;
    m_rows = static_cast<int>(std::ceil(bottom / kCellPixels)) + 1;
    m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    for (std::uint32_t i = 0; i < m_sprites.size(); ++i) {
        const Rect& area = m_sprites[i].area;
        const int x0 = static_cast<int>(area.x / kCellPixels), y0 = static_cast<int>(area.y / kCellPixels);
        const int x1 = static_cast<int>((area.x + area.width) / kCellPixels);
        const int y1 = static_cast<int>((area.y + area.height) / kCellPixels);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                m_cells[static_cast<std::size_t>(y * m_columns + x)].push_back(i);
    }
}

SpriteCoverage AtlasCoverage::ofSprite(const Rect& area, const Rect& visiblePixels, const Rect& opaquePixels) {
    SpriteCoverage coverage{area, {}, {}};
    if (visiblePixels.width > 0 && visiblePixels.height > 0)
        coverage.visible = intersection(visiblePixels.expanded(kFilterReachPixels), area);
    if (opaquePixels.width > 0 && opaquePixels.height > 0) {
        // Inside, a coordinate a texel from the edge blends only opaque texels; at the sprite's edge the repeated
        // pixels are copies of the opaque ones.
        const auto inset = [&](float from, float to, float areaFrom, float areaTo) {
            return std::pair{from > areaFrom ? from + kFilterReachPixels : from,
                             to < areaTo ? to - kFilterReachPixels : to};
        };
        const auto [x0, x1] = inset(opaquePixels.x, opaquePixels.x + opaquePixels.width, area.x, area.x + area.width);
        const auto [y0, y1] = inset(opaquePixels.y, opaquePixels.y + opaquePixels.height, area.y, area.y + area.height);
        if (x1 > x0 && y1 > y0)
            coverage.opaque = {x0, y0, x1 - x0, y1 - y0};
    }
    return coverage;
}

const SpriteCoverage* AtlasCoverage::find(const Rect& sampled) const {
    if (sampled.x < 0 || sampled.y < 0)
        return nullptr;
    const int column = static_cast<int>(sampled.x / kCellPixels), row = static_cast<int>(sampled.y / kCellPixels);
    if (column >= m_columns || row >= m_rows)
        return nullptr;
    for (const std::uint32_t i : m_cells[static_cast<std::size_t>(row * m_columns + column)]) {
        const Rect& area = m_sprites[i].area;
        if (sampled.x >= area.x - kSlackPixels && sampled.y >= area.y - kSlackPixels &&
            sampled.x + sampled.width <= area.x + area.width + kSlackPixels &&
            sampled.y + sampled.height <= area.y + area.height + kSlackPixels)
            return &m_sprites[i];
    }
    return nullptr;
}

} // namespace tw
