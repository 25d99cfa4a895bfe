/*
 * Loads the shipped catalogue through Resources and parses the level files its packs name,
 * checking that ids and shapes do not repeat and that the total is 300. The packs gathered on the
 * way feed a second stage, which plays through the star locks and expects all of them to open.
 */
#include "minigames/lines/LevelData.h"
#include "minigames/lines/LevelMaker.h"

#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include <set>

namespace tw::WL::Wickerlace {
namespace {

TEST(ShippedLevelsTest, EveryLevelIsASoundPuzzleOfItsOwnAndEveryPackCanBeOpened) {
    const auto catalogue = Resources::readJson("levels/lines/catalog.json");
    ASSERT_TRUE(catalogue);
    const auto bundles = ReadCatalogue(*catalogue);
    ASSERT_GE(bundles.size(), 2u);
    std::set<std::string> ids, shapes;
    int levels = 0, withBlocks = 0, withBlanks = 0;
    std::vector<const PackInfoWickerlace*> packs;
    for (const auto& bundle : bundles)
        for (const auto& pack : bundle->packInfos) {
            packs.push_back(pack.get());
            for (const std::string& file : pack->levelFiles) {
                SCOPED_TRACE(file);
                const auto text = Resources::read(file);
                ASSERT_TRUE(text);
                std::string error;
                const auto level = LineLevel::Parse(*text, error);
                ASSERT_TRUE(level) << error;
                EXPECT_TRUE(ids.insert(level->id).second) << "the id " << level->id << " is taken";
                EXPECT_TRUE(shapes.insert(level->CanonicalKey()).second) << "a turn or mirror of another level";
                EXPECT_GE(level->rows, 5);
                EXPECT_LE(level->rows, 9);
                bool block = false, blank = false;
                for (const auto& row : level->cells)
                    for (const int kind : row) {
                        block = block || kind == LineLevel::kBlock;
                        blank = blank || kind == LineLevel::kBlank;
                    }
                // Adding a bool adds 0 or 1, so these totals count levels that hold such a cell,
                // not the cells.
                withBlocks += block;
                withBlanks += blank;
                ++levels;
            }
        }
    EXPECT_EQ(levels, 300);
    EXPECT_GT(withBlocks, 0);
    EXPECT_GT(withBlanks, 0);

    // Each pack locked by stars opens with the stars of the packs that open before it: one star a level.
    std::set<const PackInfoWickerlace*> open;
    int stars = 0;
    // Repeats until a whole pass opens nothing, since a pack early in the list may need stars from
    // one behind it. If the free packs hold 20 levels, a lock of 20 stars gives way and its own
    // levels join the total.
    for (bool grew = true; grew;) {
        grew = false;
        for (const PackInfoWickerlace* pack : packs)
            if (!open.contains(pack) &&
                (pack->unlockType == PackUnlockType::None ||
                 (pack->unlockType == PackUnlockType::Stars && pack->unlockStarsAmount <= stars))) {
                open.insert(pack);
                stars += static_cast<int>(pack->levelFiles.size());
                grew = true;
            }
    }
    // A pack whose unlock type is neither None nor Stars is never opened above, so it would fail
    // here.
    EXPECT_EQ(open.size(), packs.size());
}

} // namespace
} // namespace tw::WL::Wickerlace
