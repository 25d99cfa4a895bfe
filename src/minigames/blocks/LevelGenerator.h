#pragma once

#include "minigames/blocks/Board.h"
#include "minigames/common/Worker.h"

#include <map>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>

namespace tw::Vel::Brambleslide {

class LevelSolver;

/// One line of the authoring tool's list: how many levels to make, of which lengths, and where they go.
struct GenItem {
    bool isActive = true;
    int minMoves = 0;
    int maxMoves = 0;
    std::string subFolder;
    std::string filenamePrefix;
    int numLevels = 0;
};

/// Searches by simulated annealing for a 6 x 6 board whose shortest solution has `targetMoves` moves.
class LevelGenerator final : public minigame::Worker {
public:
    static constexpr int GridSize = 6;
    static constexpr int TargetBlockRow = 3;
    static constexpr int TargetBlockSize = 2;
    static constexpr int MinBlockSize = 2;
    static constexpr int MaxBlockSize = 3;
    /// The energy of a board without a solution.
    static constexpr float kUnsolvedEnergy = 100000000;

    LevelGenerator(GenItem genItem, std::mt19937& random, int targetMoves, int iterations);
    ~LevelGenerator() override;

    /// The best board so far: after the run, the result, with its solution in `movesMade`.
    Board GetBestBoard() const;
    int CurMoves() const;
    /// Also stops the solver that is running for it.
    void Stop() override;

    static Board CreateStartingBoard();
    /// The solver's move limit for a target: 1.25 times it, rounded half to even.
    static int MoveLimit(int targetMoves);
    /// Free on-board cells from (x, y) on, stepping by (stepX, stepY).
    static int CountEmptyCells(const Board& board, int x, int y, int stepX, int stepY);

protected:
    void Begin() override;
    void DoWork() override;

private:
    void GenerateBoard();
    float GetEnergy(Board& board);
    Board MutateBoard(const Board& board);
    bool MoveRandomBlock(Board& board);
    bool AddRandomBlock(Board& board);
    int randomInt(int min, int max);

    GenItem m_genItem;
    std::mt19937& m_random;
    int m_targetMoves;
    int m_iterations;
    std::unordered_map<std::string, float> m_cachedBoardEnergies;

    mutable std::mutex m_lockObj;
    Board m_bestBoard;
    int m_curMoves = 0;
    LevelSolver* m_solver = nullptr;
};

} // namespace tw::Vel::Brambleslide
