#pragma once

#include "minigames/blocks/Board.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tw::Vel::Brambleslide {

/// Boards of up to this many cells a side and blocks are searched in packed form.
inline constexpr int kMaxPackedSide = 16;
inline constexpr int kMaxPackedBlocks = 32;

using StateKey = unsigned __int128;

struct StateHash {
    std::size_t operator()(StateKey key) const {
        const auto low = static_cast<std::uint64_t>(key);
        const auto high = static_cast<std::uint64_t>(key >> 64);
        return std::hash<std::uint64_t>{}(low * 0x9E3779B97F4A7C15ull ^ high);
    }
};

/// The board as the search sees it: each block's fixed line and its start along its axis, and one bit a cell.
/// Within one search a block set never changes, and blocks of one line cannot pass each other, so the starts alone
/// tell states apart exactly as the board's state text does.
class PackedBoard {
public:
    struct Block {
        int line;  ///< The row of a horizontal block, the column of a vertical one.
        int start; ///< Its first cell along its axis.
        int size;
        bool vertical;
    };

    explicit PackedBoard(const Board& board) : m_side(board.boardSize) {
        for (const Board::Block& b : board.blocks) {
            const Pos first = b.cellPositions.front();
            m_blocks.push_back(
                {b.isVertical ? first.x : first.y, b.isVertical ? first.y : first.x, b.blockSize, b.isVertical});
            fill(m_blocks.back(), true);
        }
    }

    int side() const { return m_side; }
    std::size_t count() const { return m_blocks.size(); }
    const Block& block(std::size_t i) const { return m_blocks[i]; }

    StateKey key() const {
        StateKey key = 0;
        for (const Block& b : m_blocks)
            key = (key << 4) | static_cast<unsigned>(b.start);
        return key;
    }

    /// Free cells directly beyond the block's leading end towards `dir`.
    int room(std::size_t i, int dir) const {
        const Block& b = m_blocks[i];
        int amount = 0;
        for (int at = dir > 0 ? b.start + b.size : b.start - 1; at >= 0 && at < m_side && !taken(b, at); at += dir)
            ++amount;
        return amount;
    }

    /// Puts every block where a key of this block set says.
    void setKey(StateKey key) {
        for (std::size_t i = m_blocks.size(); i-- > 0; key >>= 4) {
            fill(m_blocks[i], false);
            m_blocks[i].start = static_cast<int>(key & 15u);
        }
        for (const Block& b : m_blocks)
            fill(b, true);
    }

    void moveTo(std::size_t i, int start) {
        fill(m_blocks[i], false);
        m_blocks[i].start = start;
        fill(m_blocks[i], true);
    }

    /// Every cell right of the key block in its row is free.
    bool keyEscapes() const { return room(0, +1) == m_side - (m_blocks[0].start + m_blocks[0].size); }

    Pos position(std::size_t i) const {
        const Block& b = m_blocks[i];
        return b.vertical ? Pos{b.line, b.start} : Pos{b.start, b.line};
    }

private:
    bool taken(const Block& b, int at) const {
        return b.vertical ? (m_rows[at] >> b.line) & 1u : (m_rows[b.line] >> at) & 1u;
    }
    void fill(const Block& b, bool on) {
        for (int k = 0; k < b.size; ++k) {
            const int x = b.vertical ? b.line : b.start + k;
            const int y = b.vertical ? b.start + k : b.line;
            if (on)
                m_rows[y] |= static_cast<std::uint16_t>(1u << x);
            else
                m_rows[y] &= static_cast<std::uint16_t>(~(1u << x));
        }
    }

    int m_side;
    std::vector<Block> m_blocks;
    std::uint16_t m_rows[kMaxPackedSide] = {};
};

} // namespace tw::Vel::Brambleslide
