/*
 * Keeps a square grid and a list of straight blocks in step, for building and rearranging a
 * sliding-block puzzle. Each placed block is recorded twice, as its id in the cells and as
 * positions in the block itself, and `place` and `clear` are the pair that writes both. Public
 * edits check everything first and write afterwards, so a refused edit throws with the board
 * unchanged. Blocks are addressed by list index or by id; ids outlive removals, indices may not.
 */
#include "minigames/blocks/Board.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace tw::Vel {

std::string Pos::ToString() const {
    return fmt::format("[{},{}]", x, y);
}

} // namespace tw::Vel

namespace tw::Vel::Brambleslide {

void Board::Initialize(int size) {
    // A repeated call is ignored even with another size, so a board cannot be resized or emptied
    // this way.
    if (isInitialized)
        return;
    isInitialized = true;
    boardSize = size;
    cells.assign(size, {});
    // Rows are the outer level, which is why cells are read as `cells[y][x]` and not the other way
    // round.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            cells[y].push_back({.cellPos = {x, y}});
}

bool Board::IsOnBoard(int x, int y) const {
    return x >= 0 && y >= 0 && x < boardSize && y < boardSize;
}

bool Board::IsCellEmpty(int x, int y) const {
    // The bounds test must come first, as it guards the indexing. A position off the board answers
    // false, and `CanMoveBlock` relies on that to stop at the edge.
    return IsOnBoard(x, y) && cells[y][x].blockId.empty();
}

void Board::AddBlock(int x, int y, int blockSize, bool isVertical) {
    // A block is straight, so testing its two ends covers the cells between. On a board of 6, a
    // horizontal block of 3 at x = 4 ends at 4 + 3 - 1 = 6 and is refused.
    const int endX = isVertical ? x : x + blockSize - 1;
    const int endY = isVertical ? y + blockSize - 1 : y;
    if (!IsOnBoard(x, y) || !IsOnBoard(endX, endY))
        throw std::runtime_error("Cannot add block, block wont fit on the board.");
    for (int i = 0; i < blockSize; ++i)
        if (!IsCellEmpty(isVertical ? x : x + i, isVertical ? y + i : y))
            throw std::runtime_error("Cannot add block, block already exists on the board.");
    // The counter only goes up, so an id is not given out again after its block is removed.
    Block block{.blockId = std::to_string(globalBlockId++), .blockSize = blockSize, .isVertical = isVertical};
    // Has to run before the block is moved into the list, because it also fills the block's
    // `cellPositions`.
    place(block, x, y);
    blocks.push_back(std::move(block));
}

void Board::RemoveBlock(int blockIndex) {
    checkIndex(blockIndex, "RemoveBlock");
    // The cells are freed first, while the block still holds its positions. Erasing then shifts
    // later blocks down one index, and removing block 0 makes the next one the key block.
    clear(blocks[blockIndex]);
    blocks.erase(blocks.begin() + blockIndex);
}

// Overwrites the cells without any test, so callers check them beforehand. Positions are stored
// from the lower-left end, which lets the move methods take `front()` and `back()` as the two
// ends.
void Board::place(Block& block, int x, int y) {
    block.cellPositions.clear();
    for (int i = 0; i < block.blockSize; ++i) {
        const Pos at{block.isVertical ? x : x + i, block.isVertical ? y + i : y};
        Cell& cell = cells[at.y][at.x];
        cell.blockId = block.blockId;
        cell.isBlockVertical = block.isVertical;
        block.cellPositions.push_back(at);
    }
}

void Board::clear(const Block& block) {
    for (const Pos& at : block.cellPositions)
        cells[at.y][at.x].blockId.clear();
}

void Board::checkIndex(int blockIndex, const char* what) const {
    if (blockIndex < 0 || blockIndex >= static_cast<int>(blocks.size()))
        throw std::out_of_range(fmt::format("{} | blockIndex ({}) out of bounds.", what, blockIndex));
}

// Only the landing cells are tested, not the path to them; ask `CanMoveBlock` when the block has
// to slide there. The move is not added to `movesMade`.
void Board::MoveBlockTo(int blockIndex, int x, int y) {
    checkIndex(blockIndex, "MoveBlock CellPos");
    Block& block = blocks[blockIndex];
    for (int i = 0; i < block.blockSize; ++i) {
        const int cx = block.isVertical ? x : x + i;
        const int cy = block.isVertical ? y + i : y;
        if (!IsOnBoard(cx, cy))
            throw std::runtime_error("MoveBlock CellPos | Cannot move block, block wont fit on the board.");
        const std::string& holder = cells[cy][cx].blockId;
        // The block's own cells count as free, since a short slide overlaps them: a block on x 1
        // to 3 moved to x = 2 lands on 2, 3 and 4, and already holds two of those.
        if (!holder.empty() && holder != block.blockId)
            throw std::runtime_error("MoveBlock CellPos | Cannot move block, block already exists.");
    }
    // The old cells must be freed before `place` replaces `cellPositions`; in the other order the
    // new cells would be wiped and the old ones left taken.
    clear(block);
    place(block, x, y);
}

void Board::MoveBlockTo(const std::string& blockId, int x, int y) {
    // An unknown id passes quietly, but a known one can still throw when its target is off the
    // board or taken.
    const int index = FindBlock(blockId);
    if (index >= 0)
        MoveBlockTo(index, x, y);
}

int Board::FindBlock(const std::string& blockId) const {
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].blockId == blockId)
            return static_cast<int>(i);
    return -1;
}

