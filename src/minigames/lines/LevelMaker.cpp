/*
 * Makes line puzzles at random, writes and reads their text form, and checks that a puzzle is
 * sound. MakeLineLevel repeats tryOnce, which masks out some cells and then grows paths until each
 * playable cell belongs to one. Generated and parsed levels both end in Check, so they meet the
 * same rules. CanonicalKey gives equal text for puzzles that differ only by a symmetry of the
 * board. The random engine is passed by reference throughout, so each draw moves it on for the
 * next step.
 */
#include "minigames/lines/LevelMaker.h"

#include "engine/core/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <set>

namespace tw::WL::Wickerlace {
namespace {

constexpr std::array<std::pair<int, int>, 4> kSteps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
// Shared by the generator and Check: raising it also makes Parse refuse existing levels that hold
// shorter lines.
constexpr int kMinPath = 3;

bool adjacent(LineLevel::Cell a, LineLevel::Cell b) {
    return std::abs(a.first - b.first) + std::abs(a.second - b.second) == 1;
}

// Records who holds each cell during one attempt, row after row: with 5 columns, 2_3 sits at index
// 13. owner() does not check its arguments, so ask inside() first; 2_-1 would land on 1_4.
class Grid {
public:
    Grid(int rows, int cols) : m_rows(rows), m_cols(cols), m_owner(static_cast<std::size_t>(rows * cols), -1) {}

    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < m_rows && c < m_cols; }
    int& owner(int r, int c) { return m_owner[static_cast<std::size_t>(r * m_cols + c)]; }
    int owner(int r, int c) const { return m_owner[static_cast<std::size_t>(r * m_cols + c)]; }

    int freeNeighbours(int r, int c) const {
        int count = 0;
        for (auto [dr, dc] : kSteps)
            if (inside(r + dr, c + dc) && owner(r + dr, c + dc) == -1)
                ++count;
        return count;
    }

private:
    int m_rows, m_cols;
    std::vector<int> m_owner; ///< -1 free, -2 not playable, else the line.
};

/// The next cell for a path that ends at `end`: a free neighbour, those with the fewest free neighbours first, so
/// that no corner is left behind.
std::optional<LineLevel::Cell> nextCell(const Grid& grid, LineLevel::Cell end, std::mt19937& random) {
    std::vector<LineLevel::Cell> options;
    // One more than the four neighbours a cell can have, so the first candidate always replaces
    // it.
    int fewest = 5;
    for (auto [dr, dc] : kSteps) {
        const int r = end.first + dr, c = end.second + dc;
        if (!grid.inside(r, c) || grid.owner(r, c) != -1)
            continue;
        const int free = grid.freeNeighbours(r, c);
        // A lower count discards the candidates gathered so far and an equal one joins them. With
        // counts 2, 1, 1 the first is dropped and the draw is between the other two.
        if (free < fewest) {
            fewest = free;
            options.clear();
        }
        if (free == fewest)
            options.push_back({r, c});
    }
    if (options.empty())
        return std::nullopt;
    return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
}

std::vector<std::vector<int>> makeMask(const LineLevelShape& shape, std::mt19937& random) {
    std::vector<std::vector<int>> cells(static_cast<std::size_t>(shape.rows),
                                        std::vector<int>(static_cast<std::size_t>(shape.cols), LineLevel::kPlayable));
    // Only playable cells are changed, so blocks never overwrite the blanks placed before them.
    // The limit of 1000 tries ends the loop when the board has no room left; the mask then holds
    // fewer cells of that kind than asked.
    auto place = [&](int count, int kind) {
        for (int placed = 0, tries = 0; placed < count && tries < 1000; ++tries) {
            const int r = std::uniform_int_distribution<int>(0, shape.rows - 1)(random);
            const int c = std::uniform_int_distribution<int>(0, shape.cols - 1)(random);
            if (cells[r][c] != LineLevel::kPlayable)
                continue;
            cells[r][c] = kind;
            ++placed;
        }
    };
    place(shape.blanks, LineLevel::kBlank);
    place(shape.blocks, LineLevel::kBlock);
    return cells;
}

// One attempt. It gives up when a short path cannot be joined to a line, when the number of lines
// falls outside the shape's range, or when Check objects.
std::optional<LineLevel> tryOnce(const LineLevelShape& shape, std::mt19937& random) {
    LineLevel level;
    level.rows = shape.rows;
    level.cols = shape.cols;
    level.cells = makeMask(shape, random);
    Grid grid(shape.rows, shape.cols);
    int playable = 0;
    for (int r = 0; r < shape.rows; ++r)
        for (int c = 0; c < shape.cols; ++c) {
            if (level.cells[r][c] != LineLevel::kPlayable)
                grid.owner(r, c) = -2;
            else
                ++playable;
        }
    const int wantedLines = std::uniform_int_distribution<int>(shape.minLines, shape.maxLines)(random);
    // The count covered matches the cells taken by paths, so while it is below playable there is a
    // free cell and starts is not empty.
    for (int covered = 0; covered < playable;) {
        // Start where the fewest ways lead out, so that cells in corners begin a line rather than strand.
        std::vector<LineLevel::Cell> starts;
        int fewest = 5;
        for (int r = 0; r < shape.rows; ++r)
            for (int c = 0; c < shape.cols; ++c) {
                if (grid.owner(r, c) != -1)
                    continue;
                const int free = grid.freeNeighbours(r, c);
                if (free < fewest) {
                    fewest = free;
                    starts.clear();
                }
                if (free == fewest)
                    starts.push_back({r, c});
            }
        const auto start = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(random)];
        const int line = static_cast<int>(level.lines.size());
        // At least 1, so the division holds even after more lines than wanted. With 30 playable
        // cells, 10 covered, 5 lines wanted and 1 made, 4 remain, the share is 5 and the length is
        // drawn from 3 to 7.
        const int remainingLines = std::max(1, wantedLines - line);
        const int share = (playable - covered) / remainingLines;
        const int length =
            std::max(kMinPath, std::uniform_int_distribution<int>(share * 3 / 4, share * 5 / 4 + 1)(random));
        std::vector<LineLevel::Cell> path{start};
        grid.owner(start.first, start.second) = line;
        while (static_cast<int>(path.size()) < length) {
            auto next = nextCell(grid, path.back(), random);
            // At a dead end the path is turned round and grows from its other end; it stops short
            // only when both ends are stuck.
            if (!next) {
                std::ranges::reverse(path);
                next = nextCell(grid, path.back(), random);
                if (!next)
                    break;
            }
            path.push_back(*next);
            grid.owner(next->first, next->second) = line;
        }
        covered += static_cast<int>(path.size());
        if (static_cast<int>(path.size()) < kMinPath) {
            // Too short to stand alone: join it to a line that ends beside it.
            bool joined = false;
            for (std::size_t i = 0; i < level.lines.size() && !joined; ++i) {
                auto& other = level.lines[i];
                // Each failed turn reverses one of the two, path first, and after four both are
                // back in their old order for the next line. For 0_0, 0_1, 0_2 and the single cell
                // 1_0, the third turn matches and gives 0_2, 0_1, 0_0, 1_0.
                for (int turn = 0; turn < 4 && !joined; ++turn) {
                    if (adjacent(other.back(), path.front())) {
                        other.insert(other.end(), path.begin(), path.end());
                        // These cells carry the number of a line that will not be added, so they
                        // pass to line i.
                        for (const auto& [r, c] : path)
                            grid.owner(r, c) = static_cast<int>(i);
                        joined = true;
                    } else {
                        // Try the four ways the two can meet end to end.
                        std::ranges::reverse(turn % 2 == 0 ? path : other);
                    }
                }
            }
            if (!joined)
                return std::nullopt;
            continue;
        }
        level.lines.push_back(std::move(path));
    }
    // Dead ends and joins can move the count away from wantedLines, so it is measured again here.
    const int lines = static_cast<int>(level.lines.size());
    if (lines < shape.minLines || lines > shape.maxLines)
        return std::nullopt;
    if (!level.Check().empty())
        return std::nullopt;
    return level;
}

} // namespace

