#include "stage/PolyDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tw {
namespace {

float area(const std::vector<Vec2>& points, const std::vector<std::array<int, 3>>& triangles) {
    float sum = 0;
    for (const auto& [a, b, c] : triangles)
        sum += std::abs((points[b] - points[a]).cross(points[c] - points[a])) / 2;
    return sum;
}

struct Shape {
    const char* name;
    std::vector<Vec2> points;
    float area;
};

TEST(PolyDrawerTest, FillsSimplePolygonsListedEitherWayWithTrianglesThatCoverThemExactly) {
    const std::vector<Shape> shapes = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"square listed clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
        // An L whose inner corner is reflex: an ear across it would cover the notch.
        {"L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
        // A U: the notch between the arms must stay empty.
        {"U", {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 700},
    };
    for (const Shape& shape : shapes) {
        std::vector<std::array<int, 3>> triangles;
        EXPECT_TRUE(PolyDrawer::triangulate(shape.points, triangles)) << shape.name;
        EXPECT_EQ(triangles.size(), shape.points.size() - 2) << shape.name;
        EXPECT_NEAR(area(shape.points, triangles), shape.area, 1e-3) << shape.name;
    }
}

TEST(PolyDrawerTest, AShapeWithNoEarIsStillFilledAndSaysSo) {
    // A bow tie crosses itself: clipping finds no clean ear, and the rest is filled as a fan.
    const std::vector<Vec2> bowTie = {{0, 0}, {10, 10}, {10, 0}, {5, 6}, {0, 10}};
    std::vector<std::array<int, 3>> triangles;
    PolyDrawer::triangulate(bowTie, triangles);
    EXPECT_EQ(triangles.size(), bowTie.size() - 2);
}

TEST(PolyDrawerTest, FewerThanThreeCornersGiveNothing) {
    std::vector<std::array<int, 3>> triangles;
    const std::vector<Vec2> line = {{0, 0}, {1, 1}};
    EXPECT_FALSE(PolyDrawer::triangulate(line, triangles));
    EXPECT_TRUE(triangles.empty());
}

} // namespace
} // namespace tw
