/*
 * Maps every position reachable from a board and finds how few moves each needs to win. Explore
 * first searches forwards from the given board, numbering positions and noting their neighbours,
 * then searches back from the positions where the key block can leave. The queries afterwards pick
 * positions by length and rebuild them as boards.
 */
#include "minigames/blocks/LevelDepths.h"

#include "minigames/blocks/PackedBoard.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace tw::Vel::Brambleslide {

std::optional<LevelDepths> LevelDepths::Explore(const Board& board, std::size_t maxPositions) {
    if (board.blocks.empty() || board.boardSize > kMaxPackedSide || board.blocks.size() > kMaxPackedBlocks)
        return std::nullopt;
    PackedBoard packed(board);
    LevelDepths depths;
    depths.m_blocks = board.Copy();
    std::vector<StateKey>& keys = depths.m_keys;
    std::unordered_map<StateKey, std::uint32_t, StateHash> index;
    // The neighbours of each position, packed one list after another.
    std::vector<std::uint32_t> firstNeighbour{0};
    std::vector<std::uint32_t> neighbours;

    keys.push_back(packed.key());
    index.emplace(keys.front(), 0);
    // The key list doubles as the queue; it grows inside the loop, so it is walked by index.
    for (std::size_t at = 0; at < keys.size(); ++at) {
        packed.setKey(keys[at]);
        for (std::size_t i = 0; i < packed.count(); ++i) {
            const int start = packed.block(i).start;
            for (const int dir : {-1, +1}) {
                const int room = packed.room(i, dir);
                // Each stopping cell is its own neighbour, so a slide of any distance counts as
                // one move.
                for (int step = 1; step <= room; ++step) {
                    packed.moveTo(i, start + dir * step);
                    // A new key gets the number it will have after the push; a known key keeps its
                    // own.
                    const auto [found, added] = index.try_emplace(packed.key(), keys.size());
                    if (added) {
                        if (keys.size() == maxPositions)
                            return std::nullopt;
                        keys.push_back(packed.key());
                    }
                    neighbours.push_back(found->second);
                }
                // Put back so the other direction and the next block are measured from the same
                // position.
                packed.moveTo(i, start);
            }
        }
        // With 3 neighbours for position 0 and 2 for position 1 this holds 0, 3, 5; position 1
        // owns slots 3 and 4.
        firstNeighbour.push_back(static_cast<std::uint32_t>(neighbours.size()));
    }

    // Outwards from every position where the way out is already free: those take one move, the escape.
    std::vector<int>& length = depths.m_length;
    // 0 means not reached, and remains for positions with no way out.
    length.assign(keys.size(), 0);
    std::vector<std::uint32_t> queue;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        packed.setKey(keys[at]);
        if (packed.keyEscapes()) {
            length[at] = 1;
            queue.push_back(static_cast<std::uint32_t>(at));
        }
    }
    // Slides can be reversed, so the forward lists serve backwards too. First in, first out makes
    // the first length assigned the shortest.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t at = queue[head];
        for (std::uint32_t k = firstNeighbour[at]; k < firstNeighbour[at + 1]; ++k) {
            const std::uint32_t next = neighbours[k];
            if (length[next] == 0) {
                length[next] = length[at] + 1;
                queue.push_back(next);
            }
        }
    }
    depths.m_longest = length.empty() ? 0 : *std::max_element(length.begin(), length.end());
    return depths;
}

std::size_t LevelDepths::countOfLength(int moves) const {
    return static_cast<std::size_t>(std::count(m_length.begin(), m_length.end(), moves));
}

Board LevelDepths::boardOfLength(int moves, std::size_t which) const {
    // Only matches lower `which`, so 2 skips two of them and returns the third.
    for (std::size_t at = 0; at < m_length.size(); ++at)
        if (m_length[at] == moves && which-- == 0)
            return boardAt(at);
    throw std::out_of_range("no such position");
}

Board LevelDepths::boardAt(std::size_t position) const {
    PackedBoard packed(m_blocks);
    packed.setKey(m_keys[position]);
    Board board;
    board.Initialize(m_blocks.boardSize);
    // Adding in packed order preserves the block numbers.
    for (std::size_t i = 0; i < packed.count(); ++i) {
        const Pos at = packed.position(i);
        board.AddBlock(at.x, at.y, packed.block(i).size, packed.block(i).vertical);
    }
    return board;
}

} // namespace tw::Vel::Brambleslide
