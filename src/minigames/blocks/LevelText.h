#pragma once

#include "minigames/blocks/Board.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::Vel::Brambleslide {

/// A level as its text gives it: fields separated by ";", "timestamp;gridSize;N;(x;y;size;isVertical)*N;M;
/// (blockIndex;x;y)*M". Block 0 is the key block.
struct LevelText {
    struct Block {
        Pos pos;
        int size = 0;
        bool isVertical = false;
    };
    struct Move {
        int blockIndex = 0;
        Pos pos;
    };

    std::string timestamp;
    int gridSize = 0;
    std::vector<Block> blocks;
    std::vector<Move> movesToComplete;

    /// Reads a level text; on failure `error` says what is wrong in one line. Fields after the last move are ignored.
    /// Besides the form, it checks that every block lies on the board, no two overlap, and the key block is
    /// horizontal.
    static std::optional<LevelText> Parse(std::string_view text, std::string& error);
    std::string Write() const;

    /// The board of the level's start.
    Board ToBoard() const;
    /// The level of a board's position, with the board's solution as its moves.
    static LevelText FromBoard(const Board& board, std::string timestamp);
};

} // namespace tw::Vel::Brambleslide