// The id must be set and hold no line feed, since Parse cuts at the first one and refuses an empty
// id; tryOnce sets none. The cells of each line are flattened: 0_0, 0_1, 1_1 becomes
// [0,0,0,1,1,1].
std::string LineLevel::Write() const {
    Json cellsJson = Json::array();
    for (const auto& row : cells) {
        Json rowJson = Json::array();
        for (int kind : row)
            rowJson.push(kind);
        cellsJson.push(std::move(rowJson));
    }
    Json linesJson = Json::array();
    for (const auto& line : lines) {
        Json flat = Json::array();
        for (const auto& [r, c] : line) {
            flat.push(r);
            flat.push(c);
        }
        linesJson.push(std::move(flat));
    }
    Json root = Json::object();
    root["rows"] = rows;
    root["cols"] = cols;
    root["cells"] = std::move(cellsJson);
    root["line_coords"] = std::move(linesJson);
    return id + "\n" + root.dump() + "\n";
}

std::optional<LineLevel> LineLevel::Parse(std::string_view text, std::string& error) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos || feed == 0) {
        error = "the first line must hold the level id";
        return std::nullopt;
    }
    std::string jsonError;
    const auto root = Json::parse(text.substr(feed + 1), &jsonError);
    if (!root || !root->isObject()) {
        error = root ? "the level is not a JSON object" : "the level is not JSON: " + jsonError;
        return std::nullopt;
    }
    LineLevel level;
    // A carriage return stays in this id. LevelDataWickerlace takes its own id through
    // ParseLevelId, which trims it.
    level.id = std::string(text.substr(0, feed));
    level.rows = static_cast<int>((*root)["rows"].asInt());
    level.cols = static_cast<int>((*root)["cols"].asInt());
    for (const Json& row : (*root)["cells"].items()) {
        level.cells.emplace_back();
        for (const Json& kind : row.items())
            level.cells.back().push_back(static_cast<int>(kind.asInt(-1)));
    }
    for (const Json& line : (*root)["line_coords"].items()) {
        if (line.size() % 2 != 0) {
            error = fmt::format("line {} has an odd number of coordinates", level.lines.size());
            return std::nullopt;
        }
        // The count is even by now, so i + 1 stays inside the array. The fallback of -1 lies off
        // the board, which makes Check refuse the line.
        level.lines.emplace_back();
        for (std::size_t i = 0; i < line.size(); i += 2)
            level.lines.back().push_back(
                {static_cast<int>(line[i].asInt(-1)), static_cast<int>(line[i + 1].asInt(-1))});
    }
    error = level.Check();
    if (!error.empty())
        return std::nullopt;
    return level;
}

