// Times the sliding-block solver on the longest boards we know, of 44 and 49 moves and over twenty thousand positions.

#include "BlocksBench.h"

#include "engine/core/Time.h"
#include "minigames/blocks/LevelDepths.h"
#include "minigames/blocks/LevelSolver.h"
#include "minigames/blocks/LevelText.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tw {
namespace {

using namespace Vel::Brambleslide;

/// Found by sliding random block sets towards their longest positions; each is the longest of its own positions.
constexpr std::string_view kHardBoards[] = {
#include "HardBoards.inc"
};

/// A generous limit: the solver deepens one move at a time, so the limit only matters for hopeless boards.
constexpr int kMoveLimit = 200;
constexpr int kRuns = 3;

} // namespace

int benchBlocks() {
    std::vector<double> times;
    int most = 0;
    std::size_t largest = 0;
    for (const std::string_view text : kHardBoards) {
        std::string error;
        const auto level = LevelText::Parse(text, error);
        if (!level)
            throw std::runtime_error("a bench board does not read: " + error);
        if (const auto depths = LevelDepths::Explore(level->ToBoard(), 10'000'000))
            largest = std::max(largest, depths->positions());
        double best = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            Board board = level->ToBoard();
            // Processor time of this thread: the solver's work, whatever else the machine is doing.
            const double start = processorSeconds();
            if (!LevelSolver::Solve(board, kMoveLimit))
                throw std::runtime_error("a bench board has no solution");
            best = std::min(best, processorSeconds() - start);
            const auto moves = static_cast<int>(board.movesMade.size());
            most = std::max(most, moves);
        }
        times.push_back(best);
    }
    std::ranges::sort(times);
    fmt::print("blocks_boards {} boards\n", times.size());
    fmt::print("blocks_moves_most {} moves\n", most);
    fmt::print("blocks_positions_most {} positions\n", largest);
    // The hardest board is the one that takes longest; each time is the best of its runs.
    fmt::print("blocks_solve_ms {:.1f} ms\n", times.back() * 1000);
    fmt::print("blocks_solve_median_ms {:.1f} ms\n", times[times.size() / 2] * 1000);
    return 0;
}

} // namespace tw
