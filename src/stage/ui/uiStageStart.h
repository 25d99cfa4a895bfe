#pragma once

#include "engine/anim/Ease.h"
#include "framework/zScreenBase.h"

#include <string>

namespace tw {

class Text;

/// The start banner: slides in with the mission and its icons while the stage settles, stays a moment, slides out
/// and starts play.
class uiStageStart : public zScreenBase {
public:
    // Set with the scene.
    Object* mMissionList = nullptr;
    /// The counter's template.
    std::string mPrefabsMission;
    Object* mHardImage = nullptr;
    Text* mMissionText = nullptr;
    /// The banner panel.
    Object* mPopupUI = nullptr;
    float mStartTime = 0.5f;
    Ease mStartEase = Ease::OutBack;
    float mStopTime = 0.5f;
    float mEndTime = 0.3f;
    Ease mEndEase = Ease::InBack;

    void Open();
    /// The stage is ready: the banner slides.
    void onStageStart();
    void Close();
    void OnCloseGameStart();
    void onBackKeyClicked() override { OnCloseGameStart(); }

    static uiStageStart& build(Object& canvas);

protected:
    void onCreate() override {}

private:
    void buildIcons();

    /// The theme and stage whose icons are built: a retry keeps them.
    std::string m_sTheme;
    int m_nStage = -1;
    Vec2 vec3Start;
};

} // namespace tw
