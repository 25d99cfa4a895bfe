#pragma once

#include "minigames/blocks/Board.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tw::Vel::Brambleslide {

/// Every position that a board's blocks can reach by sliding, each with the length of its shortest solution as the
/// solver counts it (the key block's escape included), or 0 when the key block can never leave from there. Moves
/// are reversible, so one exploration answers for every position of it at once: the authoring tool uses it to
/// choose a start of exactly the wanted length, or the longest one there is.
class LevelDepths {
public:
    /// Explores from the board's position; nullopt when more than `maxPositions` are reachable, or the board is empty
    /// or too large to pack.
    static std::optional<LevelDepths> Explore(const Board& board, std::size_t maxPositions);

    std::size_t positions() const { return m_length.size(); }
    /// The longest shortest solution; 0 when no position can be solved.
    int longest() const { return m_longest; }
    /// How many positions have a shortest solution of exactly `moves`.
    std::size_t countOfLength(int moves) const;
    /// The `which`-th position (in the order of exploration) whose shortest solution has `moves` moves; the key
    /// block stays block 0.
    Board boardOfLength(int moves, std::size_t which) const;

private:
    Board boardAt(std::size_t position) const;

    Board m_blocks;
    std::vector<unsigned __int128> m_keys;
    std::vector<int> m_length;
    int m_longest = 0;
};

} // namespace tw::Vel::Brambleslide
