#pragma once

#include "minigames/common/Catalogue.h"
#include "minigames/common/EventManager.h"

#include "engine/core/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::WL::Wickerlace {

/// A grid position: row 0 is the top row, column 0 the left one.
struct CellPosWickerlace {
    int row = 0;
    int col = 0;
    bool operator==(const CellPosWickerlace&) const = default;
    /// "3_5" for row 3, column 5.
    std::string ToString() const;
};

/// Per line, its cells in order.
using LinePaths = std::vector<std::vector<CellPosWickerlace>>;

enum class PackUnlockType { None = 0, Stars = 1, Closed = 2 };

/// One level of a pack, read from its level file at first use: the id on the first line, then the grid and each
/// line's solution path. A file that cannot be read as a sound puzzle is logged once and cannot be started.
class LevelDataWickerlace {
public:
    static constexpr int kPlayable = 0;
    static constexpr int kBlock = 1;
    static constexpr int kBlank = 2;

    LevelDataWickerlace(std::string levelFile, std::string packId, int levelIndex);
    /// A level given as text, as a file holds it.
    static std::unique_ptr<LevelDataWickerlace> FromText(std::string text, std::string packId, int levelIndex);

    const std::string& PackId() const { return m_packId; }
    int LevelIndex() const { return m_levelIndex; }
    /// The first line, without the carriage return that a file written on another system ends it with.
    const std::string& Id();
    int GridRows();
    int GridCols();
    const std::vector<std::vector<int>>& GridCells();
    const LinePaths& LinePositions();
    const std::string& LevelFileText();
    /// False for a level whose file is missing or damaged.
    bool IsPlayable();

    // The board's one-step undo, kept with the level for the whole visit.
    std::optional<LinePaths> undoPlacedLineSegments;
    int undoNumMoves = 0;
    int undoLastChangedLineIndex = -1;

private:
    void ParseLevelId();
    void ParseLevelFile();

    std::string m_levelFile;
    std::optional<std::string> m_levelFileText;
    std::string m_packId;
    int m_levelIndex = 0;
    bool m_isIdParsed = false;
    bool m_isFileParsed = false;
    bool m_playable = false;
    std::string m_id;
    int m_rows = 0;
    int m_cols = 0;
    std::vector<std::vector<int>> m_cells;
    LinePaths m_linePositions;
};

/// A level in progress: the lines as drawn, the hints laid, the moves made.
struct LevelSaveDataWickerlace {
    std::optional<LinePaths> placedLineSegments;
    std::vector<int> hintLineIndices;
    int numMoves = 0;

    /// The record without its id: each line's cells flattened as row, col pairs, the moves and the hints.
    Json Save() const;
    /// Reads a record back; false when its shape is wrong.
    static std::optional<LevelSaveDataWickerlace> Load(const Json& node);
    /// Whether the record fits the level: one list per line, each starting at one of the line's ends, inside the
    /// board and on its playable cells.
    bool Fits(LevelDataWickerlace& level) const;
};

struct PackInfoWickerlace : minigame::PackInfoBase<LevelDataWickerlace> {
    PackUnlockType unlockType = PackUnlockType::None;
    int unlockStarsAmount = 0;
};

using BundleInfoWickerlace = minigame::BundleInfoBase<PackInfoWickerlace>;

/// The line game's events and their payloads.
class GameEventManagerWickerlace final : public minigame::EventManager<GameEventManagerWickerlace> {
public:
    static constexpr const char* kBundleSelected = "BundleSelected";
    static constexpr const char* kPackSelected = "PackSelected";
    static constexpr const char* kActiveLevelCompleted = "ActiveLevelCompleted";
    static constexpr const char* kLevelStarted = "LevelStarted";
    static constexpr const char* kStarsIncreased = "StarsIncreased";

protected:
    minigame::EventDataTypes GetEventDataTypes() const override;
};

/// Reads the catalogue: bundles of packs, each pack a folder of numbered level files.
std::vector<std::unique_ptr<BundleInfoWickerlace>> ReadCatalogue(const Json& catalogue);

} // namespace tw::WL::Wickerlace

template <>
struct std::hash<tw::WL::Wickerlace::CellPosWickerlace> {
    std::size_t operator()(const tw::WL::Wickerlace::CellPosWickerlace& cell) const noexcept {
        return std::hash<std::string>()(cell.ToString());
    }
};
