#pragma once

#include "minigames/blocks/Board.h"

#include <cstdint>
#include <functional>
#include <utility>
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

/// Positions seen by a search, each with a number: open addressing over one array, which the solver's deepening
/// probes millions of times a board.
class StateTable {
public:
    /// The entry of a position: its number, and whether it was just added with `value`.
    std::pair<int&, bool> tryEmplace(StateKey key, int value) {
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            grow();
        for (std::size_t at = mix(key) & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (!slot.used) {
                slot = {key, value, true};
                ++m_count;
                return {slot.value, true};
            }
            if (slot.key == key)
                return {slot.value, false};
        }
    }
    std::size_t size() const { return m_count; }

private:
    struct Slot {
        StateKey key = 0;
        int value = 0;
        bool used = false;
    };

    /// Spreads every bit of the key over the low bits that pick a slot.
    static std::size_t mix(StateKey key) {
        std::uint64_t x =
            static_cast<std::uint64_t>(key) ^ (static_cast<std::uint64_t>(key >> 64) * 0x9E3779B97F4A7C15ull);
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>(x ^ (x >> 31));
    }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
        m_mask = m_slots.size() - 1;
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.used)
                tryEmplace(slot.key, slot.value);
    }

    static constexpr std::size_t kFirstSlots = 1024;
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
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
