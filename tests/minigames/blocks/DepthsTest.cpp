/*
 * Checks the exploration of all positions reachable from a board against the solver, which finds
 * its answers independently. Boards are read from level text, explored up to a limit of positions,
 * and sampled by their distance from the exit. The remaining cases cover an empty board, a limit
 * that is too low and a board with no way out.
 */
#include "minigames/blocks/LevelDepths.h"
#include "minigames/blocks/LevelSolver.h"
#include "minigames/blocks/LevelText.h"

#include <gtest/gtest.h>

#include <random>

namespace tw::Vel::Brambleslide {
namespace {

// A text that fails to parse marks the test as failed and yields an empty board. It uses EXPECT
// because ASSERT cannot return from a function that has a result.
Board boardOf(std::string_view text) {
    std::string error;
    const auto level = LevelText::Parse(text, error);
    EXPECT_TRUE(level) << error;
    return level ? level->ToBoard() : Board{};
}

TEST(LevelDepthsTest, EveryPositionsLengthIsTheSolversShortest) {
    // A crowded board: its positions run from the free way out to ones that take many moves.
    const Board start = boardOf("t;6;7;0;3;2;false;2;0;2;true;2;4;3;false;4;1;3;true;1;2;3;false;3;0;2;false;1;5;2;"
                                "false;0");
    const auto depths = LevelDepths::Explore(start, 100000);
    ASSERT_TRUE(depths);
    EXPECT_GT(depths->positions(), 10u);
    ASSERT_GE(depths->longest(), 9) << "the start itself takes nine";
    // A fixed seed, so a failing sample comes up again on the next run.
    std::mt19937 random(3);
    for (int moves = 1; moves <= depths->longest(); ++moves) {
        const std::size_t count = depths->countOfLength(moves);
        ASSERT_GT(count, 0u) << "every length up to the longest is one move from a shorter one";
        for (int sample = 0; sample < 3; ++sample) {
            Board board =
                depths->boardOfLength(moves, std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
            ASSERT_EQ(board.blocks.size(), start.blocks.size());
            EXPECT_FALSE(board.blocks[0].isVertical);
            EXPECT_EQ(board.blocks[0].cellPositions[0].y, 3) << "the key block keeps its row";
            ASSERT_TRUE(LevelSolver::Solve(board, moves + 5)) << board.Print("unsolved:");
            // The solver's own count has to equal the length the exploration gave this position.
            EXPECT_EQ(static_cast<int>(board.movesMade.size()), moves) << board.Print("another length:");
        }
    }
    EXPECT_EQ(depths->countOfLength(depths->longest() + 1), 0u);
}

TEST(LevelDepthsTest, RefusesWhatItCannotExploreAndCountsHopelessPositionsAsZero) {
    EXPECT_FALSE(LevelDepths::Explore(Board{}, 100));
    // The upright block of three can stand at rows 0 to 3 while the key block rests, which is
    // already four positions against a limit of three.
    const Board roomy = boardOf("t;6;2;0;3;2;false;4;1;3;true;0");
    EXPECT_FALSE(LevelDepths::Explore(roomy, 3)) << "more positions than allowed";

    // Both blocks lie in row 3 and cannot leave it, so the key block never gets out and each
    // position counts under length 0.
    const auto stuck = LevelDepths::Explore(boardOf("t;6;2;0;3;2;false;3;3;2;false;0"), 100);
    ASSERT_TRUE(stuck);
    EXPECT_EQ(stuck->longest(), 0);
    EXPECT_EQ(stuck->countOfLength(0), stuck->positions());
}

} // namespace
} // namespace tw::Vel::Brambleslide
