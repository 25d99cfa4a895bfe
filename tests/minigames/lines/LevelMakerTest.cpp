/*
 * Checks the level text format, the rules a level must meet, the key that tells equal puzzles
 * apart from new ones, and the random level maker. Parse reports a fault through its error string,
 * while Check returns it, with an empty string for a valid level. The generator test ties these
 * together: it makes a level, checks it, writes it, parses the text again and compares the lines.
 */
#include "minigames/lines/LevelMaker.h"

#include <gtest/gtest.h>

#include <set>

namespace tw::WL::Wickerlace {
namespace {

TEST(LineLevelTest, ReadsAndChecksLevelFiles) {
    std::string error;
    const auto level = LineLevel::Parse(
        "L12\n{\"rows\":2,\"cols\":2,\"cells\":[[0,0],[0,0]],\"line_coords\":[[0,0,0,1,1,1,1,0]]}", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->id, "L12");
    // The flat list of numbers is read in pairs, row then column, so eight numbers become four
    // cells.
    EXPECT_EQ(level->lines[0], (std::vector<LineLevel::Cell>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));

    struct Case {
        const char* text;
        const char* error;
    };
    // Each text fails in one way, from the missing id line to a board rule. In the last two, a
    // three-cell line round the corner first leaves 1_0 bare and then runs over 0_1, which the
    // cells mark with 1.
    const Case cases[] = {
        {"{}", "the first line must hold the level id"},
        {"x\n{", "the level is not JSON: "},
        {"x\n{\"rows\":2,\"cols\":2,\"cells\":[[0,0],[0,0]],\"line_coords\":[[0,0,0,1]]}",
         "line 0 is shorter than 3 cells"},
        {"x\n{\"rows\":2,\"cols\":2,\"cells\":[[0,0],[0,0]],\"line_coords\":[[0,0,1,1,1,0]]}",
         "line 0 jumps from 0_0 to 1_1"},
        {"x\n{\"rows\":2,\"cols\":2,\"cells\":[[0,0],[0,0]],\"line_coords\":[[0,0,0,1,1,1]]}",
         "no line covers the cell 1_0"},
        {"x\n{\"rows\":2,\"cols\":2,\"cells\":[[0,1],[0,0]],\"line_coords\":[[0,0,0,1,1,1]]}",
         "line 0 crosses the unplayable cell 0_1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LineLevel::Parse(c.text, error)) << c.text;
        // Only the start of the message is compared, so the JSON case can carry the parser's own
        // detail after the colon.
        EXPECT_EQ(error.substr(0, std::string_view(c.error).size()), c.error) << c.text;
    }
}

TEST(LineLevelTest, TurnsAndMirrorsOfOneLevelShareAKey) {
    LineLevel level{.id = "a", .rows = 3, .cols = 3, .cells = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}}};
    level.lines = {{{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 0}}};
    // The step from 1_2 to 2_1 is diagonal, and a line may move just to a cell beside, above or
    // below the last.
    ASSERT_EQ(level.Check(), "line 1 jumps from 1_2 to 2_1");
    // Now the lines hold 3 and 5 cells, which covers the 8 playable cells of the board.
    level.lines[1] = {{1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}};
    ASSERT_EQ(level.Check(), "");
    LineLevel turned = level;
    // A quarter turn: (r, c) goes to (c, 2 - r).
    auto turn = [](LineLevel::Cell cell) { return LineLevel::Cell{cell.second, 2 - cell.first}; };
    turned.cells = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The unplayable cell 2_2 moves to 2_0, and the lines are turned by the same rule
            // below, so the board and its lines stay in step.
            const auto to = turn({r, c});
            turned.cells[to.first][to.second] = level.cells[r][c];
        }
    for (auto& line : turned.lines)
        for (auto& cell : line)
            cell = turn(cell);
    EXPECT_EQ(turned.Check(), "");
    EXPECT_EQ(turned.CanonicalKey(), level.CanonicalKey());
    LineLevel other = level;
    other.lines[0] = {{0, 2}, {0, 1}, {0, 0}};
    EXPECT_EQ(other.CanonicalKey(), level.CanonicalKey()) << "a line read the other way is the same puzzle";
}

TEST(LineLevelTest, GeneratesSoundLevelsOfEveryShape) {
    // The fixed seed gives the same engine sequence in every run. The engine is shared by the
    // shapes, so a change to one shape also changes the levels made for those after it.
    std::mt19937 random(3);
    const LineLevelShape shapes[] = {{5, 5, 4, 6, 0, 0}, {7, 7, 6, 8, 2, 2}, {9, 9, 8, 12, 3, 4}, {6, 8, 5, 8, 0, 3}};
    for (const LineLevelShape& shape : shapes) {
        std::set<std::string> keys;
        for (int i = 0; i < 10; ++i) {
            auto level = MakeLineLevel(shape, random);
            ASSERT_TRUE(level) << shape.rows << "x" << shape.cols;
            level->id = "G" + std::to_string(i);
            EXPECT_EQ(level->Check(), "");
            const int lines = static_cast<int>(level->lines.size());
            EXPECT_GE(lines, shape.minLines);
            EXPECT_LE(lines, shape.maxLines);
            std::string error;
            // The maker's result must survive a round trip through its own text form, with the
            // lines in the same order and direction.
            const auto reread = LineLevel::Parse(level->Write(), error);
            ASSERT_TRUE(reread) << error << "\n" << level->Write();
            EXPECT_EQ(reread->lines, level->lines);
            keys.insert(level->CanonicalKey());
        }
        // Of ten levels at least nine must have different keys, so a single repeat is tolerated.
        EXPECT_GT(keys.size(), 8u) << "random levels rarely repeat";
    }
}

} // namespace
} // namespace tw::WL::Wickerlace
