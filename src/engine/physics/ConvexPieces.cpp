#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

/// The physics library merges corners closer than half its linear slop (0.0025 m); we merge a little farther, so
/// that every corner we keep survives its merge.
constexpr double kWeldMetres = 0.003;
/// It aborts on areas near the float epsilon; a square millimetre is the least we hand it.
constexpr double kMinAreaSquareMetres = 1e-6;
/// A corner whose edges turn by less than this (the sine of the angle) lies on a straight edge.
constexpr double kStraightSine = 1e-6;

double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

double distanceSquared(Vec2 a, Vec2 b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}

bool isStraight(Vec2 prev, Vec2 at, Vec2 next) {
    const double scale = std::sqrt(distanceSquared(prev, at) * distanceSquared(at, next));
    return std::abs(cross(prev, at, next)) <= kStraightSine * scale;
}

/// Drops repeated corners, then corners on straight edges and spikes, until none is left.
std::vector<Vec2> cleaned(std::span<const Vec2> polygon) {
    std::vector<Vec2> points;
    for (const Vec2 p : polygon)
        if (points.empty() || distanceSquared(p, points.back()) > kWeldMetres * kWeldMetres)
            points.push_back(p);
    while (points.size() > 1 && distanceSquared(points.front(), points.back()) <= kWeldMetres * kWeldMetres)
        points.pop_back();
    bool changed = true;
    while (changed && points.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3;) {
            const std::size_t n = points.size();
            if (isStraight(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    return points;
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

/// Ear clipping of a counter-clockwise simple polygon; empty when no ear is left, which means crossing edges.
std::vector<std::vector<int>> triangulate(const std::vector<Vec2>& points) {
    std::vector<int> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (cross(points[a], points[b], points[c]) <= 0)
                continue;
            bool blocked = false;
            for (const int other : ring) {
                if (other == a || other == b || other == c)
                    continue;
                const Vec2 p = points[other];
                if (p == points[a] || p == points[b] || p == points[c])
                    continue;
                if (inTriangle(p, points[a], points[b], points[c])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked)
                continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped)
            return {};
    }
    if (cross(points[ring[0]], points[ring[1]], points[ring[2]]) > 0)
        triangles.push_back(ring);
    return triangles;
}

bool isConvex(const std::vector<int>& piece, const std::vector<Vec2>& points) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(points[piece[(i + n - 1) % n]], points[piece[i]], points[piece[(i + 1) % n]]) < 0)
            return false;
    return true;
}

/// Joins `a` and `b` across an edge they share, when the union is convex and small enough.
bool tryMerge(const std::vector<int>& a, const std::vector<int>& b, const std::vector<Vec2>& points,
              std::vector<int>& merged) {
    const std::size_t na = a.size(), nb = b.size();
    if (na + nb - 2 > static_cast<std::size_t>(kMaxPieceCorners))
        return false;
    for (std::size_t i = 0; i < na; ++i) {
        const int u = a[i], v = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u)
                continue;
            merged.clear();
            for (std::size_t k = 0; k < na; ++k)
                merged.push_back(a[(i + 1 + k) % na]);
            for (std::size_t k = 2; k < nb; ++k)
                merged.push_back(b[(j + k) % nb]);
            return isConvex(merged, points);
        }
    }
    return false;
}

} // namespace

double doubleSignedArea(std::span<const Vec2> polygon) {
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area;
}

std::vector<std::vector<Vec2>> convexPieces(std::span<const Vec2> polygon) {
    for (const Vec2 p : polygon)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return {};
    std::vector<Vec2> points = cleaned(polygon);
    if (points.size() < 3 || std::abs(doubleSignedArea(points)) / 2 < kMinAreaSquareMetres)
        return {};
    if (doubleSignedArea(points) < 0)
        std::ranges::reverse(points);

    std::vector<std::vector<int>> pieces = triangulate(points);
    std::vector<int> merged;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < pieces.size() && !changed; ++i)
            for (std::size_t j = i + 1; j < pieces.size() && !changed; ++j)
                if (tryMerge(pieces[i], pieces[j], points, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
    }

    std::vector<std::vector<Vec2>> result;
    for (const auto& piece : pieces) {
        std::vector<Vec2> corners;
        corners.reserve(piece.size());
        for (const int index : piece)
            corners.push_back(points[index]);
        // A merge across a straight diagonal leaves a corner on an edge: it only costs a slot.
        std::vector<Vec2> tidy = cleaned(corners);
        if (isSolidPiece(tidy))
            result.push_back(std::move(tidy));
    }
    return result;
}

bool isSolidPiece(std::span<const Vec2> piece) {
    if (piece.size() < 3 || piece.size() > static_cast<std::size_t>(kMaxPieceCorners))
        return false;
    std::vector<Vec2> kept;
    for (const Vec2 p : piece) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        if (std::ranges::none_of(kept, [&](Vec2 q) { return distanceSquared(p, q) < kWeldMetres * kWeldMetres; }))
            kept.push_back(p);
    }
    if (kept.size() < 3)
        return false;
    // The hull of what is left (monotone chain) must keep 3 corners around a real area.
    std::ranges::sort(kept, [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const Vec2 p : kept) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::ranges::reverse(kept);
    }
    return hull.size() >= 3 && doubleSignedArea(hull) / 2 >= kMinAreaSquareMetres;
}

} // namespace tw
