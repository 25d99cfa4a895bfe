/*
 * Builds a flat mesh for a thick polyline. SetPoints stores the points, and populateMesh reads
 * them to write a quad per segment, a half-circle fan at both ends and a smaller fan on the outer
 * side of a bend. Vertices are appended to one shared list, so triangle indices count from its
 * size just before a shape is added.
 */
#include "minigames/common/UILine.h"

#include "minigames/common/Utilities.h"

#include <algorithm>
#include <cmath>

namespace tw::minigame {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
Vec2 normalise(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.00001f ? Vec2{v.x / length, v.y / length} : Vec2{};
}

/// A channel as the mesh's 8 bits hold it: clamped, scaled and rounded half to even.
float toByte(float channel) {
    return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

} // namespace

// A run of equal points shrinks to one: A, A, B, B, A is stored as A, B, A. The argument must not
// be m_linePoints itself, which is cleared before the copy.
void UILine::SetPoints(const std::vector<Vec2>& newPoints) {
    m_linePoints.clear();
    for (std::size_t i = 0; i < newPoints.size(); ++i)
        if (i == 0 || newPoints[i].x != newPoints[i - 1].x || newPoints[i].y != newPoints[i - 1].y)
            m_linePoints.push_back(newPoints[i]);
}

Vertex UILine::MakeVertex(Vec2 position) const {
    return {position, {0, 0}, {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)}};
}

// The fan starts half the angle counter-clockwise of `direction` and sweeps clockwise, so
// `direction` is its middle. An angle of 180 with 4 triangles gives steps of 45 degrees; a
// negative angle sweeps the other way.
void UILine::PopulateCircle(UiMesh& mesh, Vec2 center, Vec2 direction, float angle) const {
    const int n = lineRoundness;
    if (n <= 0)
        return;
    const Vec2 start = normalise(utilities::Rotate(direction, angle / 2));
    const float step = angle / static_cast<float>(n);
    Vec2 previous = start;
    for (int j = 1; j <= n; ++j) {
        const Vec2 current = normalise(utilities::Rotate(start, -static_cast<float>(j) * step));
        const auto k = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.addVertex(MakeVertex(center + previous * thickness));
        mesh.addVertex(MakeVertex(center + current * thickness));
        mesh.addVertex(MakeVertex(center));
        mesh.addTriangle(k, k + 1, k + 2);
        previous = current;
    }
}

void UILine::FillGap(UiMesh& mesh, Vec2 point1, Vec2 point2, Vec2 pivot, float angle) const {
    const Vec2 middle = point2 + (point1 - point2) * 0.5f;
    PopulateCircle(mesh, pivot, middle - pivot, angle);
}

void UILine::populateMesh(UiMesh& mesh) {
    mesh.clear();
    const std::vector<Vec2>& points = m_linePoints;
    const std::size_t count = points.size();
    if (count < 2)
        return;
    PopulateCircle(mesh, points[0], points[0] - points[1], 180);
    Vec2 previousDirection, previousOffset;
    for (std::size_t i = 1; i < count; ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // LinePoints hands out the list for editing, so equal neighbours can still occur. Skipping
        // them keeps the last real direction for the next bend.
        if (a.x == b.x && a.y == b.y)
            continue;
        const Vec2 direction = normalise(b - a);
        const Vec2 offset = normalise(utilities::Rotate(direction, -90)) * thickness;
        const auto k = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.addVertex(MakeVertex(a - offset));
        mesh.addVertex(MakeVertex(b - offset));
        mesh.addVertex(MakeVertex(b + offset));
        mesh.addVertex(MakeVertex(a + offset));
        mesh.addTriangle(k, k + 1, k + 2);
        mesh.addTriangle(k + 2, k + 3, k);
        if (i > 1) {
            // The signed angle is positive for a counter-clockwise turn, where the gap opens on
            // the `+ offset` side. Going from (1, 0) to (0, 1) gives 90, and the fan runs from the
            // new offset back to the previous one.
            const float turn = std::atan2(previousDirection.x * direction.y - previousDirection.y * direction.x,
                                          previousDirection.x * direction.x + previousDirection.y * direction.y) *
                               kDegreesPerRadian;
            if (turn > 0)
                FillGap(mesh, a + offset, a + previousOffset, a, turn);
            else if (turn < 0)
                FillGap(mesh, a - previousOffset, a - offset, a, turn);
        }
        previousDirection = direction;
        previousOffset = offset;
    }
    PopulateCircle(mesh, points[count - 1], points[count - 1] - points[count - 2], 180);
}

} // namespace tw::minigame
