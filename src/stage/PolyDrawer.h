#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <span>
#include <vector>

namespace tw {

class MeshRenderer;

/// Fills a polygon with one colour by clipping ears, for the inner background's picture. Its object carries the
/// mesh renderer that shows the result.
class PolyDrawer final : public Component {
public:
    /// One corner in the two rings that clipping walks: the polygon still to clip and the list of ears. Corners are
    /// numbered from 1; element 0 heads the polygon ring. -1 means none.
    struct PolyPoint {
        int NextP = -1, PrevP = -1;
        int NextEar = -1, PrevEar = -1;
        bool isEar = false;
    };

    /// Triangulates a simple polygon whose convex corners turn counter-clockwise (a clockwise listing is taken in
    /// reverse), and puts it into the mesh. False when some of it could not be clipped into ears: that part is then
    /// filled as a fan, so the picture still shows.
    bool draw(std::span<const Vec2> points);
    /// Empties the mesh.
    void Clear();

    /// The triangles of the last `draw`, by corner index from 0.
    const std::vector<std::array<int, 3>>& triangles() const { return m_TriPointList; }

    /// Triangles by corner index from 0, and whether every one came from a clean ear.
    static bool triangulate(std::span<const Vec2> points, std::vector<std::array<int, 3>>& triangles);

private:
    std::vector<std::array<int, 3>> m_TriPointList;
};

} // namespace tw