void Board::MoveBlock(int blockIndex, int dir, int amount) {
    checkIndex(blockIndex, "MoveBlock Direction");
    const Block& block = blocks[blockIndex];
    const Pos start = block.cellPositions.front();
    // A signed distance from the lower-left end: a horizontal block at (3,2) with `dir` -1 and
    // `amount` 2 is written again at (1,2).
    const int shift = dir * amount;
    MoveBlockTo(blockIndex, block.isVertical ? start.x : start.x + shift, block.isVertical ? start.y + shift : start.y);
}

bool Board::CanMoveBlock(int blockIndex, int dir, int& amount) const {
    checkIndex(blockIndex, "MoveBlock Direction");
    const Block& block = blocks[blockIndex];
    // Counting starts from the end that faces the movement, so the block's own cells are not met
    // on the way.
    const Pos lead = dir > 0 ? block.cellPositions.back() : block.cellPositions.front();
    amount = 0;
    // Ends without a limit of its own because the first taken or off-board cell stops it. With a
    // block on x 0 to 1 and another at x = 4, cells 2 and 3 are free and `amount` becomes 2.
    for (int step = 1;; ++step) {
        const int x = block.isVertical ? lead.x : lead.x + dir * step;
        const int y = block.isVertical ? lead.y + dir * step : lead.y;
        if (!IsCellEmpty(x, y))
            break;
        ++amount;
    }
    return amount > 0;
}

void Board::AddMove(const std::string& blockId, Pos pos) {
    movesMade.push_back({blockId, pos});
}

std::string Board::GetBoardState() const {
    std::string state(static_cast<std::size_t>(boardSize * boardSize), '_');
    std::map<std::string, char> letters;
    // Without blocks the key is an empty id, which matches no cell because free cells are skipped
    // before the comparison.
    const std::string& key = blocks.empty() ? std::string() : blocks.front().blockId;
    for (int y = 0; y < boardSize; ++y)
        for (int x = 0; x < boardSize; ++x) {
            const std::string& id = cells[y][x].blockId;
            if (id.empty())
                continue;
            char& mark = state[static_cast<std::size_t>(y * boardSize + x)];
            if (id == key) {
                mark = '#';
                continue;
            }
            // `emplace` keeps an existing entry, so a block's later cells reuse its letter. The
            // map's size before insertion picks a new one: the first other block gets 'A', the
            // second 'B'.
            auto [at, added] = letters.emplace(id, static_cast<char>('A' + letters.size()));
            mark = at->second;
        }
    return state;
}

Board Board::Copy() const {
    Board copy = *this;
    for (auto& row : copy.cells)
        for (Cell& cell : row)
            cell.vMarker = cell.hMarker = 0;
    return copy;
}

std::string Board::Print(const std::string& header) const {
    const std::string state = GetBoardState();
    std::string text = header;
    // The state string begins with the bottom row, so rows are taken from the end to put the top
    // one first.
    for (int y = boardSize - 1; y >= 0; --y)
        text += "\n" + state.substr(static_cast<std::size_t>(y * boardSize), static_cast<std::size_t>(boardSize));
    log::debug("{}", text);
    return text;
}

std::string Board::PrintMarkedCells() const {
    std::string text;
    for (int y = boardSize - 1; y >= 0; --y) {
        if (!text.empty())
            text += "\n";
        for (int x = 0; x < boardSize; ++x) {
            const Cell& cell = cells[y][x];
            // A cell shows as marked when either marker equals the current `cellMarker`; cells
            // stamped with another value print as '_'.
            text += cell.vMarker == cellMarker || cell.hMarker == cellMarker ? 'X' : '_';
        }
    }
    log::debug("{}", text);
    return text;
}

} // namespace tw::Vel::Brambleslide
