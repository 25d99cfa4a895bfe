#pragma once

// Checks of boards that do not trust the solver: a plain breadth-first search and a replay of moves.

#include "minigames/blocks/Board.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace tw::Vel::Brambleslide {

/// The least number of moves by a plain breadth-first search over every slide, the key's escape counted as one.
inline int shortestByBreadthFirst(const Board& start) {
    std::unordered_map<std::string, int> seen{{start.GetBoardState(), 0}};
    std::deque<Board> queue{start.Copy()};
    while (!queue.empty()) {
        Board board = std::move(queue.front());
        queue.pop_front();
        const int distance = seen.at(board.GetBoardState());
        int room = 0;
        board.CanMoveBlock(0, +1, room);
        const Pos key = board.blocks[0].cellPositions.back();
        if (key.x + room == board.boardSize - 1)
            return distance + 1;
        for (int i = 0; i < static_cast<int>(board.blocks.size()); ++i)
            for (int dir : {-1, +1}) {
                int amount = 0;
                board.CanMoveBlock(i, dir, amount);
                for (int step = 1; step <= amount; ++step) {
                    Board next = board.Copy();
                    next.MoveBlock(i, dir, step);
                    if (seen.emplace(next.GetBoardState(), distance + 1).second)
                        queue.push_back(std::move(next));
                }
            }
    }
    return -1;
}

/// Plays a solution on a copy and checks that every move slides one block through free cells, and that it ends
/// with the key block at the exit.
inline void expectPlayable(const Board& start, const std::vector<Board::Move>& moves) {
    Board board = start.Copy();
    for (const Board::Move& move : moves) {
        const int index = board.FindBlock(move.blockId);
        ASSERT_GE(index, 0);
        const Board::Block& block = board.blocks[index];
        const Pos from = block.cellPositions.front();
        ASSERT_EQ(block.isVertical ? from.x : from.y, block.isVertical ? move.pos.x : move.pos.y)
            << "a block moves along its own axis";
        const int shift = block.isVertical ? move.pos.y - from.y : move.pos.x - from.x;
        int room = 0;
        board.CanMoveBlock(index, shift < 0 ? -1 : +1, room);
        ASSERT_LE(std::abs(shift), room) << "a block slides through free cells only";
        board.MoveBlockTo(index, move.pos.x, move.pos.y);
    }
    EXPECT_EQ(board.blocks[0].cellPositions.back().x, board.boardSize - 1);
}

} // namespace tw::Vel::Brambleslide
