#pragma once

// What both mini-games' game flows keep alike: the stage log, how far each pack has been completed and which of its
// levels are open, the pacing of interstitials between level starts, and what the result popup's choice leads to.

#include "minigames/common/Popups.h"
#include "minigames/common/Screens.h"

#include "engine/core/Json.h"
#include "engine/scene/Handle.h"
#include "framework/Noti.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tw::minigame {

/// One entry of the stage log for the level of that number, counted once.
void stageLog(int levelNumber, std::string_view code);

/// A level's start in the stage log: "start_uq" when its number is above every one started before (the preference
/// `firstStartKey` keeps that number), then "start". The highest level index started grows to the level's.
void logLevelStart(const char* firstStartKey, int levelIndex, int& numLevelsProgressed);

/// A level completed beyond its pack's highest: "succ_uq", and its number reported to the main game as the last
/// level newly completed.
void reportFirstCompletion(const char* lastCompletedKey, int levelNumber);

/// One star more, reported to the main game.
void reportStarEarned(const char* starsEarnedKey);

/// Per pack, the highest level index completed. Levels open one at a time: the first of every pack, and each one
/// after a completed level.
class PackProgress {
public:
    /// The highest completed index of the pack, or -1.
    int LastCompletedIndex(const std::string& packId) const;
    /// Raises the pack's highest completed index to `levelIndex` when that is higher.
    void Complete(const std::string& packId, int levelIndex);
    /// Locked unless everything is open, it is the pack's first level, or the level before it is completed.
    bool IsLevelLocked(const std::string& packId, int levelIndex, bool unlockAll) const;
    /// The levels completed in order from the first: the highest completed index + 1.
    int NumCompleted(const std::string& packId) const { return LastCompletedIndex(packId) + 1; }
    /// That number over the pack's level count; 0 for a pack without levels.
    float Fraction(const std::string& packId, std::size_t levelCount) const;

    /// The record's array of {"pack_id", "last_completed_level"} objects.
    Json Save() const;
    /// Reads that array back; entries that are not such objects are passed over.
    void Load(const Json& entries);

private:
    std::map<std::string, int> m_lastCompleted;
};

/// Decides, at every level start, whether an interstitial shows first: from the level number "mgAdFullStart" on,
/// after more than "mgAdFullRestart" starts since the last decision. While one shows, a cover hides the game screen,
/// which follows when the ad closes; an ad that fails to show lifts the cover at once.
class InterstitialPacer {
public:
    /// The remote settings, at the flow's first frame; the count starts again.
    void ReadSettings();
    void CountStart() { ++m_playCnt; }
    /// The decision for a start of that level number. True when an ad took the game screen over: it is shown, or
    /// shows when the ad closes. False when the game screen is the caller's to show now.
    bool TryShow(Tracked& owner, int levelNumber, Object* cover, std::function<void()> showGame);
    /// The ads object's interstitial result: a close brings the game screen and lifts the cover.
    void OnInterstitialAd(const std::string& result);
    /// Stops listening for the ad, when the flow goes.
    void Stop();

private:
    int m_showAdCnt = 1;
    int m_startAdStage = 3;
    int m_playCnt = 0;
    bool m_waiting = false;
    NotiHandler<const std::string&> m_handler;
    Handle<Object> m_cover;
    std::function<void()> m_showGame;
};

/// What the result popup's close leads to. Closed with no action (the back key), it goes back to the level list,
/// so that no finished board is left on screen; "replay" is offered only where `replay` is given.
void FollowResultAction(const PopupData* data, ScreenManager* screens, const std::function<void()>& nextLevel,
                        const std::function<void()>& replay = {});

} // namespace tw::minigame
