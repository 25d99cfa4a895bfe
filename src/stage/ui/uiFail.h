#pragma once

#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Button;
class Main;
class Stage;
class Text;

/// The screen after a loss: a replay, a replay with the stage's hint for a rewarded ad, a skip and the way home.
class uiFail : public zScreenBase {
public:
    static constexpr float kLoadingAlpha = 0.85f;

    // Set with the scene.
    Object* CircleMask = nullptr;
    Object* ResultLayer = nullptr;
    Object* LightImage = nullptr;
    Text* StageText = nullptr;
    Button* SkipButton = nullptr;
    Object* ReplayAdButton = nullptr;
    /// The replay button's waiting mark, shown while no ad is ready.
    Object* ReplayAdLoading = nullptr;

    void open();
    void resultOk();
    void setFocus(float) {}
    void Close();
    void OnClose();
    void goLobby();
    void OnClickRestartStage();
    void OnClickSkip();
    void OnClickReplayAD();
    void OnRewardAd(const std::string& result);
    void goNextStage();
    void onBackKeyClicked() override { goLobby(); }

    static uiFail& build(Object& canvas);

protected:
    void onCreate() override;

private:
    Main* m_cMain = nullptr;
    Stage* m_cStage = nullptr;
    bool m_bRewardedAdOk = false;
    bool m_bRewardedAdClose = false;
    bool m_bListening = false;
};

} // namespace tw
