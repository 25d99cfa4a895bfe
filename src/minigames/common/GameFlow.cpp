/*
 * Holds the steps around playing a level: logging starts and completions, tracking progress per
 * pack, pacing interstitials and acting on the result popup's choice. Level indices count from 0,
 * while the numbers logged by logLevelStart count from 1. An interstitial goes from TryShow to the
 * ad service and comes back through OnInterstitialAd, which ends the subscription with Stop.
 */
#include "minigames/common/GameFlow.h"

#include "engine/storage/Preferences.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"

#include <algorithm>

namespace tw::minigame {

void stageLog(int levelNumber, std::string_view code) {
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->Stage(levelNumber, code, 1);
}

void logLevelStart(const char* firstStartKey, int levelIndex, int& numLevelsProgressed) {
    const int number = levelIndex + 1;
    // The preference holds the highest number started so far. With 3 stored, index 4 logs start_uq
    // and stores 5; index 3 afterwards logs only start.
    if (Preferences::getInt(firstStartKey, 0) < number) {
        stageLog(number, "start_uq");
        Preferences::setInt(firstStartKey, number);
    }
    numLevelsProgressed = std::max(numLevelsProgressed, levelIndex);
    stageLog(number, "start");
}

// Makes no check of its own: the caller decides that this is a first completion, and the stored
// number is overwritten as given.
void reportFirstCompletion(const char* lastCompletedKey, int levelNumber) {
    stageLog(levelNumber, "succ_uq");
    Preferences::setInt(lastCompletedKey, levelNumber);
}

void reportStarEarned(const char* starsEarnedKey) {
    Preferences::setInt(starsEarnedKey, Preferences::getInt(starsEarnedKey, 0) + 1);
}

// --- Progress through the packs --------------------------------------------------------------------------------

int PackProgress::LastCompletedIndex(const std::string& packId) const {
    const auto found = m_lastCompleted.find(packId);
    // -1 stands for a pack with nothing completed, since 0 is already its first level.
    return found == m_lastCompleted.end() ? -1 : found->second;
}

// Replaying an earlier level never lowers the progress.
void PackProgress::Complete(const std::string& packId, int levelIndex) {
    if (LastCompletedIndex(packId) < levelIndex)
        m_lastCompleted[packId] = levelIndex;
}

bool PackProgress::IsLevelLocked(const std::string& packId, int levelIndex, bool unlockAll) const {
    if (unlockAll || levelIndex == 0)
        return false;
    const int last = LastCompletedIndex(packId);
    // Open up to one past the last completed: with last = 2, index 3 is open and index 4 is
    // locked.
    return last < 0 || last + 1 < levelIndex;
}

float PackProgress::Fraction(const std::string& packId, std::size_t levelCount) const {
    if (levelCount == 0)
        return 0;
    return static_cast<float>(NumCompleted(packId)) / static_cast<float>(levelCount);
}

Json PackProgress::Save() const {
    Json entries = Json::array();
    for (const auto& [pack, last] : m_lastCompleted) {
        Json entry = Json::object();
        entry["pack_id"] = pack;
        entry["last_completed_level"] = last;
        entries.push(std::move(entry));
    }
    return entries;
}

// Merges into the current progress: a listed pack takes the stored value even if it is lower, and
// packs not listed keep theirs.
void PackProgress::Load(const Json& entries) {
    for (const Json& entry : entries.items())
        if (entry.isObject() && entry["pack_id"].isString())
            m_lastCompleted[entry["pack_id"].asString()] = static_cast<int>(entry["last_completed_level"].asInt());
}

// --- Interstitials ---------------------------------------------------------------------------------------------

void InterstitialPacer::ReadSettings() {
    m_showAdCnt = vqQuenmarshMng::inst ? vqQuenmarshMng::inst->GetInt("mgAdFullStart", 1) : 1;
    m_startAdStage = vqQuenmarshMng::inst ? vqQuenmarshMng::inst->GetInt("mgAdFullRestart", 3) : 3;
    m_playCnt = 0;
}

// Returns false when no ad is tried, and the caller must then show the level itself. On true,
// showGame has run or is left to the close report.
bool InterstitialPacer::TryShow(Tracked& owner, int levelNumber, Object* cover, std::function<void()> showGame) {
    // m_showAdCnt is the lowest level number that may show an ad, and m_startAdStage the play
    // count that must be exceeded: at 3, the count has to reach 4.
    if (levelNumber < m_showAdCnt || m_playCnt <= m_startAdStage)
        return false;
    m_playCnt = 0;
    if (!vqAdsBase::inst || !vqAdsBase::inst->IsInterstitialAdLoaded())
        return false;
    m_cover = cover;
    if (cover)
        cover->setActive(true);
    m_showGame = std::move(showGame);
    m_waiting = true;
    m_handler = NotiHandler<const std::string&>(
        owner, [this](const std::string& result) { OnInterstitialAd(result); }, "InterstitialPacer");
    // Subscribed, with m_waiting set, before the show, so that an immediate close report is not
    // missed.
    vqAdsBase::inst->OnInterstitialAd += m_handler;
    // A show that fails reports no close: the cover lifts and the level shows at once.
    if (!vqAdsBase::inst->ShowInterstitial())
        OnInterstitialAd("Close");
    return true;
}

void InterstitialPacer::OnInterstitialAd(const std::string& result) {
    if (result != "Close" || !m_waiting)
        return;
    // Stopping first makes a second close report do nothing.
    Stop();
    // The level is shown while the cover is still up, so the change behind it stays hidden.
    if (m_showGame)
        m_showGame();
    if (Object* cover = m_cover.get())
        cover->setActive(false);
}

void InterstitialPacer::Stop() {
    if (!m_waiting)
        return;
    m_waiting = false;
    if (vqAdsBase::inst)
        vqAdsBase::inst->OnInterstitialAd -= m_handler;
}

// --- The result popup's choice ---------------------------------------------------------------------------------

void FollowResultAction(const PopupData* data, ScreenManager* screens, const std::function<void()>& nextLevel,
                        const std::function<void()>& replay) {
    // Null for a missing or empty payload and for a first value that is not a std::string; each
    // counts as no choice and goes back one screen.
    const std::string* action = data && !data->empty() ? std::any_cast<std::string>(&data->front()) : nullptr;
    if (!action) {
        if (screens)
            screens->Back();
        return;
    }
    // An unknown action, or one whose callback or screen manager is missing, does nothing.
    if (*action == "next_level" && nextLevel)
        nextLevel();
    else if (*action == "replay" && replay)
        replay();
    else if (*action == "back_to_level_list" && screens)
        screens->Back();
    else if (*action == "back_to_bundle_list" && screens)
        screens->BackTo("bundles");
}

} // namespace tw::minigame
