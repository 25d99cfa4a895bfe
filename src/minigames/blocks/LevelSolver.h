#pragma once

#include "minigames/blocks/Board.h"
#include "minigames/common/Worker.h"

#include <functional>

namespace tw::Vel::Brambleslide {

/// Finds the shortest solution of a board within a move limit, by iterative deepening. One move slides one block by
/// any number of cells; a solution ends with the key block's escape. The search order is fixed, so the solution is
/// too: blocks in board order, each first towards -1, then +1, each by 1 cell first. Afterwards the board's
/// `movesMade` holds the solution, or nothing.
class LevelSolver final : public minigame::Worker {
public:
    LevelSolver(Board& board, int maxNumberOfMoves);
    ~LevelSolver() override;

    /// Milliseconds that the search took; 0 when the pre-check refused the board.
    double solvedTime() const { return m_solvedTime; }

    /// A reachability pre-check: false when the key block's way out is blocked whatever moves; true means it may be
    /// solvable.
    static bool CheckSolvable(Board& board);
    /// Solves on the calling thread; the same as running the worker.
    static bool Solve(Board& board, int maxNumberOfMoves);

    /// Where time comes from, in milliseconds; the wall clock unless set.
    static std::function<double()>& clock();

protected:
    void Begin() override;
    void DoWork() override;

private:
    bool TrySolveBoard();

    Board& m_board;
    int m_maxNumberOfMoves;
    double m_startTime = 0;
    double m_solvedTime = 0;
};

} // namespace tw::Vel::Brambleslide
