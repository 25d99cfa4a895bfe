#pragma once

#include "engine/ui/Graphic.h"

#include <vector>

namespace tw::minigame {

/// A thick polyline through its points, with round caps at both ends and round fills at its bends, as an interface
/// mesh of its own.
class UILine : public Graphic {
public:
    /// Half the line's width, in local units; also the radius of the caps and bend fills.
    float thickness = 0;
    /// Triangles in every cap and bend fill; 0 or less draws neither.
    int lineRoundness = 0;

    std::vector<Vec2>& LinePoints() { return m_linePoints; }
    /// Replaces the points, leaving out each point equal to the one before it.
    void SetPoints(const std::vector<Vec2>& newPoints);
    /// The mesh is built at every draw, so a change of the points shows at the next one.
    void LinePointsUpdated() {}

protected:
    void populateMesh(UiMesh& mesh) override;

private:
    void PopulateCircle(UiMesh& mesh, Vec2 center, Vec2 direction, float angle) const;
    void FillGap(UiMesh& mesh, Vec2 point1, Vec2 point2, Vec2 pivot, float angle) const;
    Vertex MakeVertex(Vec2 position) const;

    std::vector<Vec2> m_linePoints;
};

} // namespace tw::minigame
