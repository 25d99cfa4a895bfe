/*
 * Refuses boards whose exit is provably shut, then searches the rest depth-first with a limit that
 * grows by one each pass. The worker path (Begin(), then DoWork()) and the blocking Solve() share
 * CheckSolvable() and solveBoard(), and differ in that only the worker can be interrupted. The
 * search slides blocks on a packed copy, so the caller's board keeps its position and receives the
 * result in movesMade.
 */
#include "minigames/blocks/LevelSolver.h"

#include "minigames/blocks/PackedBoard.h"

#include <chrono>
#include <stdexcept>

namespace tw::Vel::Brambleslide {
namespace {

struct Search {
    PackedBoard board;
    const std::vector<std::string>& ids;
    const minigame::Worker* worker;
    // For each position, the most remaining depth it has been searched with. It is kept across
    // passes.
    StateTable visited;
    std::vector<Board::Move> moves;

    bool stopping() const { return worker && worker->Stopping(); }

    bool dfs(int lastMoved, int depth, int maxDepth) {
        if (stopping())
            return false;
        const int remaining = maxDepth - depth;
        auto [best, added] = visited.tryEmplace(board.key(), remaining);
        if (!added) {
            // A position that failed with 2 moves left is pointless to retry with 2 or fewer, but
            // the next pass may arrive with 3 and must search it again. The reference is written
            // before the recursion, because a growing table would invalidate it.
            if (best >= remaining)
                return false;
            best = remaining;
        }
        // The escape is not charged against maxDepth, so a solution can hold maxDepth + 1 moves. A
        // key block of 2 on a side of 6 ends at x = 4.
        if (board.keyEscapes()) {
            const PackedBoard::Block& key = board.block(0);
            moves.push_back({ids[0], {board.side() - key.size, key.line}});
            return true;
        }
        if (depth == maxDepth)
            return false;
        for (std::size_t i = 0; i < board.count(); ++i) {
            // Two slides of one block in a row equal a single longer or shorter one.
            if (static_cast<int>(i) == lastMoved)
                continue;
            for (int dir : {-1, +1}) {
                const int amount = board.room(i, dir);
                const int start = board.block(i).start;
                for (int step = 1; step <= amount; ++step) {
                    board.moveTo(i, start + dir * step);
                    moves.push_back({ids[i], board.position(i)});
                    const bool solved = dfs(static_cast<int>(i), depth + 1, maxDepth);
                    // Undone even on success; only the move list is kept then, already in playing
                    // order.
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
    // A packed key has 4 bits a block in 128 bits, which allows starts from 0 to 15 and 32 blocks.
    if (board.boardSize > kMaxPackedSide || board.blocks.size() > kMaxPackedBlocks)
        throw std::runtime_error("the board is too large to solve");
    std::vector<std::string> ids;
    for (const Board::Block& b : board.blocks)
        ids.push_back(b.blockId);
    Search search{PackedBoard(board), ids, worker, {}, {}};
    // With side 6 and a key block of 2 the limit is 4, so the fifth pass in a row without a new
    // position ends the search.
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
        // A crossing block not known to cover the cell might move away, so its cell counts as
        // reachable. Blocks of the same orientation take up room wherever they slide, so theirs do
        // not.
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
    // Returned by reference so that a caller can assign another time source.
    static std::function<double()> source = wallClockMilliseconds;
    return source;
}

LevelSolver::LevelSolver(Board& board, int maxNumberOfMoves) : m_board(board), m_maxNumberOfMoves(maxNumberOfMoves) {}

LevelSolver::~LevelSolver() {
    // The thread uses this object's members, so it must end before they are destroyed.
    Join();
}

bool LevelSolver::CheckSolvable(Board& board) {
    if (board.blocks.empty())
        return false;
    // A fresh number makes all earlier marks stale without clearing the cells.
    const int m = ++board.cellMarker;
    const Board::Block& key = board.blocks.front();
    const Pos keyEnd = key.cellPositions.back();
    // A fixed point: each pass marks the cells that a block covers wherever it slides, given what is known.
    for (bool changed = true; changed;) {
        changed = false;
        for (const Board::Block& block : board.blocks) {
            const int d = reach(board, block, block.cellPositions.back(), +1, m);
            const int e = reach(board, block, block.cellPositions.front(), -1, m);
            // Sliding d forwards and e backwards at most, the block covers offsets d to blockSize
            // - e - 1 in every position. Two vertical blocks of 3 in a column of 6 both have d = e
            // = 0, so all 6 cells are marked and the exit row is shut.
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
                // A new mark can shorten the reach of crossing blocks, so another pass is needed.
                // Marks are only added, so the loop ends.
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
    // Cleared before the check, so a refused board does not keep an old solution.
    m_board.movesMade.clear();
    if (!CheckSolvable(m_board))
        Stop();
}

void LevelSolver::DoWork() {
    if (!TrySolveBoard())
        m_board.movesMade.clear();
    // Set before Stop(), since LevelGenerator::GetEnergy() waits for the stop and then reads the
    // time.
    m_solvedTime = clock()() - m_startTime;
    Stop();
}

bool LevelSolver::TrySolveBoard() {
    return solveBoard(m_board, m_maxNumberOfMoves, this);
}

} // namespace tw::Vel::Brambleslide
