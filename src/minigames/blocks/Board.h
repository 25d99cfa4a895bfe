#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::Vel {

/// A cell of a board: x is the column from the left, y the row from the bottom.
struct Pos {
    int x = 0;
    int y = 0;
    Pos() = default;
    Pos(int ax, int ay) : x(ax), y(ay) {}
    bool IsEqual(const Pos& other) const { return x == other.x && y == other.y; }
    bool operator==(const Pos&) const = default;
    /// "[x,y]".
    std::string ToString() const;
};

} // namespace tw::Vel

namespace tw::Vel::Brambleslide {

/// The authoring model of a sliding-block board. Block 0 is the key block, which leaves by the right edge of its row.
class Board {
public:
    struct Cell {
        Pos cellPos;
        /// Empty when free.
        std::string blockId;
        /// The orientation of the block on it; left as it was when the cell is freed.
        bool isBlockVertical = false;
        int vMarker = 0;
        int hMarker = 0;
    };
    struct Block {
        std::string blockId;
        int blockSize = 0;
        bool isVertical = false;
        /// From the lower-left end along the axis.
        std::vector<Pos> cellPositions;
    };
    struct Move {
        std::string blockId;
        /// The block's lower-left end after the move.
        Pos pos;
    };

    int boardSize = 0;
    /// Rows from the bottom, each from the left.
    std::vector<std::vector<Cell>> cells;
    std::vector<Block> blocks;
    std::vector<Move> movesMade;
    bool isInitialized = false;
    int globalBlockId = 0;
    int cellMarker = 0;

    /// Only the first call counts.
    void Initialize(int size);
    /// Covers (x, y) and the next cells to the right, or upwards. Throws when it does not fit or a cell is taken.
    void AddBlock(int x, int y, int blockSize, bool isVertical);
    void RemoveBlock(int blockIndex);
    /// Writes the block again with its lower-left end at (x, y). Throws for a bad index or a taken cell.
    void MoveBlockTo(int blockIndex, int x, int y);
    /// The same by block id; an unknown id does nothing.
    void MoveBlockTo(const std::string& blockId, int x, int y);
    /// Slides it `amount` cells along its axis in direction `dir` (-1 or +1).
    void MoveBlock(int blockIndex, int dir, int amount);
    /// How many free cells lie directly beyond its leading end in direction `dir`; true when some do.
    bool CanMoveBlock(int blockIndex, int dir, int& amount) const;
    bool IsCellEmpty(int x, int y) const;
    bool IsOnBoard(int x, int y) const;
    void AddMove(const std::string& blockId, Pos pos);
    /// n x n characters, row 0 first: "_" free, "#" the key block, then "A", "B", ... by first appearance.
    std::string GetBoardState() const;
    /// A deep copy, its markers cleared.
    Board Copy() const;
    /// The grid from the top row down, after the header, written to the debug log and given back.
    std::string Print(const std::string& header) const;
    std::string PrintMarkedCells() const;

    int FindBlock(const std::string& blockId) const;

private:
    void checkIndex(int blockIndex, const char* what) const;
    void place(Block& block, int x, int y);
    void clear(const Block& block);
};

} // namespace tw::Vel::Brambleslide
