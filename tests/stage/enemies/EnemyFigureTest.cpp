#include "stage/characters/FigureSheet.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// What the enemies' code asks of their figures: the states' animations, the blow's or the shot's event, the skins of
// the themes, and the gas mask of those that wear one.
TEST(EnemyFigureTest, EachEnemyFigureHoldsWhatItsKindPlays) {
    struct Needs {
        const char* file;
        std::vector<const char*> animations;
        const char* event;
        std::vector<const char*> skins;
        bool gasMask;
    };
    const std::vector<const char*> walker = {"idle", "walk", "walk fast", "exclamation", "attack", "die"};
    const Needs needs[] = {
        {"guard", walker, "attack", {"suit_001", "squid", "hell"}, false},
        {"robot", walker, "attack", {"suit_001", "squid", "hell"}, true},
        {"mummy", walker, "attack", {}, true},
        {"zombie", walker, "attack", {}, true},
        {"turret", {"idle", "fire", "die"}, "fire", {}, false},
    };
    for (const Needs& need : needs) {
        SCOPED_TRACE(need.file);
        const auto figure = SkeletonData::load(fmt::format("figures/{}.figure", need.file));
        ASSERT_TRUE(figure);
        for (const char* name : need.animations)
            EXPECT_TRUE(figure->findAnimation(name)) << "lacks the animation \"" << name << "\"";
        const std::string action = std::string_view(need.event) == "fire" ? "fire" : "attack";
        EXPECT_TRUE(hasEvent(*figure->findAnimation(action), need.event));
        for (const char* name : need.skins)
            EXPECT_TRUE(figure->findSkin(name)) << "lacks the skin " << name;
        if (need.gasMask) {
            const int slot = figure->findSlot("gasmask");
            ASSERT_GE(slot, 0);
            EXPECT_TRUE(figure->defaultSkin()->find(slot, "gasmask_002"));
        }
    }
    // The robot is the only walker whose second idle is its own.
    EXPECT_TRUE(SkeletonData::load("figures/guard.figure")->findAnimation("idle2"));
    EXPECT_TRUE(SkeletonData::load("figures/robot.figure")->findAnimation("idle2"));
}

/// A sheet of the enemies in their poses, for the eye; with TARROWICK_SHOTS set it is written there as enemies.png.
TEST(EnemyFigureTest, DrawsEveryEnemyInItsPoses) {
    FigureSheet sheet;
    if (!sheet.ready())
        GTEST_SKIP() << sheet.error();

    struct Pose {
        const char* figure;
        const char* skin;
        const char* animation;
        float time;
        bool gasMask = false;
    };
    const Pose rows[FigureSheet::kRows][FigureSheet::kColumns] = {
        {{"guard", "suit_001", "idle", 0.4f},
         {"guard", "suit_001", "walk", 0.1f},
         {"guard", "suit_001", "exclamation", 0.3f},
         {"guard", "suit_001", "attack", 0.3f}},
        {{"guard", "squid", "walk fast", 0.2f},
         {"guard", "hell", "idle2", 0.5f},
         {"guard", "suit_001", "die", 0.9f},
         {"robot", "suit_001", "idle", 0.2f, true}},
        {{"robot", "squid", "walk", 0.3f, true},
         {"robot", "hell", "attack", 0.32f, true},
         {"mummy", "suit_001", "walk", 0.3f, true},
         {"mummy", "suit_001", "attack", 0.3f, true}},
        {{"zombie", "suit_001", "walk", 0.3f, true},
         {"zombie", "suit_001", "exclamation", 0.3f, true},
         {"turret", "suit_001", "idle", 0.5f},
         {"turret", "suit_001", "fire", 0.2f}},
    };
    const auto dress = [](SkeletonRenderer& view, const Pose& pose) {
        if (pose.gasMask)
            view.setAttachment("gasmask", "gasmask_002");
    };
    ASSERT_EQ(sheet.fill(rows, dress), "") << "lacks its animation";
    const Bitmap shot = sheet.draw("enemies.png");
    // The guard's coat, a hand's width above his feet in the first cell: a red figure stands where it was put.
    const std::uint8_t* coat = shot.at(90, 1280 - (640 + 320 + 70));
    EXPECT_GT(coat[0], coat[2] + 40) << "a red coat";
}

} // namespace
} // namespace tw
