// The sliding-block game's authoring tool: solves level texts and generates new levels.

#include "minigames/blocks/LevelDepths.h"
#include "minigames/blocks/LevelGenerator.h"
#include "minigames/blocks/LevelSolver.h"
#include "minigames/blocks/LevelText.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>

namespace {

using namespace tw::Vel::Brambleslide;

// Answers each level text as soon as it is read. The first text that cannot be parsed ends the run
// with 1, after the answers to earlier lines have gone out.
int solve(int maxMoves) {
    std::string line;
    // Blank lines are counted too, as `continue` still runs the increment, so the number in an
    // error message is the line's place in the input.
    for (int number = 1; std::getline(std::cin, line); ++number) {
        // A lone carriage return counts as blank. Past this test the line is not empty, which
        // `back` below needs.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (line.back() == '\r')
            line.pop_back();
        std::string error;
        const auto level = LevelText::Parse(line, error);
        if (!level) {
            fmt::print(stderr, "tarrowick-blocks: line {}: {}\n", number, error);
            return 1;
        }
        // The solver works on this copy, and the length is read from the moves it leaves there.
        // "none" also covers a level whose solution is longer than `maxMoves`, not just one
        // without a solution.
        Board board = level->ToBoard();
        if (LevelSolver::Solve(board, maxMoves))
            fmt::print("{}\n", board.movesMade.size());
        else
            fmt::print("none\n");
        // Sent out line by line, so a program that feeds levels through a pipe can wait for each
        // answer before it writes the next.
        std::fflush(stdout);
    }
    return 0;
}

// Both ends of the range of moves are inclusive. The range is binding only with `exact`; otherwise
// the first board found is accepted, whatever its length.
struct GenerateOptions {
    std::uint32_t seed = 1;
    int levels = 1;
    int minMoves = 8;
    int maxMoves = 12;
    int iterations = 2000;
    // Empty sends the levels to standard output, and then no file is checked or created.
    std::string out;
    std::string prefix = "level";
    bool exact = false;
    // Makes `refine` ignore the target and the range. Together with `exact`, the longest position
    // must still fall inside the range or the search is repeated.
    bool longest = false;
    /// Whether files already in the folder may be written over.
    bool overwrite = false;
};

/// Positions explored around a generated board, at most; 6 x 6 boards rarely reach a tenth of it.
constexpr std::size_t kMaxPositions = 4'000'000;

/// Slides the generated board along its own positions to one whose shortest solution is the target, or else the
/// longest within [least, most] (chosen by the random source among the positions of that length); with `longest`,
/// to the longest of all. Leaves the board as it is when no position qualifies.
Board refine(const Board& generated, int target, int least, int most, bool longest, std::mt19937& random) {
    const auto depths = LevelDepths::Explore(generated, kMaxPositions);
    if (!depths)
        return generated;
    // With a target of 10, a range of 8 to 12 and positions of lengths 7, 9 and 11, nothing has
    // length 10, so the count goes down from 12 and stops at 11: the longest in range, not the
    // nearest. If the longest of all is 5, the loop never runs and the next test keeps the
    // generated board.
    int wanted = longest ? depths->longest() : target;
    if (!longest && depths->countOfLength(wanted) == 0)
        for (wanted = std::min(most, depths->longest()); wanted >= least && depths->countOfLength(wanted) == 0;)
            --wanted;
    if (wanted < std::max(least, 1) && !longest)
        return generated;
    const std::size_t count = depths->countOfLength(wanted);
    // Also protects the draw below, where `count - 1` of an unsigned zero would wrap to a huge
    // number.
    if (count == 0)
        return generated;
    Board board = depths->boardOfLength(wanted, std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
    // Solving is more than a check: `generate` reads the level's length from `movesMade`. The
    // limit is the length the exploration gave, so a failure means that the two searches
    // contradict each other.
    if (!LevelSolver::Solve(board, wanted))
        throw std::logic_error("the solver disagrees with the exploration");
    return board;
}

/// Searches a level again when `--exact` is asked and its length falls outside the wanted range, this many times.
constexpr int kExactAttempts = 20;

// Makes the levels one by one: draw a target, search, refine if asked, then write. A failure
// midway returns 1 and leaves the levels already written in place.
int generate(const GenerateOptions& options) {
    if (options.minMoves < 2 || options.maxMoves < options.minMoves) {
        fmt::print(stderr, "tarrowick-blocks: the moves must be at least 2, and --max-moves at least --min-moves\n");
        return 1;
    }
    // Files count from 1 with at least three digits: index 0 gives "level_001.txt" and index 999
    // "level_1000.txt".
    const auto pathOf = [&](int index) {
        return std::filesystem::path(options.out) / fmt::format("{}_{:03}.txt", options.prefix, index + 1);
    };
    if (!options.out.empty()) {
        // Refused before any search, so that a run never ends with some levels replaced and others not.
        for (int index = 0; index < options.levels && !options.overwrite; ++index)
            if (std::filesystem::exists(pathOf(index))) {
                fmt::print(stderr, "tarrowick-blocks: {} already exists; give --overwrite to replace it\n",
                           pathOf(index).string());
                return 1;
            }
        // Makes missing parent folders as well, and does nothing if the folder is there.
        std::filesystem::create_directories(options.out);
    }
    // One source serves the whole run, so a level depends on the draws made for those before it.
    // The standard leaves the algorithm of `uniform_int_distribution` open, so the same seed may
    // give other levels with another standard library.
    std::mt19937 random(options.seed);
    for (int index = 0; index < options.levels; ++index) {
        // Drawn once a level and kept through all its attempts.
        const int target = std::uniform_int_distribution<int>(options.minMoves, options.maxMoves)(random);
        GenItem item{.minMoves = options.minMoves, .maxMoves = options.maxMoves, .filenamePrefix = options.prefix};
        Board best;
        // Has no condition of its own: it ends by the `break` on an accepted board or by the
        // return after the last attempt.
        for (int attempt = 1;; ++attempt) {
            LevelGenerator generator(item, random, target, options.iterations);
            generator.Run();
            best = generator.GetBestBoard();
            if (options.exact || options.longest)
                best = refine(best, target, options.minMoves, options.maxMoves, options.longest, random);
            const auto moves = static_cast<int>(best.movesMade.size());
            // Without `exact` the first attempt always passes. With it, a board that `refine`
            // handed back unchanged can still be too short or too long, which is what brings
            // another attempt.
            if (!options.exact || (moves >= options.minMoves && moves <= options.maxMoves))
                break;
            // Attempts count from 1 and the test follows the search, so exactly 20 searches are
            // made before giving up.
            if (attempt == kExactAttempts) {
                fmt::print(stderr, "tarrowick-blocks: no level of {} to {} moves found in {} attempts\n",
                           options.minMoves, options.maxMoves, kExactAttempts);
                return 1;
            }
        }
        // Seed 7 and the third level give "s7-3", which ties a text to the run that made it.
        const LevelText level = LevelText::FromBoard(best, fmt::format("s{}-{}", options.seed, index + 1));
        // Progress goes to standard error, so that standard output holds nothing but level texts
        // and can be piped on.
        fmt::print(stderr, "level {}/{}: {} moves of {} wanted\n", index + 1, options.levels,
                   level.movesToComplete.size(), target);
        if (options.out.empty()) {
            fmt::print("{}\n", level.Write());
            std::fflush(stdout);
            continue;
        }
        const auto path = pathOf(index);
        std::ofstream file(path);
        file << level.Write() << '\n';
        if (!file) {
            fmt::print(stderr, "tarrowick-blocks: cannot write {}\n", path.string());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Solves and generates the levels of the sliding-block game."};
    // Exactly one subcommand is demanded, which is why anything but `solve` can be taken as
    // `generate` at the end.
    app.require_subcommand(1);

    // The solver's limit, apart from `options.maxMoves`, though both are set by a flag called
    // `--max-moves`, each under its own subcommand.
    int maxMoves = 200;
    CLI::App* solveCommand = app.add_subcommand(
        "solve", "Reads level texts on standard input, one a line, and prints each one's least number of moves, or "
                 "none.");
    solveCommand->add_option("--max-moves", maxMoves, "Give up beyond this many moves")->check(CLI::NonNegativeNumber);

    GenerateOptions options;
    CLI::App* generateCommand =
        app.add_subcommand("generate", "Searches for 6 x 6 levels of a wanted length, from a seed.");
    generateCommand->add_option("--seed", options.seed, "The random seed");
    generateCommand->add_option("--levels", options.levels, "How many levels to make")->check(CLI::PositiveNumber);
    generateCommand->add_option("--min-moves", options.minMoves, "The least length wanted");
    generateCommand->add_option("--max-moves", options.maxMoves, "The greatest length wanted");
    generateCommand->add_option("--iterations", options.iterations, "Search steps for each level")
        ->check(CLI::PositiveNumber);
    generateCommand->add_option("--out", options.out, "A folder for one file a level; standard output if not given");
    generateCommand->add_option("--prefix", options.prefix, "The start of each file's name");
    generateCommand->add_flag(
        "--exact", options.exact,
        "Then slide the board to a position of a length in the wanted range, searching again if none");
    generateCommand->add_flag("--overwrite", options.overwrite, "Write over level files already in the folder");
    generateCommand->add_flag("--longest", options.longest,
                              "Then slide the board to the position with the longest shortest solution");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (solveCommand->parsed())
        return solve(maxMoves);
    return generate(options);
}
