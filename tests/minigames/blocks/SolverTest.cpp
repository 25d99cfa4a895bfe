/*
 * Tests the solver, the level text parser and the level generator, and lets them check each other.
 * Boards are written as short level texts or filled at random, solved, and then compared with a
 * plain breadth-first search and replayed move by move. Solve leaves its answer in the board it is
 * given, so a test that needs the starting position again parses it anew or copies it beforehand.
 * The generator works on its own thread, and its result is read after the wait for that thread.
 */
#include "minigames/blocks/BoardChecks.h"
#include "minigames/blocks/LevelGenerator.h"
#include "minigames/blocks/LevelSolver.h"
#include "minigames/blocks/LevelText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>

namespace tw::Vel::Brambleslide {
namespace {

// A text that does not parse fails the test but still yields an empty board, so the caller runs
// on. Most texts here end in 0, meaning that they carry no solution of their own.
Board boardOf(std::string_view text) {
    std::string error;
    const auto level = LevelText::Parse(text, error);
    EXPECT_TRUE(level) << error;
    return level ? level->ToBoard() : Board{};
}

TEST(LevelSolverTest, SolvesKnownBoardsInTheirLeastMoves) {
    struct Case {
        const char* level;
        int moves;
    };
    // One slide counts as one move whatever its distance, so the lone key goes from x 0 to 4 in a
    // single move. In the third board the blocker covers rows 1 to 3 of column 4; of its places
    // only y 0, rows 0 to 2, frees row 3, which makes two moves with the key's own.
    const Case cases[] = {
        {"t;6;1;0;3;2;false;0", 1}, // the key alone
        // Once refused by a pre-check step that proved too strict.
        {"t;6;7;0;3;2;false;2;0;2;true;2;4;3;false;4;1;3;true;1;2;3;false;3;0;2;false;1;5;2;false;0", 9},
        {"t;6;2;0;3;2;false;4;1;3;true;0", 2}, // a vertical three in column 4 blocks the way but can slide off
    };
    for (const Case& c : cases) {
        Board board = boardOf(c.level);
        ASSERT_TRUE(LevelSolver::Solve(board, 60)) << c.level;
        EXPECT_EQ(static_cast<int>(board.movesMade.size()), c.moves) << c.level;
        EXPECT_EQ(board.movesMade.back().blockId, "0");
        EXPECT_EQ(board.movesMade.back().pos, (Pos{4, 3}));
        expectPlayable(boardOf(c.level), board.movesMade);
    }
}

// Block 1 covers rows 3 and 4. Here down means a smaller y: at y 2 it would still cover row 3, so
// y 1 is the first place that clears the key's way. Pinning this move guards the search order,
// since other solutions of three moves exist.
TEST(LevelSolverTest, TheFirstSolutionInSearchOrderIsKept) {
    // Both blocks can clear the way; block 1 comes first in the order, and moves down before up.
    Board board = boardOf("t;6;3;0;3;2;false;3;3;2;true;4;2;2;true;0");
    ASSERT_TRUE(LevelSolver::Solve(board, 10));
    ASSERT_EQ(board.movesMade.size(), 3u);
    EXPECT_EQ(board.movesMade[0].blockId, "1");
    EXPECT_EQ(board.movesMade[0].pos, (Pos{3, 1}));
}

TEST(LevelSolverTest, HopelessBoardsEndWithoutAMove) {
    // A vertical six right of the key can never leave its row: the pre-check refuses it.
    Board wall = boardOf("t;6;2;0;3;2;false;4;0;6;true;0");
    EXPECT_FALSE(LevelSolver::CheckSolvable(wall));
    EXPECT_FALSE(LevelSolver::Solve(wall, 100));
    EXPECT_TRUE(wall.movesMade.empty());

    // A horizontal block beside the key in its row slips past the pre-check; deepening stalls and gives up long
    // before the limit.
    Board stuck = boardOf("t;6;2;0;3;2;false;3;3;2;false;0");
    EXPECT_FALSE(LevelSolver::Solve(stuck, 1000000));
}

TEST(LevelSolverTest, AgreesWithBreadthFirstSearchOnRandomBoards) {
    // The fixed seed gives the same sixty boards on each run, so a failure can be repeated.
    std::mt19937 random(7);
    int solved = 0;
    for (int round = 0; round < 60; ++round) {
        Board board = LevelGenerator::CreateStartingBoard();
        for (int tries = 0; tries < 40; ++tries) {
            const bool vertical = random() % 2 == 0;
            const int size = 2 + static_cast<int>(random() % 2);
            const int x = static_cast<int>(random() % 6), y = static_cast<int>(random() % 6);
            // Another horizontal block in the key's row could never leave it, and one to the right
            // of the key would make the board hopeless.
            if (!vertical && y == LevelGenerator::TargetBlockRow)
                continue;
            try {
                // Random places often fall off the board or onto another block; AddBlock then
                // throws and the try is simply dropped.
                board.AddBlock(x, y, size, vertical);
            } catch (const std::exception&) {
            }
        }
        Board solvedBoard = board.Copy();
        // The limit of 40 must lie above the longest solution among these boards, because a miss
        // is taken to mean that the full search finds none either.
        const bool found = LevelSolver::Solve(solvedBoard, 40);
        const int expected = shortestByBreadthFirst(board);
        if (!found) {
            EXPECT_EQ(expected, -1) << board.Print("missed a solution:");
            continue;
        }
        ++solved;
        EXPECT_EQ(static_cast<int>(solvedBoard.movesMade.size()), expected) << board.Print("not the shortest:");
        expectPlayable(board, solvedBoard.movesMade);
    }
    // Without this the test could pass on boards that nearly all have no solution.
    EXPECT_GT(solved, 20);
}

TEST(LevelTextTest, RefusesMalformedLevelsInOneLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Field numbers in the messages count from 0: the first text has fields 0 to 5, so field 6 is
    // the missing one. In the third, columns 0 to 1 and 1 to 2 of row 3 share the cell [1,3].
    const Case cases[] = {
        {"t;6;1;0;3;2", "field 6 (block orientation) is missing"},
        {"t;6;1;0;x;2;false;0", "field 4 (block y) is not a whole number: \"x\""},
        {"t;6;2;0;3;2;false;1;3;2;false;0", "blocks 0 and 1 overlap at [1,3]"},
        {"t;6;1;5;3;2;false;0", "block 0 lies off the board"},
        {"t;6;1;0;0;2;true;0", "the key block (block 0) is vertical"},
        {"t;6;1;0;3;2;maybe;0", "field 6 (block orientation) is not true or false: \"maybe\""},
        {"t;6;1;0;3;2;false;1;4;4;3", "move 0 names block 4, which does not exist"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelText::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    const auto level = LevelText::Parse(" t ; 6 ; 1 ; 0 ; 3 ; 2 ; TRUE ;0;extra", error);
    ASSERT_FALSE(level) << "the key block cannot be vertical";
    // Writing the level back shows what reading tolerates: the capitalised flags come out in lower
    // case and the surplus last field is gone.
    const auto good = LevelText::Parse("stamp;6;2;0;3;2;False;4;1;3;True;1;1;4;4;trailing", error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->Write(), "stamp;6;2;0;3;2;false;4;1;3;true;1;1;4;4");
}

TEST(LevelGeneratorTest, LimitsStatesAndStartsFromTheKeyAlone) {
    EXPECT_EQ(LevelGenerator::MoveLimit(10), 12);
    EXPECT_EQ(LevelGenerator::MoveLimit(6), 8);
    EXPECT_EQ(LevelGenerator::MoveLimit(2), 2);

    // Both texts hold the same blocks in a different order. The state lists the cells row by row
    // with # for the key, and its letters follow position: the block at the top left is A although
    // the first text names it last, and the vertical three is B in rows 1 to 3.
    Board a = boardOf("t;6;3;0;3;2;false;4;1;3;true;0;0;2;false;0");
    Board b = boardOf("t;6;3;0;3;2;false;0;0;2;false;4;1;3;true;0");
    EXPECT_EQ(a.GetBoardState(), b.GetBoardState()) << "the state text ignores block order and ids";
    EXPECT_EQ(a.GetBoardState().substr(0, 12), "AA________B_");
    EXPECT_EQ(a.GetBoardState().substr(18, 6), "##__B_");
}

TEST(LevelGeneratorTest, FindsABoardOfTheWantedLength) {
    std::mt19937 random(11);
    LevelGenerator generator({}, random, 8, 3000);
    generator.StartWorker();
    generator.WaitUntilStopped();
    EXPECT_TRUE(generator.error().empty()) << generator.error();
    Board best = generator.GetBestBoard();
    ASSERT_EQ(generator.CurMoves(), 8);
    ASSERT_EQ(best.movesMade.size(), 8u);
    // The copy is solved again so that best keeps the generator's own moves, which are replayed at
    // the end.
    Board check = best.Copy();
    ASSERT_TRUE(LevelSolver::Solve(check, 20));
    EXPECT_EQ(check.movesMade.size(), 8u) << "what is left after playing off the surplus is still shortest";
    expectPlayable(best, best.movesMade);
}

TEST(LevelGeneratorTest, StoppingEndsTheRunAndKeepsTheBestBoard) {
    std::mt19937 random(5);
    LevelGenerator generator({}, random, 40, 1000000);
    generator.StartWorker();
    // Waits up to about ten seconds for the first progress, so that Stop meets a run already under
    // way. Progress below 1 afterwards shows that the run was cut short.
    for (int wait = 0; wait < 10000 && generator.Progress() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    generator.Stop();
    generator.WaitUntilStopped();
    EXPECT_LT(generator.Progress(), 1);
    EXPECT_GE(generator.GetBestBoard().blocks.size(), 1u);

    struct Counting : minigame::Worker {
        int begun = 0, steps = 0;
        void Begin() override { ++begun; }
        void DoWork() override { ++steps; }
    } early;
    early.Stop();
    // Run is called directly on this thread, so the plain counters need no lock.
    early.Run();
    EXPECT_EQ(early.begun, 1) << "a worker stopped before it starts only begins";
    EXPECT_EQ(early.steps, 0);
    EXPECT_TRUE(early.Stopped());
}

} // namespace
} // namespace tw::Vel::Brambleslide
