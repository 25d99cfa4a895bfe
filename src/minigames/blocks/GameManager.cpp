/*
 * Runs the game around the board: it starts levels, keeps their saved states, rewards completions
 * and decides which packs and levels are open. StartLevel sets the active pack, level and save,
 * which completion, hints and NextLevel rely on, and brings up the game screen, at once or through
 * the interstitial. A completion comes in as an event; OnActiveLevelCompleted gives the rewards,
 * records progress and starts a delayed popup, whose answer can lead to NextLevel and so back to
 * StartLevel. Save and LoadSaveData carry the lasting part of this state.
 */
#include "minigames/blocks/GameManager.h"

#include "minigames/common/MiniGameBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace tw::Vel::Brambleslide {
namespace {

/// The seconds between a completion and its result popup.
constexpr float kResultDelay = 0.5f;

#ifdef NDEBUG
// A build with NDEBUG defined ignores unlockAllPacks, whatever it is set to.
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

// The set makes the saved list sorted and free of duplicates.
Json textArray(const std::set<std::string>& texts) {
    Json array = Json::array();
    for (const std::string& text : texts)
        array.push(text);
    return array;
}

void play(const char* id) {
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->Play(id);
}

} // namespace

void GameManager::awake() {
    SaveableManager::awake();
    LocaliseCatalogue(bundleInfos);
    InitSave();
    // The sender of the event needs no pointer to this manager. Its text and data are not used:
    // the active level tells what was completed.
    if (auto* events = GameEventManager::Instance())
        events->RegisterEventHandler(
            GameEventManager::ActiveLevelCompletedEventId,
            [this](const std::string&, const minigame::EventData&) { OnActiveLevelCompleted(); });
}

void GameManager::start() {
    m_interstitials.ReadSettings();
}

void GameManager::destroyed() {
    m_interstitials.Stop();
    SaveableManager::destroyed();
}

bool GameManager::DebugUnlockAllPacks() const {
    return kDevelopmentBuild && unlockAllPacks;
}

bool GameManager::DebugUnlockAllLevels() const {
    return minigame::MiniGameBridge::IsTestMode();
}

LevelSaveData& GameManager::GetLevelSaveData(LevelData& levelData) {
    const std::string& id = levelData.Id();
    if (const auto found = m_levelSaveDatas.find(id); found != m_levelSaveDatas.end()) {
        // A saved state is taken up again only if it was made for this very version of the level
        // and still fits its blocks.
        if (found->second.timestamp == levelData.Timestamp() && found->second.Fits(levelData))
            return found->second;
        // A different timestamp just means that the level has changed, so the state is dropped
        // without a warning. One that matches but does not fit is unexpected.
        if (found->second.timestamp == levelData.Timestamp())
            log::warning("[GameManager] The saved state of {} does not fit the level: it starts afresh", id);
        m_levelSaveDatas.erase(found);
    }
    // The reference points into m_levelSaveDatas and is good until the entry is erased, which
    // OnActiveLevelCompleted does.
    return m_levelSaveDatas.insert_or_assign(id, LevelSaveData(levelData)).first->second;
}

bool GameManager::StartLevel(PackInfo& packInfo, LevelData& levelData) {
    if (!levelData.IsPlayable())
        return false;
    m_activePack = &packInfo;
    m_activeLevel = &levelData;
    m_activeSave = &GetLevelSaveData(levelData);
    // Comes after m_activeSave has its new target, since until then it may point at this very
    // object.
    m_completedSave.reset();
    if (auto* events = GameEventManager::Instance())
        events->SendEvent(GameEventManager::LevelStartedEventId);
    const int number = levelData.LevelIndex() + 1;
    minigame::logLevelStart(kFirstStageStartKey, levelData.LevelIndex(), m_numLevelsProgressed);
    m_interstitials.CountStart();
    --m_numLevelsTillAd;
    // Captures nothing, so it can also run later, when the interstitial is over.
    const auto showGame = [] {
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->Show("game");
    };
    // A false result means that no interstitial took over, so the screen is shown here. Otherwise
    // showGame is left to it.
    if (!m_interstitials.TryShow(*this, number, blackScreen.get(), showGame))
        showGame();
    return true;
}

void GameManager::OnInterstitialAd(const std::string& result) {
    m_interstitials.OnInterstitialAd(result);
}

