#include "stage/characters/FigureSheet.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// What the characters' code asks of the figures: every animation a state plays, the events that time a blow and a
// shot, the skins that map building and the costumes put on, and the item slots with their worn pictures.
struct FigureNeeds {
    const char* file;
    std::vector<const char*> animations;
    std::vector<const char*> skins;
    std::vector<const char*> wornItems;
};

const FigureNeeds kNeeds[] = {
    {"figures/spy.figure",
     {"idle", "idle2", "walk", "walk fast", "die", "die2", "attack", "shoot", "fire", "confused", "interaction",
      "happy", "happy1", "happy2", "happy3", "exclamation"},
     {"suit_001", "villain", "villain_kungfu"},
     {"gasmask", "bat", "gun", "Lsafetyboots", "Rsafetyboots"}},
    {"figures/girl.figure", {"idle", "idle2", "die", "die2", "happy", "happy3"}, {"female_001", "female_beach"}, {}},
};

TEST(FigureTest, FiguresHoldEveryAnimationSkinAndItemThatTheCharactersUse) {
    for (const FigureNeeds& needs : kNeeds) {
        const auto figure = SkeletonData::load(needs.file);
        ASSERT_TRUE(figure) << needs.file;
        for (const char* name : needs.animations)
            EXPECT_TRUE(figure->findAnimation(name)) << needs.file << " lacks the animation \"" << name << "\"";
        for (const char* name : needs.skins)
            EXPECT_TRUE(figure->findSkin(name)) << needs.file << " lacks the skin " << name;
        for (const char* slot : needs.wornItems) {
            const int index = figure->findSlot(slot);
            ASSERT_GE(index, 0) << needs.file << " lacks the slot " << slot;
            EXPECT_TRUE(figure->defaultSkin()->find(index, std::string(slot) + "_002"))
                << needs.file << ": nothing shows " << slot << " worn";
        }
    }
    const auto spy = SkeletonData::load("figures/spy.figure");
    ASSERT_TRUE(spy);
    EXPECT_TRUE(hasEvent(*spy->findAnimation("attack"), "hit")) << "the bat's blow";
    EXPECT_TRUE(hasEvent(*spy->findAnimation("shoot"), "shoot")) << "the bullet leaves";
    EXPECT_TRUE(hasEvent(*spy->findAnimation("fire"), "fire"));
}

/// A sheet of the figures in their poses, for the eye; with TARROWICK_SHOTS set it is written there as figures.png.
TEST(FigureTest, DrawsEveryFigureInItsPoses) {
    FigureSheet sheet;
    if (!sheet.ready())
        GTEST_SKIP() << sheet.error();

    struct Pose {
        const char* figure;
        const char* skin;
        const char* animation;
        float time;
        const char* item = nullptr;
    };
    const Pose rows[FigureSheet::kRows][FigureSheet::kColumns] = {
        {{"spy", "suit_001", "idle", 0.4f},
         {"spy", "suit_001", "walk fast", 0.1f},
         {"spy", "suit_001", "shoot", 0.2f, "gun"},
         {"spy", "suit_001", "attack", 0.3f, "bat"}},
        {{"spy", "suit_001", "happy", 0.4f, "gasmask"},
         {"spy", "suit_001", "exclamation", 0.3f, "Lsafetyboots"},
         {"spy", "suit_001", "die", 0.9f},
         {"spy", "suit_001", "die2", 1.5f}},
        {{"spy", "villain", "idle", 1.35f},
         {"spy", "villain", "walk fast", 0.35f},
         {"spy", "villain", "happy", 0.4f},
         {"spy", "suit_001", "idle2", 0.5f}},
        {{"girl", "female_001", "idle", 0.5f},
         {"girl", "female_001", "happy3", 0.3f},
         {"girl", "female_beach", "idle", 1.15f},
         {"girl", "female_beach", "die", 0.9f}},
    };
    const auto dress = [](SkeletonRenderer& view, const Pose& pose) {
        if (pose.item)
            view.setAttachment(pose.item, std::string(pose.item) + "_002");
        if (std::string_view(pose.item ? pose.item : "") == "Lsafetyboots")
            view.setAttachment("Rsafetyboots", "Rsafetyboots_002");
    };
    ASSERT_EQ(sheet.fill(rows, dress), "") << "lacks its animation";
    const Bitmap shot = sheet.draw("figures.png");
    // The hero's jacket, a hand's width above his feet in the first cell: the figure stands where it was put.
    const std::uint8_t* jacket = shot.at(90, 1280 - (640 + 320 + 70));
    EXPECT_GT(jacket[2], jacket[0] + 20) << "a blue suit";
}

} // namespace
} // namespace tw
