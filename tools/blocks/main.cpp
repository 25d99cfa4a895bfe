// The sliding-block game's authoring tool: solves level texts and generates new levels.

#include "minigames/blocks/LevelGenerator.h"
#include "minigames/blocks/LevelSolver.h"
#include "minigames/blocks/LevelText.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

namespace {

using namespace tw::Vel::Brambleslide;

int solve(int maxMoves) {
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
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
        Board board = level->ToBoard();
        if (LevelSolver::Solve(board, maxMoves))
            fmt::print("{}\n", board.movesMade.size());
        else
            fmt::print("none\n");
        std::fflush(stdout);
    }
    return 0;
}

struct GenerateOptions {
    std::uint32_t seed = 1;
    int levels = 1;
    int minMoves = 8;
    int maxMoves = 12;
    int iterations = 2000;
    std::string out;
    std::string prefix = "level";
};

int generate(const GenerateOptions& options) {
    if (options.minMoves < 2 || options.maxMoves < options.minMoves) {
        fmt::print(stderr, "tarrowick-blocks: the moves must be at least 2, and --max-moves at least --min-moves\n");
        return 1;
    }
    if (!options.out.empty())
        std::filesystem::create_directories(options.out);
    std::mt19937 random(options.seed);
    for (int index = 0; index < options.levels; ++index) {
        const int target = std::uniform_int_distribution<int>(options.minMoves, options.maxMoves)(random);
        GenItem item{.minMoves = options.minMoves, .maxMoves = options.maxMoves, .filenamePrefix = options.prefix};
        LevelGenerator generator(item, random, target, options.iterations);
        generator.Run();
        const Board best = generator.GetBestBoard();
        const LevelText level = LevelText::FromBoard(best, fmt::format("s{}-{}", options.seed, index + 1));
        fmt::print(stderr, "level {}/{}: {} moves of {} wanted\n", index + 1, options.levels,
                   level.movesToComplete.size(), target);
        if (options.out.empty()) {
            fmt::print("{}\n", level.Write());
            std::fflush(stdout);
            continue;
        }
        const auto path = std::filesystem::path(options.out) / fmt::format("{}_{:03}.txt", options.prefix, index + 1);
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
    app.require_subcommand(1);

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

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (solveCommand->parsed())
        return solve(maxMoves);
    return generate(options);
}
