/*
 * Loads line game levels on demand and turns a level in progress into JSON and back. The id needs
 * only the first line of the text, while the grid and solution paths go through LineLevel::Parse,
 * so an id can be had without parsing the board. Both parses run at most once and share one cached
 * text. Load checks a saved record for its shape alone; Fits then measures it against the level's
 * own solution and grid.
 */
#include "minigames/lines/LevelData.h"

#include "minigames/lines/LevelMaker.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

#include <set>

namespace tw::WL::Wickerlace {

// The underscore keeps 1_23 and 12_3 apart, which matters because std::hash for cells hashes this
// text.
std::string CellPosWickerlace::ToString() const {
    return fmt::format("{}_{}", row, col);
}

LevelDataWickerlace::LevelDataWickerlace(std::string levelFile, std::string packId, int levelIndex)
    : m_levelFile(std::move(levelFile)), m_packId(std::move(packId)), m_levelIndex(levelIndex) {}

std::unique_ptr<LevelDataWickerlace> LevelDataWickerlace::FromText(std::string text, std::string packId,
                                                                   int levelIndex) {
    auto level = std::make_unique<LevelDataWickerlace>(std::string(), std::move(packId), levelIndex);
    level->m_levelFileText = std::move(text);
    return level;
}

const std::string& LevelDataWickerlace::LevelFileText() {
    if (!m_levelFileText) {
        const auto text = Resources::read(m_levelFile);
        // A file that cannot be read is kept as empty text: no second read is tried, the id stays
        // empty and the board's parse fails.
        m_levelFileText = text.value_or(std::string());
    }
    return *m_levelFileText;
}

void LevelDataWickerlace::ParseLevelId() {
    if (m_isIdParsed)
        return;
    // Set before the work, so a text without an id is not searched again and Id() keeps returning
    // an empty string.
    m_isIdParsed = true;
    const std::string& text = LevelFileText();
    const std::size_t feed = text.find('\n');
    if (feed == std::string::npos || feed == 0)
        return;
    m_id = text.substr(0, feed);
    // A file saved with Windows line ends would otherwise never meet its saved record again.
    while (!m_id.empty() && (m_id.back() == '\r' || m_id.back() == ' ' || m_id.back() == '\t'))
        m_id.pop_back();
}

void LevelDataWickerlace::ParseLevelFile() {
    if (m_isFileParsed)
        return;
    m_isFileParsed = true;
    std::string error;
    const auto level = LineLevel::Parse(LevelFileText(), error);
    if (!level) {
        log::warning("[LevelData] {} cannot be played: {}", m_levelFile.empty() ? m_packId : m_levelFile, error);
        return;
    }
    // Reached only after a successful parse; otherwise the grid stays 0 x 0 with no cells and no
    // paths.
    m_rows = level->rows;
    m_cols = level->cols;
    m_cells = level->cells;
    for (const auto& line : level->lines) {
        std::vector<CellPosWickerlace> path;
        for (const auto& [row, col] : line)
            path.push_back({row, col});
        m_linePositions.push_back(std::move(path));
    }
    m_playable = true;
}

const std::string& LevelDataWickerlace::Id() {
    ParseLevelId();
    return m_id;
}

int LevelDataWickerlace::GridRows() {
    ParseLevelFile();
    return m_rows;
}

int LevelDataWickerlace::GridCols() {
    ParseLevelFile();
    return m_cols;
}

const std::vector<std::vector<int>>& LevelDataWickerlace::GridCells() {
    ParseLevelFile();
    return m_cells;
}

const LinePaths& LevelDataWickerlace::LinePositions() {
    ParseLevelFile();
    return m_linePositions;
}

bool LevelDataWickerlace::IsPlayable() {
    ParseLevelFile();
    return m_playable;
}

// Lines that are not set are written as an empty array, which Load reads back as not set. A line
// through 0_1 and 0_2 becomes [0,1,0,2].
Json LevelSaveDataWickerlace::Save() const {
    Json record = Json::object();
    Json lines = Json::array();
    if (placedLineSegments)
        for (const auto& line : *placedLineSegments) {
            Json flat = Json::array();
            for (const CellPosWickerlace& cell : line) {
                flat.push(cell.row);
                flat.push(cell.col);
            }
            lines.push(std::move(flat));
        }
    record["placed_line_segments"] = std::move(lines);
    record["num_moves"] = numMoves;
    Json hints = Json::array();
    for (const int hint : hintLineIndices)
        hints.push(hint);
    record["hints"] = std::move(hints);
    return record;
}

std::optional<LevelSaveDataWickerlace> LevelSaveDataWickerlace::Load(const Json& node) {
    if (!node.isObject())
        return std::nullopt;
    LevelSaveDataWickerlace record;
    if (const Json* lines = node.find("placed_line_segments"); lines && lines->isArray() && !lines->empty()) {
        LinePaths placed;
        for (const Json& flat : lines->items()) {
            // An odd count would leave a row without its column, so the whole record is refused.
            // An empty array passes here but not Fits, which wants two cells.
            if (!flat.isArray() || flat.size() % 2 != 0)
                return std::nullopt;
            std::vector<CellPosWickerlace> line;
            for (std::size_t i = 0; i + 1 < flat.size(); i += 2)
                line.push_back({static_cast<int>(flat[i].asInt()), static_cast<int>(flat[i + 1].asInt())});
            placed.push_back(std::move(line));
        }
        record.placedLineSegments = std::move(placed);
    }
    for (const Json& hint : node["hints"].items())
        record.hintLineIndices.push_back(static_cast<int>(hint.asInt()));
    record.numMoves = static_cast<int>(node["num_moves"].asInt());
    return record;
}

// The level is not const because its accessors may have to parse the file first. An unplayable
// level has no solution lines, so a record with a hint or a placed line is refused.
bool LevelSaveDataWickerlace::Fits(LevelDataWickerlace& level) const {
    const LinePaths& solution = level.LinePositions();
    for (const int hint : hintLineIndices)
        if (hint < 0 || hint >= static_cast<int>(solution.size()))
            return false;
    if (numMoves < 0)
        return false;
    if (!placedLineSegments)
        return true;
    const LinePaths& placed = *placedLineSegments;
    if (placed.size() != solution.size())
        return false;
    // Here ends holds both ends of each solution line, and used the inner cells met so far over
    // all placed lines.
    std::set<std::pair<int, int>> ends, used;
    for (const auto& line : solution) {
        ends.insert({line.front().row, line.front().col});
        ends.insert({line.back().row, line.back().col});
    }
    const auto adjacent = [](const CellPosWickerlace& a, const CellPosWickerlace& b) {
        return std::abs(a.row - b.row) + std::abs(a.col - b.col) == 1;
    };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& line = placed[i];
        const auto& path = solution[i];
        if (line.size() < 2)
            return false;
        // A line may run from either end, but its first and last entries must be the two ends of
        // the solution line with the same index.
        const bool forward = line.front() == path.front() && line.back() == path.back();
        const bool backward = line.front() == path.back() && line.back() == path.front();
        if (!forward && !backward)
            return false;
        // Only inner cells are walked, each against the one before it. The step to the far end is
        // not measured: 0_0, 0_1, 0_3 fits a line whose ends are 0_0 and 0_3.
        for (std::size_t k = 1; k + 1 < line.size(); ++k) {
            const CellPosWickerlace& cell = line[k];
            if (cell.row < 0 || cell.row >= level.GridRows() || cell.col < 0 || cell.col >= level.GridCols())
                return false;
            if (level.GridCells()[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)] !=
                LevelDataWickerlace::kPlayable)
                return false;
            // The insert reports false for a cell already there, so this refuses two lines that
            // cross as well as one line that crosses itself.
            if (ends.contains({cell.row, cell.col}) || !used.insert({cell.row, cell.col}).second)
                return false;
            if (!adjacent(cell, line[k - 1]))
                return false;
        }
    }
    return true;
}

minigame::EventDataTypes GameEventManagerWickerlace::GetEventDataTypes() const {
    return {
        {kBundleSelected, {typeid(BundleInfoWickerlace*)}},
        {kPackSelected, {typeid(PackInfoWickerlace*)}},
        {kActiveLevelCompleted, {typeid(int)}},
        {kLevelStarted, {}},
        {kStarsIncreased, {}},
    };
}

std::vector<std::unique_ptr<BundleInfoWickerlace>> ReadCatalogue(const Json& catalogue) {
    return minigame::ReadCatalogue<BundleInfoWickerlace, PackInfoWickerlace>(
        catalogue, "Wickerlace/PackRow", [](PackInfoWickerlace& pack, const Json& node) {
            const std::string unlock = node["unlock"].asString("none");
            // A word other than "stars" or "closed", even a misspelt one, ends up as None.
            pack.unlockType = unlock == "stars"    ? PackUnlockType::Stars
                              : unlock == "closed" ? PackUnlockType::Closed
                                                   : PackUnlockType::None;
            pack.unlockStarsAmount = static_cast<int>(node["stars"].asInt());
        });
}

} // namespace tw::WL::Wickerlace