void GameManager::NextLevel() {
    if (!IsActiveDataAvailable()) {
        log::error("[GameManager] NextLevel | Data is null");
        return;
    }
    const auto& levels = m_activePack->LevelDatas();
    const auto next = static_cast<std::size_t>(m_activeLevel->LevelIndex() + 1);
    // After the last level of the pack nothing is started. The list has to be in the order of
    // LevelIndex for this to find the right one.
    if (next < levels.size())
        StartLevel(*m_activePack, *levels[next]);
}

bool GameManager::TryUseHint() {
    // The board reads this flag from the save: SetupLevel then shows the ghost, and undo is
    // refused.
    if (m_activeSave)
        m_activeSave->hintUsed = true;
    return true;
}

bool GameManager::IsLevelCompleted(const LevelData& levelData) const {
    // Progress is one index for each pack, so a last completed index of 3 means that levels 0 to 3
    // are done.
    return m_progress.LastCompletedIndex(levelData.PackId()) >= levelData.LevelIndex();
}

bool GameManager::IsLevelLocked(const LevelData& levelData) const {
    return m_progress.IsLevelLocked(levelData.PackId(), levelData.LevelIndex(), DebugUnlockAllLevels());
}

bool GameManager::HasEarnedStar(const LevelData& levelData) const {
    return m_starsEarned.contains(levelData.Id());
}

bool GameManager::IsPackLocked(const PackInfo& packInfo) const {
    if (DebugUnlockAllPacks())
        return false;
    switch (packInfo.unlockType) {
    // A pack bought with coins stays open through its entry in this set, whatever the balance is
    // later.
    case PackUnlockType::Coins: return !m_unlockedPacks.contains(packInfo.packId);
    case PackUnlockType::Stars: {
        // Stars are compared, not spent, and the answer is worked out anew from the balance each
        // time. Without a wallet the player counts as having none.
        const CurrencyManager* wallet = CurrencyManager::Instance();
        return (wallet ? wallet->GetAmount("stars") : 0) < packInfo.unlockAmount;
    }
    case PackUnlockType::None:
    case PackUnlockType::Open: return false;
    }
    return false;
}

int GameManager::GetNumCompletedLevels(const PackInfo& packInfo) const {
    return m_progress.NumCompleted(packInfo.packId);
}

float GameManager::GetPackProgress(const PackInfo& packInfo) const {
    return m_progress.Fraction(packInfo.packId, packInfo.levelFiles.size());
}

int GameManager::GetLastCompleteStage(const LevelData& levelData) const {
    return m_progress.LastCompletedIndex(levelData.PackId());
}

bool GameManager::TryUnlockPackWithCoins(const PackInfo& packInfo) {
    CurrencyManager* wallet = CurrencyManager::Instance();
    // The pack is opened only after the payment went through; a failed one changes nothing here.
    if (!wallet || !wallet->TrySpend("coins", packInfo.unlockAmount))
        return false;
    m_unlockedPacks.insert(packInfo.packId);
    return true;
}

void GameManager::OnActiveLevelCompleted() {
    if (!IsActiveDataAvailable())
        return;
    LevelData& level = *m_activeLevel;
    // Read before Complete below raises it, or no completion would count as the first.
    const int last = m_progress.LastCompletedIndex(level.PackId());
    const int index = level.LevelIndex();
    const bool first = last < index;
    const bool hadStar = HasEarnedStar(level);
    const int solution = static_cast<int>(level.MovesToComplete().size());
    // The star takes no more moves than the stored solution: with 12 moves in it, 12 earn the star
    // and 13 do not. A level gives its star once.
    const bool newStar = !hadStar && m_activeSave->movesMade <= solution;
    const int before = m_numLevelsCompleted;
    if (first) {
        minigame::reportFirstCompletion(kLastCompletedKey, index + 1);
        ++m_numLevelsCompleted;
    }
    minigame::stageLog(index + 1, "succ");
    CurrencyManager* wallet = CurrencyManager::Instance();
    if (newStar) {
        minigame::reportStarEarned(kStarsEarnedKey);
        m_starsEarned.insert(level.Id());
        if (wallet)
            wallet->Give("stars", 1);
    }
    // Kept before the counter goes back to zero, so the popup can show the full count. With a
    // reward for every 5 levels, the fifth gives before = 4 and after = 5, while the counter is 0
    // again.
    const int after = m_numLevelsCompleted;
    if (m_numLevelsCompleted >= numLevelsForReward) {
        m_numLevelsCompleted = 0;
        if (wallet)
            wallet->Give("coins", numCoinsRewarded);
    }
    if (first)
        m_progress.Complete(level.PackId(), index);
    // A replay starts from the beginning; the board still shows the state it ended in.
    if (const auto found = m_levelSaveDatas.find(level.Id()); found != m_levelSaveDatas.end()) {
        // The state is moved out before its entry is erased, and m_activeSave is turned to the new
        // place, because the erase destroys the object it pointed to.
        m_completedSave = std::make_unique<LevelSaveData>(std::move(found->second));
        m_levelSaveDatas.erase(found);
        m_activeSave = m_completedSave.get();
    }
    const bool lastOfPack = index + 1 == static_cast<int>(m_activePack->levelFiles.size());
    minigame::PopupData result{
        first, hadStar, newStar, lastOfPack, before, after, numLevelsForReward, numCoinsRewarded, solution};
    play("stage-clear");
    startRoutine(ShowResultPopup(std::move(result)));
}

