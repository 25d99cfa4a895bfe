/*
 * Translates levels between their one-line text, the LevelText structure and a playable Board.
 * Parse() takes the fields strictly in order through a cursor, and each failed check throws, which
 * it turns into the error text at its end. Write() puts out the same order of fields. Block order
 * matters throughout, since moves name blocks by index and index 0 is the key block.
 */
#include "minigames/blocks/LevelText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace tw::Vel::Brambleslide {
namespace {

/// Largest board the game lays out.
constexpr int kMaxGridSize = 16;

std::string_view trim(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Splits the text once, then hands the fields out from first to last. The fields are views, so the
// text must outlive this object. Empty fields count: "a;b;" has three, and an empty text has one.
class Fields {
public:
    explicit Fields(std::string_view text) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find(';', start);
            // When no separator is left, end is npos and the rest of the text is taken.
            m_fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }

    std::string_view text(const char* what) {
        // Any count that promises more fields than the text has ends here. Numbering in the
        // messages starts at 0, the timestamp.
        if (m_next >= m_fields.size())
            throw std::runtime_error(fmt::format("field {} ({}) is missing", m_next, what));
        return m_fields[m_next++];
    }
    int integer(const char* what) {
        // Taken before text() moves the cursor on, so that the message names the right field.
        const std::size_t index = m_next;
        const std::string_view field = trim(text(what));
        int value = 0;
        const auto [end, failure] = std::from_chars(field.data(), field.data() + field.size(), value);
        // Both tests are needed: failure catches an empty field or a number too large for int, and
        // end catches trailing characters as in "3x".
        if (failure != std::errc{} || end != field.data() + field.size())
            throw std::runtime_error(fmt::format("field {} ({}) is not a whole number: \"{}\"", index, what, field));
        return value;
    }
    bool flag(const char* what) {
        const std::size_t index = m_next;
        std::string field(trim(text(what)));
        // Case is ignored, so " True " reads as true.
        std::ranges::transform(field, field.begin(), [](unsigned char c) { return std::tolower(c); });
        if (field == "true")
            return true;
        if (field == "false")
            return false;
        throw std::runtime_error(fmt::format("field {} ({}) is not true or false: \"{}\"", index, what, field));
    }

private:
    std::vector<std::string_view> m_fields;
    std::size_t m_next = 0;
};

} // namespace

std::optional<LevelText> LevelText::Parse(std::string_view text, std::string& error) {
    try {
        Fields fields(text);
        LevelText level;
        // Kept exactly as written, without trimming.
        level.timestamp = fields.text("timestamp");
        level.gridSize = fields.integer("grid size");
        // Checked before the size is squared below, which keeps the product at 256 at most.
        if (level.gridSize < 2 || level.gridSize > kMaxGridSize)
            throw std::runtime_error(
                fmt::format("the grid size {} is not between 2 and {}", level.gridSize, kMaxGridSize));
        const int blockCount = fields.integer("block count");
        // Each block covers at least one cell, so a board of side 6 holds 36 at most.
        if (blockCount < 1 || blockCount > level.gridSize * level.gridSize)
            throw std::runtime_error(fmt::format("{} blocks cannot lie on the board", blockCount));
        // The index of the block on each cell, row by row, or -1 if free. With side 6, (4, 3) is
        // entry 3 * 6 + 4 = 22.
        std::vector<int> owner(static_cast<std::size_t>(level.gridSize * level.gridSize), -1);
        for (int i = 0; i < blockCount; ++i) {
            Block block;
            block.pos.x = fields.integer("block x");
            block.pos.y = fields.integer("block y");
            block.size = fields.integer("block size");
            block.isVertical = fields.flag("block orientation");
            if (block.size < 1)
                throw std::runtime_error(fmt::format("block {} has size {}", i, block.size));
            for (int k = 0; k < block.size; ++k) {
                const int x = block.isVertical ? block.pos.x : block.pos.x + k;
                const int y = block.isVertical ? block.pos.y + k : block.pos.y;
                // The first round tests the start itself, and the loop leaves at the first cell
                // outside, so huge positions or sizes are refused before a sum can overflow. On
                // side 6, a horizontal block of 2 at x = 5 fails at k = 1.
                if (x < 0 || y < 0 || x >= level.gridSize || y >= level.gridSize)
                    throw std::runtime_error(fmt::format("block {} lies off the board", i));
                int& cell = owner[static_cast<std::size_t>(y * level.gridSize + x)];
                if (cell >= 0)
                    throw std::runtime_error(fmt::format("blocks {} and {} overlap at [{},{}]", cell, i, x, y));
                cell = i;
            }
            level.blocks.push_back(block);
        }
        // There is a front block, since a count below 1 was refused.
        if (level.blocks.front().isVertical)
            throw std::runtime_error("the key block (block 0) is vertical");
        const int moveCount = fields.integer("move count");
        // No upper bound is needed: a count that is too high runs out of fields in the loop.
        if (moveCount < 0)
            throw std::runtime_error(fmt::format("the move count {} is negative", moveCount));
        for (int j = 0; j < moveCount; ++j) {
            Move move;
            move.blockIndex = fields.integer("move block");
            move.pos.x = fields.integer("move x");
            move.pos.y = fields.integer("move y");
            // Only the index is checked against the level; the position is taken as read.
            if (move.blockIndex < 0 || move.blockIndex >= blockCount)
                throw std::runtime_error(
                    fmt::format("move {} names block {}, which does not exist", j, move.blockIndex));
            level.movesToComplete.push_back(move);
        }
        return level;
    } catch (const std::exception& failure) {
        // On success error is left untouched, so callers should go by the returned optional.
        error = failure.what();
        return std::nullopt;
    }
}

std::string LevelText::Write() const {
    // The counts come from the lists, so they match what follows. A key block of 2 at (0, 3) with
    // only its escape gives "T;6;1;0;3;2;false;1;0;4;3" for timestamp "T". The timestamp must not
    // contain ";", or every later field shifts when read back.
    std::string text = fmt::format("{};{};{}", timestamp, gridSize, blocks.size());
    for (const Block& b : blocks)
        text += fmt::format(";{};{};{};{}", b.pos.x, b.pos.y, b.size, b.isVertical ? "true" : "false");
    text += fmt::format(";{}", movesToComplete.size());
    for (const Move& m : movesToComplete)
        text += fmt::format(";{};{};{}", m.blockIndex, m.pos.x, m.pos.y);
    return text;
}

Board LevelText::ToBoard() const {
    Board board;
    board.Initialize(gridSize);
    // Adding in list order keeps the block indices. The moves are not carried over to the board.
    for (const Block& b : blocks)
        board.AddBlock(b.pos.x, b.pos.y, b.size, b.isVertical);
    return board;
}

LevelText LevelText::FromBoard(const Board& board, std::string timestamp) {
    LevelText level;
    level.timestamp = std::move(timestamp);
    level.gridSize = board.boardSize;
    // The first cell is the leftmost or lowest one, from which Parse() counts the size.
    for (const Board::Block& b : board.blocks)
        level.blocks.push_back({b.cellPositions.front(), b.blockSize, b.isVertical});
    // A board names the moved block by id, the text by index. The moves must start from the
    // board's present position, because that is the one written.
    for (const Board::Move& m : board.movesMade)
        level.movesToComplete.push_back({board.FindBlock(m.blockId), m.pos});
    return level;
}

} // namespace tw::Vel::Brambleslide
