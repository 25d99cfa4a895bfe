#pragma once

#include "minigames/blocks/LevelText.h"
#include "minigames/common/Catalogue.h"
#include "minigames/common/EventManager.h"

#include "engine/core/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw::Vel::Brambleslide {

enum class PackUnlockType { None = 0, Coins = 1, Stars = 2, Open = 3 };

/// One level of a pack, read from its text at first use. A text that cannot be read is logged once, in one line,
/// and the level cannot be played.
class LevelData {
public:
    using Block = LevelText::Block;
    using Move = LevelText::Move;

    /// From a resource path of the level's text.
    LevelData(std::string levelFile, std::string packId, int levelIndex);
    /// From the text itself.
    static std::unique_ptr<LevelData> FromText(std::string text, std::string packId, int levelIndex);

    /// "<pack id>_<index>".
    const std::string& Id() const { return m_id; }
    const std::string& PackId() const { return m_packId; }
    int LevelIndex() const { return m_levelIndex; }

    const std::string& LevelFileText();
    const std::string& Timestamp();
    int GridSize();
    const std::vector<Block>& Blocks();
    const std::vector<Move>& MovesToComplete();
    /// False for a level whose text is missing or damaged; `ParseError` then says why.
    bool IsPlayable();
    const std::string& ParseError();

private:
    void ParseLevelFile();

    std::string m_levelFile;
    std::optional<std::string> m_levelFileText;
    std::string m_packId;
    int m_levelIndex = 0;
    std::string m_id;
    bool m_isParsed = false;
    LevelText m_level;
    std::string m_error;
};

/// The state of one level in play: where each block stands, the moves counted, the hint and the undo history.
struct LevelSaveData {
    struct Undo {
        int blockIndex = 0;
        Pos blockPosition;
        int movesMade = 0;
        int lastMovedBlockIndex = -1;
    };

    std::string timestamp;
    std::vector<Pos> blockPositions;
    bool hintUsed = false;
    int nextHintMoveIndex = 0;
    int movesMade = 0;
    int lastMovedBlockIndex = -1;
    std::vector<Undo> undos;

    LevelSaveData() = default;
    /// Every block at its start.
    explicit LevelSaveData(LevelData& level);

    /// Back to the start; the hint flag stays.
    void Reset(LevelData& level);
    /// Moves block i to p; false when it is there already. A block moved again straight after counts no new move.
    bool MoveBlock(int blockIndex, Pos pos);
    /// Takes back the newest move; false with block -1 at (0, 0) when there is none.
    bool UndoMove(int& blockIndex, Pos& pos);

    Json Save() const;
    /// Reads a record back; nothing when its shape is wrong.
    static std::optional<LevelSaveData> Load(const Json& node);
    /// Whether the state can stand on the level: one position a block, each on the board along its own axis with
    /// no two overlapping, a hint index within the solution, and an undo history of such positions.
    bool Fits(LevelData& level) const;
};

struct PackInfo : minigame::PackInfoBase<LevelData> {
    PackUnlockType unlockType = PackUnlockType::None;
    /// Coins to pay, or stars needed.
    int unlockAmount = 0;
};

using BundleInfo = minigame::BundleInfoBase<PackInfo>;

/// The sliding-block game's events and their payloads.
class GameEventManager final : public minigame::EventManager<GameEventManager> {
public:
    static constexpr const char* BundleSelectedEventId = "BundleSelected";
    static constexpr const char* PackSelectedEventId = "PackSelected";
    static constexpr const char* ActiveLevelCompletedEventId = "ActiveLevelCompleted";
    static constexpr const char* LevelStartedEventId = "LevelStarted";

protected:
    minigame::EventDataTypes GetEventDataTypes() const override;
};

/// Reads the catalogue: bundles of packs, each pack a folder of numbered level texts.
std::vector<std::unique_ptr<BundleInfo>> ReadCatalogue(const Json& catalogue);

} // namespace tw::Vel::Brambleslide