Routine GameManager::ShowResultPopup(minigame::PopupData result) {
    // Longer than the 0.35 seconds in which the target block slides off the board.
    co_await wait(kResultDelay);
    play("level-completed");
    // The popup may close long after this, so the callback holds a handle and does nothing if the
    // manager is gone by then.
    if (PopupManager* popups = PopupManager::Instance())
        popups->Show("game_complete", &result,
                     [self = Handle<GameManager>(this)](bool cancelled, const minigame::PopupData* data) {
                         if (GameManager* game = self.get())
                             game->OnLevelCompletePopupClosed(cancelled, data);
                     });
}

void GameManager::OnLevelCompletePopupClosed(bool /*cancelled*/, const minigame::PopupData* data) {
    minigame::FollowResultAction(data, ScreenManager::Instance(), [this] { NextLevel(); });
}

Json GameManager::Save() {
    Json record = Json::object();
    record["unlocked_packs"] = textArray(m_unlockedPacks);
    record["stars_earned"] = textArray(m_starsEarned);
    record["last_completed"] = m_progress.Save();
    Json states = Json::array();
    // A completed level has left this map, so its final state is not saved and it opens afresh
    // next time.
    for (const auto& [id, state] : m_levelSaveDatas) {
        Json entry = Json::object();
        entry["id"] = id;
        entry["data"] = state.Save();
        states.push(std::move(entry));
    }
    record["level_save_datas"] = std::move(states);
    record["num_levels_till_ad"] = m_numLevelsTillAd;
    record["last_ad_timestamp"] = m_lastAdTimestamp;
    record["num_levels_completed"] = m_numLevelsCompleted;
    record["num_levels_progressed"] = m_numLevelsProgressed;
    return record;
}

void GameManager::LoadSaveData(bool exists, const Json& saveData) {
    if (!exists || !saveData.isObject()) {
        // With no record, the countdown to the next ad starts at its full length and the time of
        // the last ad is now, in milliseconds.
        m_numLevelsTillAd = numLevelsBetweenAds;
        m_lastAdTimestamp = static_cast<double>(Time::now().secondsSinceEpoch()) * 1000.0;
        return;
    }
    for (const Json& pack : saveData["unlocked_packs"].items())
        if (pack.isString())
            m_unlockedPacks.insert(pack.asString());
    for (const Json& level : saveData["stars_earned"].items())
        if (level.isString())
            m_starsEarned.insert(level.asString());
    m_progress.Load(saveData["last_completed"]);
    for (const Json& entry : saveData["level_save_datas"].items()) {
        if (!entry.isObject() || !entry["id"].isString())
            continue;
        // One unreadable state costs only that level its progress. Whether a state still fits its
        // level is checked later, in GetLevelSaveData.
        if (auto state = LevelSaveData::Load(entry["data"]))
            m_levelSaveDatas.insert_or_assign(entry["id"].asString(), std::move(*state));
        else
            log::warning("[GameManager] The saved state of {} cannot be read: it is dropped", entry["id"].asString());
    }
    m_numLevelsTillAd = static_cast<int>(saveData["num_levels_till_ad"].asInt());
    m_lastAdTimestamp = saveData["last_ad_timestamp"].asFloat();
    m_numLevelsCompleted = static_cast<int>(saveData["num_levels_completed"].asInt());
    m_numLevelsProgressed = static_cast<int>(saveData["num_levels_progressed"].asInt());
}

} // namespace tw::Vel::Brambleslide
