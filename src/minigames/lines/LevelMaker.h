#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw::WL::Wickerlace {

/// A line-game level as its file holds it: the id on the first line, then a JSON object with the grid and, per line,
/// its solution path from one end to the other.
struct LineLevel {
    /// Kinds of cell.
    static constexpr int kPlayable = 0;
    static constexpr int kBlock = 1;
    static constexpr int kBlank = 2;

    using Cell = std::pair<int, int>; ///< Row from the top, column from the left.

    std::string id;
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<int>> cells;
    std::vector<std::vector<Cell>> lines;

    std::string Write() const;
    /// Reads a level file and checks it as a puzzle: the paths are at least three cells long, step between
    /// neighbours, never meet, and cover exactly the playable cells. `error` says what is wrong in one line.
    static std::optional<LineLevel> Parse(std::string_view text, std::string& error);
    /// The same for a level already in memory; empty when it is sound.
    std::string Check() const;
    /// Equal for two levels that one turn or mirror of the board makes the same (the same cells and the same ends).
    std::string CanonicalKey() const;
};

/// What a generated level is to look like.
struct LineLevelShape {
    int rows = 5;
    int cols = 5;
    int minLines = 4;
    int maxLines = 6;
    /// Cells that hold the block picture, and cells that are not there at all.
    int blocks = 0;
    int blanks = 0;
};

/// Makes a random level of that shape: a partition of the playable cells into paths. Gives up after `attempts`
/// tries, which bounds its time.
std::optional<LineLevel> MakeLineLevel(const LineLevelShape& shape, std::mt19937& random, int attempts = 2000);

} // namespace tw::WL::Wickerlace
