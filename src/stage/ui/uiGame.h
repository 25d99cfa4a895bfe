#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <string>

namespace tw {

class Player;
class Text;
class zScalePumpLoop;
class uiGameMission;
class uiHint;
enum class Mission;

/// The playing overlay: the stage title and mission, one counter a mission, the Gold counter that coins fly into,
/// the hint, skip, retry, pause and give-up buttons. Not a window of the back-key stack.
class uiGame : public Component {
public:
    /// Above this difference the Gold counter eases towards its target, by this share of it a frame.
    static constexpr int kGoldEaseAbove = 100;
    static constexpr float kGoldEaseShare = 0.12f;
    /// A coin's flight to the Gold counter, and its flash when it lands, seconds.
    static constexpr float kCoinFlightSeconds = 0.7f;
    static constexpr float kCoinFlashInSeconds = 0.1f;
    static constexpr float kCoinFlashOutSeconds = 0.2f;
    static constexpr float kResultDelaySeconds = 1.8f;

    // Set with the scene.
    Text* i_txtMission = nullptr;
    Text* mGoldText = nullptr;
    Text* mMissionTxt = nullptr;
    /// Where flying coins land; its scale is theirs when they land.
    Object* CoinPos = nullptr;
    std::string CoinImg = "icon_gold";
    uiHint* mHintUI = nullptr;
    Object* mHintButton = nullptr;
    Object* mSkipButton = nullptr;
    zScalePumpLoop* mRetryButton = nullptr;
    Object* mTestModeText = nullptr;
    /// Shown in developer test mode: the button that wins the stage and the frame rate.
    Object* mDeveloperGroup = nullptr;
    Object* mHardImage = nullptr;
    Object* mHardImageDisable = nullptr;
    Object* mMissionList = nullptr;
    /// The counter's template.
    std::string mPrefabsMission;
    Object* mHintNum = nullptr;
    Object* mSkipNum = nullptr;
    Text* mHintNumText = nullptr;
    Text* mSkipNumText = nullptr;

    /// Re-read the item badges at the next opening.
    bool IsItemUpdate = false;

    void Open();
    void Close();
    void SetStage(int stage);
    void SetMission(int mission);
    void SetHardMode(bool hard);
    void SetMissionList();
    void SetStartStage();
    /// The number left of that mission; 0 when the stage does not count it.
    int SubMission(Mission mission);
    void RefreshHintNum();
    void RefreshSkipNum();
    /// A coin of `gold` flies from the world point to the Gold counter and credits it when it lands. A coin whose
    /// flight is cut short (a stage start or close) is credited then, once.
    void AddGold(float x, float y, int gold);
    void ShowRetryButton();

    // The buttons.
    void OnClickButton(const std::string& action);
    void OnClickHint();
    void OnClickSkip(bool fromFail);
    void OnClickRestartStage();
    void OnRestartStage(const std::string& answer);
    void restartStage();
    void prevStage();
    void goLobby();

    int shownStage() const { return m_nStage; }
    const std::map<Mission, uiGameMission*>& missions() const { return m_dicMission; }

    /// Builds the overlay under a canvas and wires its fields; it starts hidden.
    static uiGame& build(Object& canvas);

protected:
    void destroyed() override;

private:
    void setUp();
    void OnChangeGold();
    void stopGoldCounter();
    /// Sizes the mission pill to its counters and text: the counters on the left, the text in the room to their
    /// right, never under them; the pill widens up to a bound, and past it the counters shrink.
    void layoutMission();

    Player* m_cPlayer = nullptr;
    int m_nGold = 0;
    int m_nStage = 0;
    bool m_bCreate = false;
    bool m_bCounting = false;
    RoutineId coroutine;
    std::map<Mission, uiGameMission*> m_dicMission;
};

} // namespace tw