// Returns an empty text for a sound level, else the first fault found. The size of the grid is
// proven first because the later steps index cells by row and column.
std::string LineLevel::Check() const {
    if (rows < 2 || cols < 2 || static_cast<int>(cells.size()) != rows)
        return fmt::format("the grid of {} x {} does not match its {} rows of cells", rows, cols, cells.size());
    for (const auto& row : cells) {
        if (static_cast<int>(row.size()) != cols)
            return fmt::format("a row of cells has {} cells, not {}", row.size(), cols);
        for (int kind : row)
            if (kind < kPlayable || kind > kBlank)
                return fmt::format("{} is not a kind of cell", kind);
    }
    if (lines.empty())
        return "the level has no line";
    std::vector<int> owner(static_cast<std::size_t>(rows * cols), -1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (line.size() < kMinPath)
            return fmt::format("line {} is shorter than {} cells", i, kMinPath);
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto [r, c] = line[k];
            if (r < 0 || c < 0 || r >= rows || c >= cols)
                return fmt::format("line {} leaves the board at {}_{}", i, r, c);
            if (cells[r][c] != kPlayable)
                return fmt::format("line {} crosses the unplayable cell {}_{}", i, r, c);
            // Holds the line that took the cell, or -1. A line that returns to its own cell is
            // caught too, and is then named twice in the message.
            int& at = owner[static_cast<std::size_t>(r * cols + c)];
            if (at >= 0)
                return fmt::format("lines {} and {} meet at {}_{}", at, i, r, c);
            at = static_cast<int>(i);
            if (k > 0 && !adjacent(line[k - 1], line[k]))
                return fmt::format("line {} jumps from {}_{} to {}_{}", i, line[k - 1].first, line[k - 1].second, r, c);
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (cells[r][c] == kPlayable && owner[static_cast<std::size_t>(r * cols + c)] < 0)
                return fmt::format("no line covers the cell {}_{}", r, c);
    return {};
}

std::string LineLevel::CanonicalKey() const {
    // The puzzle a player sees: the grid and the pairs of ends. Of its turns and mirrors, the least text stands for
    // all.
    std::string best;
    // The three bits are separate switches: 1 flips the rows, 2 flips the columns, 4 swaps rows
    // with columns. A board that is not square keeps to the four symmetries that leave its shape
    // as it is.
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        const bool transpose = symmetry & 4;
        if (transpose && rows != cols)
            continue;
        const int outRows = transpose ? cols : rows;
        const int outCols = transpose ? rows : cols;
        // The flips use the source size and come before the swap. On a 3 x 3 board symmetry 5
        // sends 0_0 to 0_2 and 0_1 to 1_2, a quarter turn.
        auto map = [&](Cell cell) {
            int r = cell.first, c = cell.second;
            if (symmetry & 1)
                r = rows - 1 - r;
            if (symmetry & 2)
                c = cols - 1 - c;
            return transpose ? Cell{c, r} : Cell{r, c};
        };
        std::vector<std::string> grid(static_cast<std::size_t>(outRows),
                                      std::string(static_cast<std::size_t>(outCols), '.'));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const Cell to = map({r, c});
                grid[to.first][to.second] = static_cast<char>('0' + cells[r][c]);
            }
        std::vector<std::pair<Cell, Cell>> ends;
        for (const auto& line : lines) {
            Cell a = map(line.front()), b = map(line.back());
            // Ordering each pair, then sorting the pairs, makes the key independent of a line's
            // direction and of the order of the lines.
            if (b < a)
                std::swap(a, b);
            ends.emplace_back(a, b);
        }
        std::ranges::sort(ends);
        // The form is 2x3/000/010;0,0-1,2 for two rows and one pair of ends. The paths between the
        // ends are left out, so two solutions of one puzzle share a key.
        std::string key = fmt::format("{}x{}", outRows, outCols);
        for (const auto& row : grid)
            key += "/" + row;
        for (const auto& [a, b] : ends)
            key += fmt::format(";{},{}-{},{}", a.first, a.second, b.first, b.second);
        if (best.empty() || key < best)
            best = key;
    }
    return best;
}

// Returns the first attempt that succeeds, and nothing when all fail or attempts is zero or less.
std::optional<LineLevel> MakeLineLevel(const LineLevelShape& shape, std::mt19937& random, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (auto level = tryOnce(shape, random))
            return level;
    return std::nullopt;
}

} // namespace tw::WL::Wickerlace
