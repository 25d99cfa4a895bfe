#include "Likeness.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tw::stages {
namespace {

struct Body {
    const char* folder;
    double x, y, scaleX = 1, scaleY = 1;
};

/// A packed root as the game reads it: a frame 720 wide, and bodies with their folder, place and scale where the
/// packed body array keeps them.
Json rootOf(const std::vector<Body>& bodies) {
    std::string text = R"({"fsize": {"x": 0, "y": 0, "w": 720, "h": 1100}, "map": {"bodys": [)";
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        text += fmt::format(R"({}[0, 0, 0, 0, 0, 0, 0, "{}", "x", {}, {}, 0, {}, {}])", i ? "," : "", b.folder, b.x,
                            b.y, b.scaleX, b.scaleY);
    }
    return *Json::parse(text + "]}}");
}

const std::vector<Body> kStage = {
    {"wall", 15, 550, 0.3, 11}, {"wall", 705, 550, 0.3, 11}, {"wall", 470, 640, 4.6, 0.3},
    {"pin", 230, 640, 2, 1},    {"item", 520, 720},          {"spy", 120, 100},
    {"spy", 600, 100},          {"item", 590, 820},          {"wall", 400, 960, 0.3, 2},
    {"pin", 560, 850, 4, 1},
};

std::vector<Body> mirrored(std::vector<Body> bodies) {
    for (Body& body : bodies)
        body.x = 720 - body.x;
    return bodies;
}

TEST(LikenessTest, FindsALayoutRepeatedStraightMirroredOrReskinnedButNotARearrangedOne) {
    std::vector<Body> moved = kStage;
    moved[3].y += 200; // the pin and the shelf's heap elsewhere: another puzzle
    moved[4].x -= 300;
    std::vector<Body> dressed = kStage; // scenery on the walls and floor changes nothing of the puzzle
    dressed.insert(dressed.end(), {{"deco", 200, 800}, {"deco", 520, 300}, {"deco", 360, 40}, {"deco", 100, 40}});
    std::vector<Body> nudged = kStage;
    nudged[0].x += 10; // within a grid cell: the same layout
    struct Case {
        const char* what;
        std::vector<Body> bodies;
        std::string repeats;
    };
    const std::vector<Case> cases = {
        {"the same bodies", kStage, "it lays out default 1 again"},
        {"mirrored", mirrored(kStage), "it lays out default 1 again, mirrored"},
        {"nudged", nudged, "it lays out default 1 again"},
        {"dressed in scenery", dressed, "it lays out default 1 again"},
        {"two bodies elsewhere", moved, ""},
        {"half the bodies", std::vector<Body>(kStage.begin(), kStage.begin() + 5), ""},
    };
    for (const Case& one : cases) {
        Likeness likeness;
        likeness.add("default", 1, rootOf(kStage));
        likeness.add("thema_02", 4, rootOf(one.bodies));
        EXPECT_EQ(likeness.repeats("thema_02", 4), one.repeats) << one.what;
        EXPECT_EQ(likeness.repeats("default", 1), "") << "the first of two keeps its place";
    }
}

} // namespace
} // namespace tw::stages
