/*
 * Checks the level files that ship with the game, read straight from the resource folder. One test
 * looks across all packs for repeated boards, the total count and rising solution lengths. The
 * other runs once per pack, plays each stored solution and compares its length with an exhaustive
 * search. Both build their boards through the same parser the other level texts use, and a file
 * that does not parse ends the test with its name.
 */
#include "minigames/blocks/BoardChecks.h"
#include "minigames/blocks/LevelText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tw::Vel::Brambleslide {
namespace {

namespace fs = std::filesystem;

/// The packs as the build ships them: pack folder, then its level files in name order.
std::map<std::string, std::vector<fs::path>> shippedPacks() {
    // The map keeps the packs in name order, which the check for rising lengths depends on.
    // Directory iteration promises no order, so the files are sorted as well.
    std::map<std::string, std::vector<fs::path>> packs;
    for (const auto& pack : fs::directory_iterator(fs::path(TARROWICK_RESOURCE_DIR) / "levels" / "blocks")) {
        auto& files = packs[pack.path().filename().string()];
        for (const auto& file : fs::directory_iterator(pack.path()))
            files.push_back(file.path());
        std::ranges::sort(files);
    }
    return packs;
}

std::string textOf(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

LevelText levelOf(const fs::path& file) {
    std::string error;
    auto level = LevelText::Parse(textOf(file), error);
    if (!level)
        throw std::runtime_error(file.string() + ": " + error);
    return *level;
}

int lengthOf(const fs::path& file) {
    return static_cast<int>(levelOf(file).movesToComplete.size());
}

TEST(ShippedBlockLevels, ThreeHundredDistinctBoardsInPacksOfRisingLength) {
    const auto packs = shippedPacks();
    std::map<std::string, std::string> boards; // board state -> the file that has it
    std::size_t levels = 0;
    int previousLongest = 0;
    for (const auto& [pack, files] : packs) {
        std::vector<int> lengths;
        for (const fs::path& file : files) {
            const Board start = levelOf(file).ToBoard();
            // When the state is already known, emplace changes nothing and returns the earlier
            // entry, so the message can name both files.
            const auto [at, added] = boards.emplace(start.GetBoardState(), file.filename().string() + " of " + pack);
            EXPECT_TRUE(added) << file << " has the same board as " << at->second;
            lengths.push_back(lengthOf(file));
            ++levels;
        }
        ASSERT_FALSE(lengths.empty()) << pack;
        // Only the longest level of each pack is compared, and an equal length passes; the order
        // inside a pack is not checked.
        EXPECT_GE(std::ranges::max(lengths), previousLongest) << pack << " is not ordered by length";
        previousLongest = std::ranges::max(lengths);
    }
    EXPECT_EQ(levels, 300u);
    EXPECT_GE(previousLongest, 25) << "the last pack holds long levels";
}

/// One pack a case, so that the slow search runs beside the others.
class ShippedBlockPack : public testing::TestWithParam<std::string> {};

TEST_P(ShippedBlockPack, EachSolutionPlaysAndIsTheShortest) {
    const auto packs = shippedPacks();
    for (const fs::path& file : packs.at(GetParam())) {
        SCOPED_TRACE(file.filename().string());
        const LevelText level = levelOf(file);
        ASSERT_FALSE(level.movesToComplete.empty());
        const Board start = level.ToBoard();
        // The file names blocks by index while the board's moves use block ids, so each index is
        // translated through the start board.
        std::vector<Board::Move> moves;
        for (const LevelText::Move& move : level.movesToComplete)
            moves.push_back({start.blocks.at(move.blockIndex).blockId, move.pos});
        expectPlayable(start, moves);
        EXPECT_EQ(shortestByBreadthFirst(start), static_cast<int>(moves.size()));
    }
}

std::vector<std::string> packNames() {
    std::vector<std::string> names;
    for (const auto& [pack, files] : shippedPacks())
        names.push_back(pack);
    return names;
}

// The pack folders are listed when the tests are registered, before one runs. The folder name
// becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedBlockPack, testing::ValuesIn(packNames()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace tw::Vel::Brambleslide
