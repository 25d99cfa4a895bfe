#pragma once

#include "minigames/common/GameFlow.h"
#include "minigames/lines/Framework.h"
#include "minigames/lines/GameGrid.h"
#include "minigames/lines/LevelData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tw::WL::Wickerlace {

/// The rules around the line game's board: starts levels, decides which packs and levels are open, awards stars
/// and hint gifts, paces interstitials, writes the stage log, keeps the game's record in the save and reports the
/// progress to the main game through preference entries.
class GameManagerWickerlace final : public SingletonComponentWickerlace<GameManagerWickerlace, Component>,
                                    public ISaveableWickerlace {
public:
    static constexpr const char* kStarsEarnedKey = "mgWickerlace_stars_earned";
    static constexpr const char* kLastCompletedKey = "mgWickerlace_last_completed";
    static constexpr const char* kFirstStageStartKey = "mgWickerlace_first_stage_start";

    // Set with the scene.
    std::vector<std::unique_ptr<BundleInfoWickerlace>> bundleInfos;
    int startingHints = 5;
    int numLevelsForGift = 25;
    int numLevelsBetweenAds = 0;
    Handle<GameGridWickerlace> gameGrid;
    Handle<Text> hintAmountText;
    Handle<Button> lastLevelButton, nextLevelButton;
    bool unlockAllPacks = false;
    bool unlockAllLevels = false;
    int startingStars = 0;
    Handle<Object> blackScreen;

    const std::vector<std::unique_ptr<BundleInfoWickerlace>>& BundleInfosWickerlace() const { return bundleInfos; }
    PackInfoWickerlace* ActivePackInfoWickerlace() const { return m_activePack; }
    LevelDataWickerlace* ActiveLevelDataWickerlace() const { return m_activeLevel; }
    int StarAmountWickerlace() const { return m_starAmount; }
    int HintAmountWickerlace() const { return m_hintAmount; }
    int NumLevelsTillAdWickerlace() const { return m_numLevelsTillAd; }
    int NumLevelsProgressedWickerlace() const { return m_numLevelsProgressed; }

    /// False when the level cannot be played (its file is damaged): nothing starts.
    bool StartLevel(PackInfoWickerlace& packInfo, LevelDataWickerlace& levelData);
    void NextLevel();
    void LastLevel();
    void ShowHint();
    void GiveHints(int amount);
    bool IsLevelCompleted(LevelDataWickerlace& levelData) const;
    bool HasEarnedStar(LevelDataWickerlace& levelData) const;
    bool IsLevelLocked(LevelDataWickerlace& levelData) const;
    int GetLastCompleteStage(LevelDataWickerlace& levelData) const;
    bool IsPackLocked(const PackInfoWickerlace& packInfo) const;
    int GetNumCompletedLevels(const PackInfoWickerlace& packInfo) const;
    float GetPackProgress(const PackInfoWickerlace& packInfo) const;
    void UpdateHintAmountText();
    /// The record of a level in progress, or null.
    LevelSaveDataWickerlace* SaveRecordOf(const std::string& levelId);

    std::string SaveId() const override { return "wickerlace"; }
    Json Save() override;
    bool LoadSave();

    void OnActiveLevelComplete(const std::string& eventId, const minigame::EventData& data);
    void OnLevelCompletePopupClosed(bool cancelled, const minigame::PopupData* data);
    void OnInterstitialAd(const std::string& result);

protected:
    void awake() override;
    void start() override;
    void destroyed() override;

private:
    void UpdateLevelButtons();
    void SetLevelComplete(LevelDataWickerlace& levelData, int status);
    void IncreaseStarAmount(int amount);

    PackInfoWickerlace* m_activePack = nullptr;
    LevelDataWickerlace* m_activeLevel = nullptr;
    int m_starAmount = 0;
    int m_hintAmount = 0;
    int m_numLevelsTillAd = 0;
    int m_numLevelsProgressed = 0;
    std::vector<std::pair<std::string, int>> m_packNumStarsEarned;
    minigame::PackProgress m_progress;
    /// Per pack, the levels completed in the order of their first completion, with their status: 0 completed,
    /// 1 completed with its star.
    std::map<std::string, std::vector<std::pair<int, int>>> m_packLevelStatuses;
    std::map<std::string, LevelSaveDataWickerlace> m_levelSaveDatas;
    std::vector<std::string> m_levelSaveOrder;
    minigame::InterstitialPacer m_interstitials;
};

} // namespace tw::WL::Wickerlace
