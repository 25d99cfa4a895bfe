/*
 * Plays, undoes, saves and reloads a small puzzle, then feeds damaged level texts to the parser. A
 * level comes from one text whose fields are split by semicolons, and a LevelSaveData is built on
 * that level. Each move is recorded with the position and the counters that stood before it, so
 * undoing can put all of them back. The saved record carries that same undo list, which is why a
 * reloaded state has to dump to the identical text.
 */
#include "minigames/blocks/LevelData.h"

#include <gtest/gtest.h>

namespace tw::Vel::Brambleslide {
namespace {

// After the stamp and the board size 6 come three blocks as x, y, length and vertical flag, then
// two moves as block, x and y. Block 1 stands in column 2 on rows 3 and 4, so it must go to (2,1)
// before the key, block 0, can run along row 3 to (4,3).
constexpr const char* kLevel = "t1;6;3;0;3;2;false;2;3;2;true;2;0;2;false;2;1;2;1;0;4;3";

TEST(BlocksLevelStateTest, MovesOfOneBlockInARowCountOnceAndUndoWalksBackToTheStart) {
    auto level = LevelData::FromText(kLevel, "p", 0);
    LevelSaveData state(*level);
    EXPECT_FALSE(state.MoveBlock(1, {2, 3})) << "where it stands already";
    ASSERT_TRUE(state.MoveBlock(1, {2, 4}));
    ASSERT_TRUE(state.MoveBlock(1, {2, 2}));
    ASSERT_TRUE(state.MoveBlock(1, {2, 1}));
    ASSERT_TRUE(state.MoveBlock(0, {1, 3}));
    EXPECT_EQ(state.movesMade, 2);
    // Undo takes back one recorded move at a time, but the count falls only where a run of one
    // block begins: 2 becomes 1, stays 1 twice, then reaches 0.
    const struct {
        int block;
        Pos pos;
        int moves;
    } steps[] = {{0, {0, 3}, 1}, {1, {2, 2}, 1}, {1, {2, 4}, 1}, {1, {2, 3}, 0}};
    for (const auto& step : steps) {
        int block = -1;
        Pos pos;
        ASSERT_TRUE(state.UndoMove(block, pos));
        EXPECT_EQ(block, step.block);
        EXPECT_EQ(pos, step.pos);
        EXPECT_EQ(state.movesMade, step.moves);
    }
    int block = 7;
    // The odd starting values show that a refused undo still overwrites both outputs.
    Pos pos{5, 5};
    EXPECT_FALSE(state.UndoMove(block, pos));
    EXPECT_EQ(block, -1);
    EXPECT_EQ(pos, (Pos{0, 0}));
    // After undoing to the start, moving block 1 counts again.
    ASSERT_TRUE(state.MoveBlock(1, {2, 4}));
    EXPECT_EQ(state.movesMade, 1);
}

TEST(BlocksLevelStateTest, ASavedStateReadsBackAsItWasAndFitsItsLevel) {
    auto level = LevelData::FromText(kLevel, "p", 0);
    LevelSaveData state(*level);
    state.MoveBlock(1, {2, 1});
    state.MoveBlock(0, {2, 3});
    state.hintUsed = true;
    state.nextHintMoveIndex = 2;
    const Json record = state.Save();
    EXPECT_EQ(record.dump(), R"({"timestamp":"t1","block_positions":[{"x":2,"y":3},{"x":2,"y":1},{"x":2,"y":0}],)"
                             R"("hint_used":true,"hint_index":2,"moves_made":2,"last_index":0,"undos":[)"
                             R"({"i":1,"x":2,"y":3,"moves_made":0,"last_index":-1},)"
                             R"({"i":0,"x":0,"y":3,"moves_made":1,"last_index":1}]})");
    const auto back = LevelSaveData::Load(record);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Save().dump(), record.dump());
    EXPECT_TRUE(back->Fits(*level));
    EXPECT_FALSE(LevelSaveData::Load(Json::parse(R"({"block_positions":[{"x":"a","y":1}]})").value()));
}

TEST(BlocksLevelDataTest, ADamagedTextCannotBePlayedAndSaysWhyInOneLine) {
    // The last two texts parse as moves but miss the exit: a key of length 2 at x 3 covers columns
    // 3 and 4 only, and the other text ends by moving block 1.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"t;6;2;0;3;2;false", "missing"},
        {"t;6;2;0;3;2;false;1;3;2;false;1;0;4;3", "overlap"},
        {"t;6;1;5;3;2;false;1;0;4;3", "board"},
        {"t;6;1;0;3;2;false;0", "no solution moves"},
        {"t;6;1;0;3;2;false;1;0;3;3", "does not end with the key block at the exit"},
        {"t;6;2;0;3;2;false;0;0;2;true;1;1;0;1", "does not end with the key block at the exit"},
    };
    for (const auto& c : cases) {
        auto level = LevelData::FromText(c.text, "p", 0);
        EXPECT_FALSE(level->IsPlayable()) << c.text;
        EXPECT_NE(level->ParseError().find(c.says), std::string::npos) << level->ParseError();
        EXPECT_EQ(level->ParseError().find('\n'), std::string::npos);
        EXPECT_TRUE(level->Blocks().empty());
    }
    EXPECT_TRUE(LevelData::FromText(kLevel, "p", 0)->IsPlayable());
    EXPECT_EQ(LevelData::FromText(kLevel, "pack07", 12)->Id(), "pack07_12");
}

} // namespace
} // namespace tw::Vel::Brambleslide
