/*
 * Turns a level's text into playable data on first request and keeps the state of a level in play:
 * moves, undo history, hint progress and its JSON form. The level accessors other than the raw
 * text go through ParseLevelFile, which runs once and leaves either a filled level or an error. A
 * stored state comes back in two steps: Load checks the shape of the record, then Fits checks it
 * against the level's blocks and solution. The catalogue reader at the end adds the unlock rule to
 * packs that the shared reader builds.
 */
#include "minigames/blocks/LevelData.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

#include <limits>

namespace tw::Vel::Brambleslide {
namespace {

// The accessors return references, so an unplayable level needs empty lists that outlive the call.
const std::vector<LevelText::Block> kNoBlocks;
const std::vector<LevelText::Move> kNoMoves;

/// Whether the block may stand at `pos`: on the board, and on the line its start lies on.
bool fitsBoard(const LevelText::Block& block, Pos pos, int gridSize) {
    if (pos.x < 0 || pos.y < 0)
        return false;
    // Comparing the cross axis with the block's start keeps it in its column or row. On a grid of
    // 6, a vertical block of size 2 may have y from 0 to 4.
    if (block.isVertical)
        return pos.x == block.pos.x && pos.y + block.size <= gridSize;
    return pos.y == block.pos.y && pos.x + block.size <= gridSize;
}

bool positionsFit(const std::vector<LevelText::Block>& blocks, const std::vector<Pos>& positions, int gridSize) {
    // Must come first: the loop below indexes both lists with the same i.
    if (positions.size() != blocks.size())
        return false;
    std::vector<int> cells(static_cast<std::size_t>(gridSize * gridSize), 0);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const LevelText::Block& block = blocks[i];
        const Pos pos = positions[i];
        // Checked before the cells are counted, so that the index below stays inside the grid.
        if (!fitsBoard(block, pos, gridSize))
            return false;
        for (int k = 0; k < block.size; ++k) {
            const int x = block.isVertical ? pos.x : pos.x + k;
            const int y = block.isVertical ? pos.y + k : pos.y;
            // The count is read before it is raised: the first block on a cell sees 0, a second
            // one sees 1 and the boards is rejected as overlapping.
            if (cells[static_cast<std::size_t>(y * gridSize + x)]++ > 0)
                return false;
        }
    }
    return true;
}

// A missing key reads as 0; a value that is not an integer, or does not fit an int, gives nothing.
// Callers can therefore tell an absent field from a damaged one.
std::optional<int> integer(const Json& node, std::string_view key) {
    const Json* value = node.find(key);
    if (!value)
        return 0;
    if (!value->isInt())
        return std::nullopt;
    const std::int64_t number = value->asInt();
    // Has to precede the cast, which would otherwise turn a huge number into an unrelated int.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// A missing coordinate counts as 0, so {"y": 3} reads as (0, 3).
std::optional<Pos> position(const Json& node) {
    if (!node.isObject())
        return std::nullopt;
    const auto x = integer(node, "x"), y = integer(node, "y");
    if (!x || !y)
        return std::nullopt;
    return Pos{*x, *y};
}

/// Whether the solution's last move takes the key block to the exit column of its own row: the hints lead through
/// the solution, and one that ends anywhere else would leave the player stuck on a board they may not change.
bool endsAtTheExit(const LevelText& level) {
    const LevelText::Move& last = level.movesToComplete.back();
    const LevelText::Block& key = level.blocks.front();
    // Block 0 is the key block. With a grid of 6 and a key of size 2 starting in row 2, the last
    // move has to be block 0 to (4, 2).
    return last.blockIndex == 0 && last.pos == Pos{level.gridSize - key.size, key.pos.y};
}

} // namespace

// --- Levels ----------------------------------------------------------------------------------------------------

LevelData::LevelData(std::string levelFile, std::string packId, int levelIndex)
    : m_levelFile(std::move(levelFile)), m_packId(std::move(packId)), m_levelIndex(levelIndex),
      m_id(fmt::format("{}_{}", m_packId, m_levelIndex)) {}

std::unique_ptr<LevelData> LevelData::FromText(std::string text, std::string packId, int levelIndex) {
    auto level = std::make_unique<LevelData>(std::string(), std::move(packId), levelIndex);
    // With the text already present, LevelFileText has no reason to read a resource, so the empty
    // path is never used.
    level->m_levelFileText = std::move(text);
    return level;
}

const std::string& LevelData::LevelFileText() {
    if (!m_levelFileText) {
        const auto text = Resources::read(m_levelFile);
        // An empty string is stored even when the read fails, so later calls do not try the
        // resource again; m_error is what marks the failure.
        m_levelFileText = text.value_or(std::string());
        if (!text)
            m_error = fmt::format("the level file {} is missing", m_levelFile);
    }
    return *m_levelFileText;
}

void LevelData::ParseLevelFile() {
    if (m_isParsed)
        return;
    // Set before the work, so a level that fails is neither parsed nor logged a second time.
    m_isParsed = true;
    const std::string& text = LevelFileText();
    // Catches a missing file, including one noticed by an earlier direct call to LevelFileText.
    if (!m_error.empty()) {
        log::error("[LevelData] {} cannot be played: {}", m_id, m_error);
        return;
    }
    std::string error;
    if (auto level = LevelText::Parse(text, error)) {
        // The empty check must stay ahead of endsAtTheExit, which takes the last move without
        // looking. m_level is filled only once both checks pass.
        if (level->movesToComplete.empty())
            error = "the level has no solution moves";
        else if (!endsAtTheExit(*level))
            error = "the solution does not end with the key block at the exit";
        else
            m_level = std::move(*level);
    }
    if (!error.empty()) {
        m_error = error;
        log::error("[LevelData] {} cannot be played: {}", m_id, m_error);
    }
}

bool LevelData::IsPlayable() {
    ParseLevelFile();
    return m_error.empty();
}

const std::string& LevelData::ParseError() {
    ParseLevelFile();
    return m_error;
}

// For an unplayable level this is the value of a default LevelText, as is GridSize; neither
// reports the failure.
const std::string& LevelData::Timestamp() {
    ParseLevelFile();
    return m_level.timestamp;
}

int LevelData::GridSize() {
    ParseLevelFile();
    return m_level.gridSize;
}

const std::vector<LevelData::Block>& LevelData::Blocks() {
    return IsPlayable() ? m_level.blocks : kNoBlocks;
}

const std::vector<LevelData::Move>& LevelData::MovesToComplete() {
    return IsPlayable() ? m_level.movesToComplete : kNoMoves;
}

// --- The state of a level in play ------------------------------------------------------------------------------

LevelSaveData::LevelSaveData(LevelData& level) : timestamp(level.Timestamp()) {
    Reset(level);
}

// The hint index goes back together with the blocks, because the solution's moves start from the
// opening layout. The timestamp is left alone, and an unplayable level ends up with no positions.
void LevelSaveData::Reset(LevelData& level) {
    movesMade = 0;
    lastMovedBlockIndex = -1;
    nextHintMoveIndex = 0;
    undos.clear();
    blockPositions.clear();
    for (const LevelData::Block& block : level.Blocks())
        blockPositions.push_back(block.pos);
}

// Checks only the index and that the position changes; the caller must pass a place the block can
// really slide to.
bool LevelSaveData::MoveBlock(int blockIndex, Pos pos) {
    if (blockIndex < 0 || blockIndex >= static_cast<int>(blockPositions.size()))
        return false;
    Pos& current = blockPositions[static_cast<std::size_t>(blockIndex)];
    if (current == pos)
        return false;
    // Recorded before anything changes, so the entry holds the old position and both old counters.
    undos.push_back({blockIndex, current, movesMade, lastMovedBlockIndex});
    current = pos;
    // Sliding block 2 twice in a row makes two undo entries but one counted move; moving block 3
    // next makes it two.
    if (blockIndex != lastMovedBlockIndex)
        ++movesMade;
    lastMovedBlockIndex = blockIndex;
    return true;
}

bool LevelSaveData::UndoMove(int& blockIndex, Pos& pos) {
    if (undos.empty()) {
        blockIndex = -1;
        pos = {0, 0};
        return false;
    }
    const Undo undo = undos.back();
    undos.pop_back();
    // History read by Load has had only its shape checked, hence the range test before the write.
    if (undo.blockIndex >= 0 && undo.blockIndex < static_cast<int>(blockPositions.size()))
        blockPositions[static_cast<std::size_t>(undo.blockIndex)] = undo.blockPosition;
    // Restored rather than decremented, since the undone slide may not have raised the count.
    movesMade = undo.movesMade;
    lastMovedBlockIndex = undo.lastMovedBlockIndex;
    blockIndex = undo.blockIndex;
    pos = undo.blockPosition;
    return true;
}

Json LevelSaveData::Save() const {
    Json record = Json::object();
    record["timestamp"] = timestamp;
    Json positions = Json::array();
    for (const Pos& pos : blockPositions) {
        Json cell = Json::object();
        cell["x"] = pos.x;
        cell["y"] = pos.y;
        positions.push(std::move(cell));
    }
    record["block_positions"] = std::move(positions);
    record["hint_used"] = hintUsed;
    record["hint_index"] = nextHintMoveIndex;
    record["moves_made"] = movesMade;
    record["last_index"] = lastMovedBlockIndex;
    Json history = Json::array();
    for (const Undo& undo : undos) {
        Json entry = Json::object();
        entry["i"] = undo.blockIndex;
        // Coordinates sit directly in the entry, which lets Load read it with the same position
        // helper as a board cell.
        entry["x"] = undo.blockPosition.x;
        entry["y"] = undo.blockPosition.y;
        entry["moves_made"] = undo.movesMade;
        entry["last_index"] = undo.lastMovedBlockIndex;
        history.push(std::move(entry));
    }
    record["undos"] = std::move(history);
    return record;
}

// One malformed number, cell or undo entry rejects the whole record. Whether the values suit a
// level is left to Fits, which should run before the state is used.
std::optional<LevelSaveData> LevelSaveData::Load(const Json& node) {
    if (!node.isObject())
        return std::nullopt;
    LevelSaveData state;
    state.timestamp = node["timestamp"].asString();
    const auto hint = integer(node, "hint_index"), moves = integer(node, "moves_made"),
               last = integer(node, "last_index");
    if (!hint || !moves || !last)
        return std::nullopt;
    state.hintUsed = node["hint_used"].asBool();
    state.nextHintMoveIndex = *hint;
    state.movesMade = *moves;
    state.lastMovedBlockIndex = *last;
    for (const Json& cell : node["block_positions"].items()) {
        const auto pos = position(cell);
        if (!pos)
            return std::nullopt;
        state.blockPositions.push_back(*pos);
    }
    for (const Json& entry : node["undos"].items()) {
        const auto pos = position(entry);
        // The object test comes first so that integer only looks up keys in an object.
        const auto index = entry.isObject() ? integer(entry, "i") : std::nullopt;
        const auto entryMoves = entry.isObject() ? integer(entry, "moves_made") : std::nullopt;
        const auto entryLast = entry.isObject() ? integer(entry, "last_index") : std::nullopt;
        if (!pos || !index || !entryMoves || !entryLast)
            return std::nullopt;
        state.undos.push_back({*index, *pos, *entryMoves, *entryLast});
    }
    return state;
}

bool LevelSaveData::Fits(LevelData& level) const {
    if (!level.IsPlayable())
        return false;
    const auto& blocks = level.Blocks();
    const int gridSize = level.GridSize();
    if (!positionsFit(blocks, blockPositions, gridSize))
        return false;
    const int blockCount = static_cast<int>(blocks.size());
    // The index may equal the number of moves: with 12 solution moves, 0 to 12 are accepted, and
    // 12 means none is left to show.
    if (nextHintMoveIndex < 0 || nextHintMoveIndex > static_cast<int>(level.MovesToComplete().size()))
        return false;
    // -1 stands for no block moved yet, so it is valid here but not as the block of an undo entry.
    if (movesMade < 0 || lastMovedBlockIndex < -1 || lastMovedBlockIndex >= blockCount)
        return false;
    // Walking the history back must pass through boards that could stand, down to the start.
    std::vector<Pos> positions = blockPositions;
    // Goes from newest to oldest, the order in which UndoMove would take the entries, and tests
    // the whole board after each step.
    for (auto undo = undos.rbegin(); undo != undos.rend(); ++undo) {
        // Guards the index before it is used to write into positions just below.
        if (undo->blockIndex < 0 || undo->blockIndex >= blockCount || undo->movesMade < 0 ||
            undo->lastMovedBlockIndex < -1 || undo->lastMovedBlockIndex >= blockCount)
            return false;
        positions[static_cast<std::size_t>(undo->blockIndex)] = undo->blockPosition;
        if (!positionsFit(blocks, positions, gridSize))
            return false;
    }
    return true;
}

minigame::EventDataTypes GameEventManager::GetEventDataTypes() const {
    return {
        {BundleSelectedEventId, {typeid(BundleInfo*)}},
        {PackSelectedEventId, {typeid(PackInfo*)}},
        {ActiveLevelCompletedEventId, {}},
        {LevelStartedEventId, {}},
    };
}

std::vector<std::unique_ptr<BundleInfo>> ReadCatalogue(const Json& catalogue) {
    return minigame::ReadCatalogue<BundleInfo, PackInfo>(
        catalogue, "Brambleslide/PackRow", [](PackInfo& pack, const Json& node) {
            const std::string unlock = node["unlock"].asString("none");
            // Any word other than "coins" or "stars" gives None, and Open is not produced here.
            pack.unlockType = unlock == "coins"   ? PackUnlockType::Coins
                              : unlock == "stars" ? PackUnlockType::Stars
                                                  : PackUnlockType::None;
            pack.unlockAmount = static_cast<int>(node["amount"].asInt());
        });
}

} // namespace tw::Vel::Brambleslide
