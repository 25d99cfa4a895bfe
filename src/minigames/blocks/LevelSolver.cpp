#include "minigames/blocks/LevelSolver.h"

#include <chrono>
#include <unordered_map>

namespace tw::Vel::Brambleslide {
namespace {

/// Boards of up to this many cells a side and blocks are searched in packed form.
constexpr int kMaxPackedSide = 16;
constexpr int kMaxPackedBlocks = 32;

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

struct Search {
    PackedBoard board;
    const std::vector<std::string>& ids;
    const minigame::Worker* worker;
    std::unordered_map<StateKey, int, StateHash> visited;
    std::vector<Board::Move> moves;

    bool stopping() const { return worker && worker->Stopping(); }

    bool dfs(int lastMoved, int depth, int maxDepth) {
        if (stopping())
            return false;
        const int remaining = maxDepth - depth;
        auto [at, added] = visited.try_emplace(board.key(), remaining);
        if (!added) {
            if (at->second >= remaining)
                return false;
            at->second = remaining;
        }
        if (board.keyEscapes()) {
            const PackedBoard::Block& key = board.block(0);
            moves.push_back({ids[0], {board.side() - key.size, key.line}});
            return true;
        }
        if (depth == maxDepth)
            return false;
        for (std::size_t i = 0; i < board.count(); ++i) {
            if (static_cast<int>(i) == lastMoved)
                continue;
            for (int dir : {-1, +1}) {
                const int amount = board.room(i, dir);
                const int start = board.block(i).start;
                for (int step = 1; step <= amount; ++step) {
                    board.moveTo(i, start + dir * step);
                    moves.push_back({ids[i], board.position(i)});
                    const bool solved = dfs(static_cast<int>(i), depth + 1, maxDepth);
                    board.moveTo(i, start);
                    if (solved)
                        return true;
                    moves.pop_back();
                }
            }
        }
        return false;
    }
};

bool solveBoard(Board& board, int maxNumberOfMoves, const minigame::Worker* worker) {
    if (maxNumberOfMoves < 0 || board.blocks.empty())
        return false;
    if (board.boardSize > kMaxPackedSide || board.blocks.size() > kMaxPackedBlocks)
        throw std::runtime_error("the board is too large to solve");
    std::vector<std::string> ids;
    for (const Board::Block& b : board.blocks)
        ids.push_back(b.blockId);
    Search search{PackedBoard(board), ids, worker, {}, {}};
    const int stallLimit = board.boardSize - board.blocks.front().blockSize;
    std::size_t lastVisited = 0;
    int stalls = 0;
    for (int maxDepth = 0; !search.stopping(); ++maxDepth) {
        if (maxDepth > maxNumberOfMoves)
            return false;
        if (search.dfs(-1, 0, maxDepth)) {
            board.movesMade = std::move(search.moves);
            return true;
        }
        stalls = search.visited.size() == lastVisited ? stalls + 1 : 0;
        lastVisited = search.visited.size();
        if (stalls > stallLimit)
            return false;
    }
    return false;
}

/// How many cells, walking from `from` by `step` along the block's axis, the block could still reach: free cells and
/// cells of the other orientation count; cells of its own orientation are passed over; the edge and a cell that the
/// other orientation is known to cover stop the walk.
int reach(const Board& board, const Board::Block& block, Pos from, int step, int marker) {
    int count = 0;
    for (Pos at = from;;) {
        at = block.isVertical ? Pos{at.x, at.y + step} : Pos{at.x + step, at.y};
        if (!board.IsOnBoard(at.x, at.y))
            break;
        const Board::Cell& cell = board.cells[at.y][at.x];
        if ((block.isVertical ? cell.hMarker : cell.vMarker) == marker)
            break;
        if (cell.blockId.empty() || cell.isBlockVertical != block.isVertical)
            ++count;
    }
    return count;
}

double wallClockMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace

std::function<double()>& LevelSolver::clock() {
    static std::function<double()> source = wallClockMilliseconds;
    return source;
}

LevelSolver::LevelSolver(Board& board, int maxNumberOfMoves) : m_board(board), m_maxNumberOfMoves(maxNumberOfMoves) {}

LevelSolver::~LevelSolver() {
    Join();
}

bool LevelSolver::CheckSolvable(Board& board) {
    if (board.blocks.empty())
        return false;
    const int m = ++board.cellMarker;
    const Board::Block& key = board.blocks.front();
    const Pos keyEnd = key.cellPositions.back();
    // A fixed point: each pass marks the cells that a block covers wherever it slides, given what is known.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Board::Block& block : board.blocks) {
            const int d = reach(board, block, block.cellPositions.back(), +1, m);
            const int e = reach(board, block, block.cellPositions.front(), -1, m);
            const int c = block.blockSize - d - e;
            if (c < 1)
                continue;
            const Pos first = block.cellPositions.front();
            for (int k = 0; k < c; ++k) {
                const int offset = d + k;
                const Pos at = block.isVertical ? Pos{first.x, first.y + offset} : Pos{first.x + offset, first.y};
                Board::Cell& cell = board.cells[at.y][at.x];
                int& marker = block.isVertical ? cell.vMarker : cell.hMarker;
                if (marker == m)
                    continue;
                marker = m;
                changed = true;
                if (at.y == keyEnd.y && at.x > keyEnd.x)
                    return false;
            }
        }
    }
    return true;
}

bool LevelSolver::Solve(Board& board, int maxNumberOfMoves) {
    board.movesMade.clear();
    if (!CheckSolvable(board))
        return false;
    if (!solveBoard(board, maxNumberOfMoves, nullptr)) {
        board.movesMade.clear();
        return false;
    }
    return true;
}

void LevelSolver::Begin() {
    m_startTime = clock()();
    m_board.movesMade.clear();
    if (!CheckSolvable(m_board))
        Stop();
}

void LevelSolver::DoWork() {
    if (!TrySolveBoard())
        m_board.movesMade.clear();
    m_solvedTime = clock()() - m_startTime;
    Stop();
}

bool LevelSolver::TrySolveBoard() {
    return solveBoard(m_board, m_maxNumberOfMoves, this);
}

} // namespace tw::Vel::Brambleslide
