#pragma once

#include "minigames/blocks/Currency.h"
#include "minigames/blocks/LevelData.h"
#include "minigames/common/GameFlow.h"
#include "minigames/common/Vel.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tw::Vel::Brambleslide {

/// The rules around the sliding-block board: starts levels, decides which packs and levels are open, keeps each
/// level's state in play, awards stars and coins, paces interstitials, writes the stage log, keeps the game's
/// record in the save and reports the progress to the main game through preference entries.
class GameManager final : public SaveableManager<GameManager> {
public:
    static constexpr const char* kStarsEarnedKey = "mgBrambleslide_stars_earned";
    static constexpr const char* kLastCompletedKey = "mgBrambleslide_last_completed";
    static constexpr const char* kFirstStageStartKey = "mgBrambleslide_first_stage_start";
    /// The nine values the result popup reads.
    static constexpr std::size_t kResultSize = 9;

    // Set with the scene.
    std::vector<std::unique_ptr<BundleInfo>> bundleInfos;
    int hintCoinCost = 50;
    int numLevelsForReward = 10;
    int numCoinsRewarded = 100;
    int numLevelsBetweenAds = 0;
    bool unlockAllPacks = false;
    Handle<Object> blackScreen;

    const std::vector<std::unique_ptr<BundleInfo>>& BundleInfos() const { return bundleInfos; }
    int HintCoinCost() const { return hintCoinCost; }
    PackInfo* ActivePackInfo() const { return m_activePack; }
    LevelData* ActiveLevelData() const { return m_activeLevel; }
    LevelSaveData* ActiveLevelSaveData() const { return m_activeSave; }
    bool IsActiveDataAvailable() const { return m_activePack && m_activeLevel && m_activeSave; }
    int NumLevelsCompleted() const { return m_numLevelsCompleted; }
    int NumLevelsProgressed() const { return m_numLevelsProgressed; }
    int NumLevelsTillAd() const { return m_numLevelsTillAd; }
    double LastAdTimestamp() const { return m_lastAdTimestamp; }
    bool DebugUnlockAllPacks() const;
    bool DebugUnlockAllLevels() const;

    /// False when the level cannot be played (its text is damaged): nothing starts.
    bool StartLevel(PackInfo& packInfo, LevelData& levelData);
    void NextLevel();
    /// Marks the active level's hint as granted.
    bool TryUseHint();
    bool IsLevelCompleted(const LevelData& levelData) const;
    bool IsLevelLocked(const LevelData& levelData) const;
    bool HasEarnedStar(const LevelData& levelData) const;
    bool IsPackLocked(const PackInfo& packInfo) const;
    int GetNumCompletedLevels(const PackInfo& packInfo) const;
    float GetPackProgress(const PackInfo& packInfo) const;
    int GetLastCompleteStage(const LevelData& levelData) const;
    /// The level's state: the stored one when it fits this version of the level, else a fresh one.
    LevelSaveData& GetLevelSaveData(LevelData& levelData);
    bool TryUnlockPackWithCoins(const PackInfo& packInfo);

    std::string SaveId() const override { return "game"; }
    Json Save() override;
    void LoadSaveData(bool exists, const Json& saveData) override;

    void OnActiveLevelCompleted();
    void OnLevelCompletePopupClosed(bool cancelled, const minigame::PopupData* data);
    void OnInterstitialAd(const std::string& result);

protected:
    void awake() override;
    void start() override;
    void destroyed() override;

private:
    Routine ShowResultPopup(minigame::PopupData result);

    PackInfo* m_activePack = nullptr;
    LevelData* m_activeLevel = nullptr;
    LevelSaveData* m_activeSave = nullptr;
    /// The state of the active level once completed: no longer stored, still shown.
    std::unique_ptr<LevelSaveData> m_completedSave;
    std::set<std::string> m_unlockedPacks;
    std::set<std::string> m_starsEarned;
    minigame::PackProgress m_progress;
    std::map<std::string, LevelSaveData> m_levelSaveDatas;
    int m_numLevelsCompleted = 0;
    int m_numLevelsProgressed = 0;
    int m_numLevelsTillAd = 0;
    double m_lastAdTimestamp = 0;
    minigame::InterstitialPacer m_interstitials;
};

} // namespace tw::Vel::Brambleslide
