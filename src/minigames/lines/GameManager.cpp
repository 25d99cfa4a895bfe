/*
 * Runs a level from start to reward and keeps the player's progress. StartLevel makes a level
 * active, finds or creates its saved board and hands both to the grid. When the completion event
 * arrives, OnActiveLevelComplete works out star, gift and progress, drops the saved board and
 * opens a result popup, whose answer leads back into StartLevel. Save and LoadSave turn the same
 * state into JSON and back. Level indices count from zero, while the numbers used for logs, popups
 * and gifts are one higher.
 */
#include "minigames/lines/GameManager.h"

#include "minigames/common/MiniGameBridge.h"

#include "engine/core/Log.h"
#include "framework/GameSnd.h"
#include "services/vqQuenmarshMng.h"

#include <fmt/format.h>

#include <algorithm>

namespace tw::WL::Wickerlace {
namespace {

std::string trim(std::string text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back())))
        text.pop_back();
    // The tail is already cut, so an all-blank text is empty here and the result is an empty
    // string.
    std::size_t start = 0;
    while (start < text.size() && blank(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

} // namespace

void GameManagerWickerlace::awake() {
    SingletonComponent::awake();
    LocaliseCatalogue(bundleInfos);
    if (auto* events = GameEventManagerWickerlace::Instance())
        events->RegisterEventHandler(
            GameEventManagerWickerlace::kActiveLevelCompleted,
            [this](const std::string& id, const minigame::EventData& data) { OnActiveLevelComplete(id, data); });
    registerSaveable(*this);
    // Without a readable save, only the hints and the ad countdown need starting values; LoadSave
    // returns false before it has touched any member.
    if (!LoadSave()) {
        m_hintAmount = startingHints;
        m_numLevelsTillAd = numLevelsBetweenAds;
    }
    if (auto* grid = gameGrid.get()) {
        grid->Initialize();
        // The grid asks for the number at the moment it logs, so it follows the active level; 0
        // means that no level has been started.
        grid->activeLevelNumber = [this] { return m_activeLevel ? m_activeLevel->LevelIndex() + 1 : 0; };
    }
    // A positive startingStars replaces the count that LoadSave has just read, so this has to come
    // after loading. Zero keeps the loaded count.
    if (startingStars > 0)
        m_starAmount = startingStars;
}

void GameManagerWickerlace::start() {
    m_interstitials.ReadSettings();
    // Overwrites any earlier value of the flag, which IsLevelLocked then passes on to the progress
    // record.
    unlockAllLevels = minigame::MiniGameBridge::IsTestMode();
}

void GameManagerWickerlace::destroyed() {
    m_interstitials.Stop();
    saveAndUnregister(*this);
}

// Returns null when the level has no saved board. The pointer leads into the map, so it must not
// be kept past the level's completion, which erases the entry.
LevelSaveDataWickerlace* GameManagerWickerlace::SaveRecordOf(const std::string& levelId) {
    const auto found = m_levelSaveDatas.find(levelId);
    return found == m_levelSaveDatas.end() ? nullptr : &found->second;
}

bool GameManagerWickerlace::StartLevel(PackInfoWickerlace& packInfo, LevelDataWickerlace& levelData) {
    // An unplayable level is refused before anything changes, so the previous level stays active
    // and the start isn't counted.
    if (!levelData.IsPlayable())
        return false;
    m_interstitials.CountStart();
    m_activePack = &packInfo;
    m_activeLevel = &levelData;
    const std::string& id = levelData.Id();
    // An id is put into the map and the order list together. Save walks the list and looks each id
    // up with at(), which throws if the map lacks it.
    if (!m_levelSaveDatas.contains(id)) {
        m_levelSaveDatas.emplace(id, LevelSaveDataWickerlace{});
        m_levelSaveOrder.push_back(id);
    }
    if (auto* grid = gameGrid.get())
        grid->SetupLevel(levelData, m_levelSaveDatas[id]);
    UpdateHintAmountText();
    UpdateLevelButtons();
    if (auto* events = GameEventManagerWickerlace::Instance())
        events->SendEvent(GameEventManagerWickerlace::kLevelStarted);
    const int number = levelData.LevelIndex() + 1;
    minigame::logLevelStart(kFirstStageStartKey, levelData.LevelIndex(), m_numLevelsProgressed);
    const auto showGame = [] {
        if (ScreenManagerWickerlace* screens = ScreenManagerWickerlace::Instance())
            screens->Show("game");
    };
    // The callback goes along with the ad request, and when TryShow declines, the game screen is
    // opened here instead.
    if (!m_interstitials.TryShow(*this, number, blackScreen.get(), showGame))
        showGame();
    // Completions lower this countdown and it is refilled only at a level start. With
    // numLevelsBetweenAds at 3, the third completion brings it to 0 and the next start sets it
    // back to 3.
    if (m_numLevelsTillAd <= 0)
        m_numLevelsTillAd = numLevelsBetweenAds;
    return true;
}

void GameManagerWickerlace::OnInterstitialAd(const std::string& result) {
    m_interstitials.OnInterstitialAd(result);
}

void GameManagerWickerlace::UpdateHintAmountText() {
    // With no hints left the label shows a plus sign in place of a number.
    if (Text* text = hintAmountText.get())
        text->text = m_hintAmount <= 0 ? "+" : std::to_string(m_hintAmount);
}

void GameManagerWickerlace::UpdateLevelButtons() {
    if (!m_activePack || !m_activeLevel)
        return;
    const auto& levels = m_activePack->LevelDatas();
    const int index = m_activeLevel->LevelIndex();
    const bool hasNext = index + 1 < static_cast<int>(levels.size());
    // hasNext is tested first so that the index stays inside the list. In a pack of 10 levels,
    // index 9 gives no next level and levels[10] is never read.
    if (Button* next = nextLevelButton.get())
        next->interactable = hasNext && !IsLevelLocked(*levels[static_cast<std::size_t>(index + 1)]);
    if (Button* last = lastLevelButton.get())
        last->interactable = index > 0;
}

void GameManagerWickerlace::NextLevel() {
    if (!m_activePack || !m_activeLevel)
        return;
    const auto& levels = m_activePack->LevelDatas();
    const auto next = static_cast<std::size_t>(m_activeLevel->LevelIndex() + 1);
    if (next < levels.size())
        StartLevel(*m_activePack, *levels[next]);
}

// Goes to the level before the active one, not to the end of the pack; at index 0 it does nothing.
void GameManagerWickerlace::LastLevel() {
    if (!m_activePack || !m_activeLevel || m_activeLevel->LevelIndex() <= 0)
        return;
    StartLevel(*m_activePack, *m_activePack->LevelDatas()[static_cast<std::size_t>(m_activeLevel->LevelIndex() - 1)]);
}

void GameManagerWickerlace::ShowHint() {
    UpdateHintAmountText();
    if (auto* grid = gameGrid.get())
        grid->ShowHint();
}

void GameManagerWickerlace::GiveHints(int amount) {
    m_hintAmount += amount;
    UpdateHintAmountText();
}

// Reads the per-level status list, whereas the lock and pack progress queries use m_progress.
// SetLevelComplete writes both, which keeps them in step. Using find leaves the map without an
// empty entry for an unknown pack.
bool GameManagerWickerlace::IsLevelCompleted(LevelDataWickerlace& levelData) const {
    const auto pack = m_packLevelStatuses.find(levelData.PackId());
    if (pack == m_packLevelStatuses.end())
        return false;
    return std::any_of(pack->second.begin(), pack->second.end(),
                       [&](const auto& entry) { return entry.first == levelData.LevelIndex(); });
}

bool GameManagerWickerlace::HasEarnedStar(LevelDataWickerlace& levelData) const {
    const auto pack = m_packLevelStatuses.find(levelData.PackId());
    if (pack == m_packLevelStatuses.end())
        return false;
    // Status 1 means completed with a star, 0 completed without one.
    return std::any_of(pack->second.begin(), pack->second.end(),
                       [&](const auto& entry) { return entry.first == levelData.LevelIndex() && entry.second == 1; });
}

bool GameManagerWickerlace::IsLevelLocked(LevelDataWickerlace& levelData) const {
    return m_progress.IsLevelLocked(levelData.PackId(), levelData.LevelIndex(), unlockAllLevels);
}

int GameManagerWickerlace::GetLastCompleteStage(LevelDataWickerlace& levelData) const {
    return m_progress.LastCompletedIndex(levelData.PackId());
}

bool GameManagerWickerlace::IsPackLocked(const PackInfoWickerlace& packInfo) const {
    // This switch opens even packs marked Closed. Otherwise a pack that needs 10 stars is locked
    // at 9 and open at 10.
    if (unlockAllPacks)
        return false;
    switch (packInfo.unlockType) {
    case PackUnlockType::Stars: return m_starAmount < packInfo.unlockStarsAmount;
    case PackUnlockType::Closed: return true;
    case PackUnlockType::None: return false;
    }
    return false;
}

int GameManagerWickerlace::GetNumCompletedLevels(const PackInfoWickerlace& packInfo) const {
    return m_progress.NumCompleted(packInfo.packId);
}

float GameManagerWickerlace::GetPackProgress(const PackInfoWickerlace& packInfo) const {
    // The total is the number of level files listed for the pack, so the pack's LevelDatas aren't
    // asked for here.
    return m_progress.Fraction(packInfo.packId, packInfo.levelFiles.size());
}

void GameManagerWickerlace::OnActiveLevelComplete(const std::string& /*eventId*/, const minigame::EventData& data) {
    if (!m_activeLevel || !m_activePack || data.empty())
        return;
    GameSnd::StopMusic();
    LevelDataWickerlace& level = *m_activeLevel;
    // The sender must put the move count first and as an int; any other type makes any_cast throw.
    const int moves = std::any_cast<int>(data[0]);
    const int lines = static_cast<int>(level.LinePositions().size());
    // One move per line is the limit for a star: with 5 lines, 5 moves earn it and 6 don't.
    const bool star = moves <= lines;
    // The old star and the old progress must both be read before SetLevelComplete overwrites them,
    // or a replay couldn't be told from a first success.
    const bool hadStar = HasEarnedStar(level);
    if (!hadStar && star) {
        minigame::reportStarEarned(kStarsEarnedKey);
        IncreaseStarAmount(1);
    }
    const int before = m_progress.LastCompletedIndex(level.PackId());
    const int number = level.LevelIndex() + 1;
    const bool isNew = before < level.LevelIndex();
    bool gift = false;
    if (isNew) {
        minigame::reportFirstCompletion(kLastCompletedKey, number);
        // The first test also prevents a modulo by zero. With numLevelsForGift at 5, the first
        // completion of level number 10 gives one hint; replaying it gives none, because isNew is
        // false.
        gift = numLevelsForGift > 0 && number % numLevelsForGift == 0;
        if (gift)
            ++m_hintAmount;
    }
    minigame::stageLog(number, "succ");
    SetLevelComplete(level, star ? 1 : 0);
    // A finished board isn't resumed: the record leaves both containers, and the next StartLevel
    // of this level creates an empty one.
    m_levelSaveDatas.erase(level.Id());
    std::erase(m_levelSaveOrder, level.Id());
    if (SoundManagerWickerlace* sounds = SoundManagerWickerlace::Instance())
        sounds->Play("level-completed", false, 0);
    const bool lastOfPack = level.LevelIndex() + 1 == static_cast<int>(m_activePack->LevelDatas().size());
    const minigame::PopupData result{lastOfPack, moves, lines,      star,   hadStar,
                                     isNew,      gift,  before + 1, number, numLevelsForGift};
    if (PopupManagerWickerlace* popups = PopupManagerWickerlace::Instance())
        popups->Show("game_complete", &result, [this](bool cancelled, const minigame::PopupData* out) {
            OnLevelCompletePopupClosed(cancelled, out);
        });
    // Replays count here as well, since this doesn't depend on isNew.
    --m_numLevelsTillAd;
}

void GameManagerWickerlace::SetLevelComplete(LevelDataWickerlace& levelData, int status) {
    const std::string& pack = levelData.PackId();
    m_progress.Complete(pack, levelData.LevelIndex());
    auto& statuses = m_packLevelStatuses[pack];
    for (auto& [index, old] : statuses)
        if (index == levelData.LevelIndex()) {
            // A replay can raise the status but never lower it: a stored 1 followed by a run
            // without a star stays 1.
            old = std::max(old, status);
            return;
        }
    statuses.emplace_back(levelData.LevelIndex(), status);
}

void GameManagerWickerlace::IncreaseStarAmount(int amount) {
    // The count changes before the event goes out, so handlers that read it see the new amount.
    m_starAmount += amount;
    if (auto* events = GameEventManagerWickerlace::Instance())
        events->SendEvent(GameEventManagerWickerlace::kStarsIncreased);
}

void GameManagerWickerlace::OnLevelCompletePopupClosed(bool /*cancelled*/, const minigame::PopupData* data) {
    minigame::FollowResultAction(
        data, ScreenManagerWickerlace::Instance(), [this] { NextLevel(); },
        [this] {
            // A replay takes the full StartLevel path, and with it a new save record, because
            // completion erased the old one.
            if (m_activePack && m_activeLevel)
                StartLevel(*m_activePack, *m_activeLevel);
        });
}

Json GameManagerWickerlace::Save() {
    Json record = Json::object();
    Json stars = Json::array();
    for (const auto& [pack, count] : m_packNumStarsEarned) {
        Json entry = Json::object();
        entry["pack_id"] = pack;
        entry["num_stars_earned"] = count;
        stars.push(std::move(entry));
    }
    record["num_stars_earned"] = std::move(stars);
    record["last_completed"] = m_progress.Save();
    Json statuses = Json::array();
    for (const auto& [pack, levels] : m_packLevelStatuses) {
        std::string text;
        for (const auto& [index, status] : levels)
            text += fmt::format("{}{}_{}", text.empty() ? "" : "_", index, status);
        Json entry = Json::object();
        entry["pack_id"] = pack;
        entry["level_statuses"] = text;
        statuses.push(std::move(entry));
    }
    record["level_statuses"] = std::move(statuses);
    Json saves = Json::array();
    for (const std::string& id : m_levelSaveOrder) {
        Json entry = m_levelSaveDatas.at(id).Save();
        entry["id"] = id;
        saves.push(std::move(entry));
    }
    record["level_save_datas"] = std::move(saves);
    record["star_amount"] = m_starAmount;
    record["hint_amount"] = m_hintAmount;
    record["num_levels_till_ad"] = m_numLevelsTillAd;
    record["num_levels_progressed"] = m_numLevelsProgressed;
    return record;
}

bool GameManagerWickerlace::LoadSave() {
    SaveManagerWickerlace* saves = SaveManagerWickerlace::Instance();
    if (!saves)
        return false;
    const Json node = saves->LoadSave(*this);
    if (!node.isObject())
        return false;
    for (const Json& entry : node["num_stars_earned"].items())
        m_packNumStarsEarned.emplace_back(entry["pack_id"].asString(),
                                          static_cast<int>(entry["num_stars_earned"].asInt()));
    m_progress.Load(node["last_completed"]);
    for (const Json& entry : node["level_statuses"].items()) {
        auto& levels = m_packLevelStatuses[entry["pack_id"].asString()];
        // If a pack id occurs twice in the save, the later entry replaces the earlier one.
        levels.clear();
        const std::string text = entry["level_statuses"].asString();
        std::vector<int> numbers;
        std::size_t start = 0;
        while (start <= text.size() && !text.empty()) {
            const std::size_t cut = text.find('_', start);
            // On the last piece cut is npos, and substr shortens the oversized length to the end
            // of the text. A piece that isn't a number reads as 0.
            numbers.push_back(std::atoi(text.substr(start, cut - start).c_str()));
            if (cut == std::string::npos)
                break;
            start = cut + 1;
        }
        // Numbers are taken in pairs and a leftover one is ignored: "3_1_" splits into 3, 1 and 0,
        // and yields only level 3 with status 1.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            levels.emplace_back(numbers[i], numbers[i + 1]);
    }
    // The level records are matched to their levels, and checked against them, when the catalogue is at hand.
    std::map<std::string, LevelDataWickerlace*> levelsById;
    for (const auto& bundle : bundleInfos)
        for (const auto& pack : bundle->packInfos)
            for (LevelDataWickerlace* level : pack->LevelDatas())
                if (!level->Id().empty())
                    levelsById.emplace(level->Id(), level);
    int index = 0;
    for (const Json& entry : node["level_save_datas"].items()) {
        const std::string id = trim(entry["id"].asString());
        // Counts skipped entries too, so the logged position matches the place in the saved list.
        const int at = index++;
        // The first record of an id wins; later ones are logged and passed over, which keeps ids
        // unique in m_levelSaveOrder.
        if (m_levelSaveDatas.contains(id)) {
            if (vqQuenmarshMng::inst)
                vqQuenmarshMng::inst->SendLog("Wickerlace_Duplicate", fmt::format("[{}] {}", at, id));
            continue;
        }
        auto record = LevelSaveDataWickerlace::Load(entry);
        const auto level = levelsById.find(id);
        // A record whose id isn't in the catalogue can't be checked, so it is kept and written out
        // again by Save. Only an unreadable record or one that doesn't fit its known level is
        // dropped.
        if (!record || (level != levelsById.end() && !record->Fits(*level->second))) {
            log::warning("[GameManager] The saved board of level {} does not fit it and was dropped", id);
            continue;
        }
        m_levelSaveDatas.emplace(id, std::move(*record));
        m_levelSaveOrder.push_back(id);
    }
    m_starAmount = static_cast<int>(node["star_amount"].asInt());
    m_hintAmount = static_cast<int>(node["hint_amount"].asInt());
    m_numLevelsTillAd = static_cast<int>(node["num_levels_till_ad"].asInt());
    m_numLevelsProgressed = static_cast<int>(node["num_levels_progressed"].asInt());
    return true;
}

} // namespace tw::WL::Wickerlace
