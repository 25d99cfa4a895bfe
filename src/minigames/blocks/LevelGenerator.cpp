/*
 * Starts from a board with the key block alone, then repeatedly changes a copy of the current
 * board, solves it and lets its energy decide whether it takes over. Each solve runs in a
 * LevelSolver worker while the generator's thread waits, and energies are remembered by board
 * state. The best board is kept apart from the current one, so a worse step taken to explore does
 * not lose it. m_lockObj guards m_bestBoard, m_curMoves and m_solver, which other threads reach
 * through GetBestBoard(), CurMoves() and Stop().
 */
#include "minigames/blocks/LevelGenerator.h"

#include "minigames/blocks/LevelSolver.h"

#include <cmath>
#include <limits>

namespace tw::Vel::Brambleslide {
namespace {

/// Free cells directly after (x, y), rightwards or upwards.
int freeRunAfter(const Board& board, int x, int y, bool vertical) {
    int run = 0;
    // There is no edge check here, so the loop relies on IsCellEmpty() being false beyond the
    // board.
    for (int step = 1; board.IsCellEmpty(vertical ? x : x + step, vertical ? y + step : y); ++step)
        ++run;
    return run;
}

} // namespace

LevelGenerator::LevelGenerator(GenItem genItem, std::mt19937& random, int targetMoves, int iterations)
    : m_genItem(std::move(genItem)), m_random(random), m_targetMoves(targetMoves), m_iterations(iterations) {}

LevelGenerator::~LevelGenerator() {
    // Joined here and not left to the base class, whose destructor runs after the members the
    // thread uses are gone.
    Join();
}

Board LevelGenerator::GetBestBoard() const {
    std::lock_guard lock(m_lockObj);
    return m_bestBoard;
}

int LevelGenerator::CurMoves() const {
    std::lock_guard lock(m_lockObj);
    return m_curMoves;
}

void LevelGenerator::Stop() {
    // The flag goes up before m_solver is read, while GetEnergy() sets m_solver before it reads
    // the flag. Whatever the timing, at least one side stops the solver.
    Worker::Stop();
    std::lock_guard lock(m_lockObj);
    if (m_solver)
        m_solver->Stop();
}

int LevelGenerator::randomInt(int min, int max) {
    // The range is half-open, so min must be below max. Adding or reordering draws changes the
    // boards that a given seed leads to.
    return std::uniform_int_distribution<int>(min, max - 1)(m_random);
}

Board LevelGenerator::CreateStartingBoard() {
    Board board;
    board.Initialize(GridSize);
    // Added first so that it becomes block 0.
    board.AddBlock(0, TargetBlockRow, TargetBlockSize, false);
    return board;
}

int LevelGenerator::MoveLimit(int targetMoves) {
    // For example 10 gives 12.5 and so 12, while 14 gives 17.5 and so 18.
    return static_cast<int>(std::nearbyint(targetMoves * 1.25)); // the default rounding mode: halves to even
}

int LevelGenerator::CountEmptyCells(const Board& board, int x, int y, int stepX, int stepY) {
    int count = 0;
    // Occupied cells are passed over, not stopped at. The two steps must not both be 0, or the
    // walk stays on one cell forever.
    for (; board.IsOnBoard(x, y); x += stepX, y += stepY)
        if (board.IsCellEmpty(x, y))
            ++count;
    return count;
}

void LevelGenerator::Begin() {
    // A stopped run can leave kUnsolvedEnergy here for a board whose solve was cut short, so
    // entries must not carry over.
    m_cachedBoardEnergies.clear();
}

void LevelGenerator::DoWork() {
    GenerateBoard();
    Worker::Stop();
}

float LevelGenerator::GetEnergy(Board& board) {
    LevelSolver solver(board, MoveLimit(m_targetMoves));
    {
        std::lock_guard lock(m_lockObj);
        m_solver = &solver;
    }
    if (Stopping())
        solver.Stop();
    solver.StartWorker();
    // Waits on the solver's own signal; a stop of the generator reaches the solver through Stop().
    solver.WaitUntilStopped();
    {
        std::lock_guard lock(m_lockObj);
        // Cleared under the lock before the local solver is destroyed, so that Stop() cannot reach
        // a dead object.
        m_solver = nullptr;
    }
    if (Stopping() || board.movesMade.empty())
        return kUnsolvedEnergy;
    const int moves = static_cast<int>(board.movesMade.size());
    // The energy falls towards twice the target, so boards are still drawn to longer solutions
    // near the target itself. With target 10, 8 moves give c = 12 and energy 144, and 10 moves
    // give 100. The time counts only when q is not 0: 1 move gives c = 19 and q = 20 / 20 = 1, but
    // 2 moves give q = 19 / 20 = 0.
    const int c = std::abs(2 * m_targetMoves - moves);
    const int q = (c + 1) / (2 * m_targetMoves);
    return static_cast<float>(c * c + (solver.solvedTime() / 100) * q);
}

Board LevelGenerator::MutateBoard(const Board& board) {
    Board copy = board.Copy();
    int op = randomInt(0, 4);
    // A failed operation hands over to one of the other three; operation 1 always ends the mutation.
    while (true) {
        bool done = false;
        switch (op) {
        case 0: done = MoveRandomBlock(copy); break;
        case 1:
            // Drawing from 1 spares the key block, so a removal needs a second block.
            if (copy.blocks.size() >= 2)
                copy.RemoveBlock(randomInt(1, static_cast<int>(copy.blocks.size())));
            AddRandomBlock(copy);
            return copy;
        case 2:
            if (copy.blocks.size() >= 2) {
                copy.RemoveBlock(randomInt(1, static_cast<int>(copy.blocks.size())));
                done = true;
            }
            break;
        default: done = AddRandomBlock(copy); break;
        }
        if (done)
            return copy;
        // Adding 1 to 3 modulo 4 cannot pick the same operation again: 2 + 3 gives 1.
        op = (op + randomInt(1, 4)) % 4;
    }
}

bool LevelGenerator::MoveRandomBlock(Board& board) {
    const int count = static_cast<int>(board.blocks.size());
    if (count == 0)
        return false;
    // Starting at a random block and going round tries each block once before giving up.
    const int first = randomInt(0, count);
    for (int k = 0; k < count; ++k) {
        const int index = (first + k) % count;
        const int dir = randomInt(0, 2) == 0 ? -1 : +1;
        for (int direction : {dir, -dir}) {
            int amount = 0;
            if (!board.CanMoveBlock(index, direction, amount))
                continue;
            if (index != 0) {
                board.MoveBlock(index, direction, randomInt(1, amount + 1));
            } else {
                // The key block moves by a single cell whatever the room: from column 0 to the
                // right, otherwise back to the left. Having started in column 0, it stays within
                // columns 0 and 1.
                const int column = board.blocks[0].cellPositions.front().x;
                if (column == 0 && direction > 0)
                    board.MoveBlock(0, +1, 1);
                else if (column != 0 && direction < 0)
                    board.MoveBlock(0, -1, 1);
            }
            return true;
        }
    }
    return false;
}

bool LevelGenerator::AddRandomBlock(Board& board) {
    const int n = board.boardSize;
    const int keyRow = board.blocks.empty() ? -1 : board.blocks[0].cellPositions.front().y;
    const int startX = randomInt(0, n);
    const int startY = randomInt(0, n);
    for (int k = 0; k < n * n; ++k) {
        // Visits every cell once from a random start, wrapping at the end: with n = 6, (4, 5) is
        // 34, followed by 35 and 0.
        const int flat = (startY * n + startX + k) % (n * n);
        const int x = flat % n;
        const int y = flat / n;
        if (!board.IsCellEmpty(x, y))
            continue;
        bool orientations[2];
        int tries = 0;
        // Blocks of one row cannot pass each other, so a horizontal block right of the key block
        // would shut it in for good.
        if (y == keyRow) {
            orientations[tries++] = true;
        } else {
            const bool firstVertical = randomInt(0, 2) == 1;
            orientations[tries++] = firstVertical;
            orientations[tries++] = !firstVertical;
        }
        for (int t = 0; t < tries; ++t) {
            const bool vertical = orientations[t];
            // The run includes (x, y) itself: 3 or more cells leave the size to chance, 2 fit only
            // the smallest block, and 1 passes on to the next orientation.
            const int r = 1 + freeRunAfter(board, x, y, vertical);
            if (r >= 3) {
                board.AddBlock(x, y, randomInt(MinBlockSize, MaxBlockSize + 1), vertical);
                return true;
            }
            if (r == 2) {
                board.AddBlock(x, y, MinBlockSize, vertical);
                return true;
            }
        }
    }
    return false;
}

void LevelGenerator::GenerateBoard() {
    Board current = CreateStartingBoard();
    float energy = GetEnergy(current);
    {
        std::lock_guard lock(m_lockObj);
        m_bestBoard = current.Copy();
        m_curMoves = static_cast<int>(m_bestBoard.movesMade.size());
    }
    for (int i = 1; i <= m_iterations && !Stopping(); ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(m_iterations);
        SetProgress(p);
        // Cools from nearly 20 to 0.1 over the run, passing 10.05 halfway.
        const float temperature = 20 - 19.9f * std::min(p, 1.0f);

        Board candidate = MutateBoard(current);
        const std::string state = candidate.GetBoardState();
        float candidateEnergy;
        if (auto cached = m_cachedBoardEnergies.find(state); cached != m_cachedBoardEnergies.end()) {
            candidateEnergy = cached->second;
        } else {
            candidateEnergy = GetEnergy(candidate);
            m_cachedBoardEnergies.emplace(state, candidateEnergy);
        }
        // After a stop the energy may come from an unfinished solve, so the candidate must not be
        // judged by it.
        if (Stopping())
            break;

        const int moves = static_cast<int>(candidate.movesMade.size());
        bool finished = false;
        {
            std::lock_guard lock(m_lockObj);
            // Checked before the acceptance test, so even a candidate that is then rejected can
            // become the best board.
            if (moves > static_cast<int>(m_bestBoard.movesMade.size())) {
                m_bestBoard = candidate.Copy();
                m_curMoves = moves;
                if (moves >= m_targetMoves) {
                    // Play the surplus moves off, so that exactly the target remains.
                    const int surplus = moves - m_targetMoves;
                    // With 17 moves and a target of 15, the first 2 are played on the board and
                    // then dropped from the list, so board and solution still match.
                    for (int k = 0; k < surplus; ++k) {
                        const Board::Move& move = m_bestBoard.movesMade[static_cast<std::size_t>(k)];
                        m_bestBoard.MoveBlockTo(move.blockId, move.pos.x, move.pos.y);
                    }
                    m_bestBoard.movesMade.erase(m_bestBoard.movesMade.begin(), m_bestBoard.movesMade.begin() + surplus);
                    m_curMoves = static_cast<int>(m_bestBoard.movesMade.size());
                    finished = true;
                }
            }
        }
        if (finished)
            break;

        const float r = static_cast<float>(randomInt(0, 10001)) / 10000.0f;
        // An equal or lower energy gives a >= 1 and is always taken. A rise of 10 at temperature
        // 10.05 gives about 0.37, so it passes in roughly 37 of 100 draws.
        const float a = std::exp(-(candidateEnergy - energy) / temperature);
        // Without this, a draw of r = 0 would accept even a hopeless candidate whose a has
        // underflowed to 0.
        const bool nearlyZero = std::abs(a) < std::max(1e-6f * a, 8 * std::numeric_limits<float>::min());
        if (a >= r && !nearlyZero) {
            current = std::move(candidate);
            energy = candidateEnergy;
        }
    }
}

} // namespace tw::Vel::Brambleslide
