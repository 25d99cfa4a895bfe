#include "stage/PolyDrawer.h"

#include "engine/render/MeshRenderer.h"

namespace tw {

namespace {

/// Twice the signed area: positive when the corners run counter-clockwise.
float signedArea(std::span<const Vec2> points) {
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        area += points[i].cross(points[(i + 1) % points.size()]);
    return area;
}

/// Inside the triangle (a, b, c) or on its edges, by the barycentric coordinates of `p` from `b` along its two edges.
/// A reflex corner on the edge of a candidate ear blocks it too: clipping it would cover the notch beyond.
bool touches(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 toA = a - b, toC = c - b, toP = p - b;
    const float d00 = toA.dot(toA), d01 = toA.dot(toC), d11 = toC.dot(toC);
    const float d20 = toP.dot(toA), d21 = toP.dot(toC);
    const float denominator = d00 * d11 - d01 * d01;
    if (denominator == 0)
        return false;
    const float u = (d11 * d20 - d01 * d21) / denominator;
    const float v = (d00 * d21 - d01 * d20) / denominator;
    return u >= 0 && v >= 0 && u + v <= 1;
}

} // namespace

bool PolyDrawer::triangulate(std::span<const Vec2> points, std::vector<std::array<int, 3>>& triangles) {
    triangles.clear();
    const int n = static_cast<int>(points.size());
    if (n < 3)
        return false;
    // The ring runs counter-clockwise whichever way the corners were listed, so that a convex corner turns left.
    const bool counterClockwise = signedArea(points) >= 0;
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i)
        ring[i] = counterClockwise ? i : n - 1 - i;

    auto corner = [&](std::size_t at) { return points[ring[(at + ring.size()) % ring.size()]]; };
    auto convex = [&](std::size_t at) { return (corner(at) - corner(at - 1)).cross(corner(at + 1) - corner(at)) >= 0; };
    auto isEar = [&](std::size_t at) {
        if (!convex(at))
            return false;
        const Vec2 a = corner(at - 1), b = corner(at), c = corner(at + 1);
        for (std::size_t other = 0; other < ring.size(); ++other) {
            const std::size_t distance = (other + ring.size() - at) % ring.size();
            if (distance <= 1 || distance == ring.size() - 1 || convex(other))
                continue;
            if (touches(corner(other), a, b, c))
                return false;
        }
        return true;
    };

    bool clean = true;
    while (ring.size() > 3) {
        std::size_t ear = ring.size();
        for (std::size_t at = 0; at < ring.size(); ++at)
            if (isEar(at)) {
                ear = at;
                break;
            }
        if (ear == ring.size()) {
            // Not a simple polygon: what is left is filled as a fan rather than left out.
            clean = false;
            for (std::size_t at = 1; at + 1 < ring.size(); ++at)
                triangles.push_back({ring[0], ring[at], ring[at + 1]});
            return clean;
        }
        const std::size_t size = ring.size();
        triangles.push_back({ring[(ear + size - 1) % size], ring[ear], ring[(ear + 1) % size]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.push_back({ring[0], ring[1], ring[2]});
    return clean;
}

bool PolyDrawer::draw(std::span<const Vec2> points) {
    const bool clean = triangulate(points, m_TriPointList);
    auto* mesh = get<MeshRenderer>();
    if (!mesh)
        return clean;
    mesh->clear();
    for (Vec2 point : points)
        mesh->vertices.push_back(Vertex{.position = point});
    for (const auto& triangle : m_TriPointList)
        for (int index : triangle)
            mesh->indices.push_back(static_cast<std::uint32_t>(index));
    return clean;
}

void PolyDrawer::Clear() {
    m_TriPointList.clear();
    if (auto* mesh = get<MeshRenderer>())
        mesh->clear();
}

} // namespace tw
