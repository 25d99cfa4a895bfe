#include "Likeness.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tw::stages {
namespace {

struct Body {
    const char* folder;
    double x, y, scaleX = 1, scaleY = 1;
    const char* name = "x";
};

/// A packed root as the game reads it: a frame 720 wide, and bodies with their folder, name, place and scale where
/// the packed body array keeps them.
Json rootOf(const std::vector<Body>& bodies) {
    std::string text = R"({"fsize": {"x": 0, "y": 0, "w": 720, "h": 1100}, "map": {"bodys": [)";
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        text += fmt::format(R"({}[0, 0, 0, 0, 0, 0, 0, "{}", "{}", {}, {}, 0, {}, {}])", i ? "," : "", b.folder, b.name,
                            b.x, b.y, b.scaleX, b.scaleY);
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

TEST(LikenessTest, FindsALayoutRepeatedNearlyStraightMirroredOrReskinnedButNotAnotherRoom) {
    std::vector<Body> shifted = kStage; // the whole layout 20 px to the right
    for (Body& body : shifted)
        body.x += 20;
    std::vector<Body> jostled = kStage; // each body a little off its place, a shelf a little longer
    const double offsets[][2] = {{12, -8}, {-15, 10}, {20, 0}, {0, -20}, {-10, -10}, {14, 14}, {-20, 5}};
    for (std::size_t i = 0; i < jostled.size(); ++i) {
        jostled[i].x += offsets[i % std::size(offsets)][0];
        jostled[i].y += offsets[i % std::size(offsets)][1];
    }
    jostled[2].scaleX = 5.2;
    std::vector<Body> reskinned = mirrored(shifted); // other pictures of the same kinds, and scenery
    for (Body& body : reskinned)
        body.name = "other";
    reskinned.insert(reskinned.end(), {{"deco", 200, 800}, {"deco", 520, 300}, {"deco", 360, 40}, {"hint", 100, 40}});
    std::vector<Body> moved = kStage;
    moved[3].y += 200; // the pin and the shelf's heap elsewhere: another puzzle
    moved[4].x -= 300;
    std::vector<Body> otherRoom = kStage; // the same frame, its shelf higher and shorter and the low wall taller
    otherRoom[2] = {"wall", 520, 760, 3.4, 0.3};
    otherRoom[3].y = 760;
    otherRoom[8] = {"wall", 400, 900, 0.3, 3.5};
    struct Case {
        const char* what;
        std::vector<Body> bodies;
        std::string repeats;
    };
    const std::vector<Case> cases = {
        {"the same bodies", kStage, "it lays out default 1 again"},
        {"mirrored", mirrored(kStage), "it lays out default 1 again, mirrored"},
        {"shifted by 20 px", shifted, "it lays out default 1 again"},
        {"each body a little off", jostled, "it lays out default 1 again"},
        {"re-skinned, dressed and mirrored", reskinned, "it lays out default 1 again, mirrored"},
        {"two bodies elsewhere", moved, ""},
        {"another room in the same frame", otherRoom, ""},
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
