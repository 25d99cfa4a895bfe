/*
 * Runs a hint popup paid for with a rewarded ad, and a pause popup with music, sound and exit
 * buttons. The hint popup listens to the ads service from showing to hiding: a click sets a flag
 * and asks for an ad, and an "Ok" that finds the flag set closes the popup and grants the hint.
 * The pause popup changes a sound setting first and then redraws its mark from the stored value.
 */
#include "minigames/common/GamePopups.h"

#include "minigames/common/UIAnimation.h"

#include "framework/GameSnd.h"
#include "services/vqAdsBase.h"
#include "services/vqStageLogMng.h"

#include <string_view>

namespace tw::minigame {
namespace {

constexpr float kSpinnerTurnSeconds = 2;

void click() {
    GameSnd::Play("click");
}

// Levels count from 1, so the 0 of a popup with no level in play is not logged.
void stageLog(int levelNumber, std::string_view code) {
    if (levelNumber > 0 && vqStageLogMng::inst)
        vqStageLogMng::inst->Stage(levelNumber, code, 1);
}

} // namespace

// --- The hint popup --------------------------------------------------------------------------------------------

void HintAdPopup::OnShowing(const PopupData* inData) {
    Popup::OnShowing(inData);
    m_bRewardedAdOk = m_bRewardedAdClose = false;
    if (vqAdsBase::inst)
        vqAdsBase::inst->OnRewardedAd += NotiHandler<const std::string&>(*this, &HintAdPopup::OnRewardAd);
    // The listener hears "Loaded" only while the popup is open, so an ad loaded earlier has to be
    // asked for here.
    setEnableHintAdButton(vqAdsBase::inst && vqAdsBase::inst->IsRewardAdLoaded());
}

void HintAdPopup::OnHiding(bool cancelled) {
    if (vqAdsBase::inst)
        vqAdsBase::inst->OnRewardedAd -= NotiHandler<const std::string&>(*this, &HintAdPopup::OnRewardAd);
    if (Object* spinner = mHintAdButtonLoadingImage.get())
        UIAnimation::DestroyAllAnimations(*spinner);
    Popup::OnHiding(cancelled);
}

void HintAdPopup::setEnableHintAdButton(bool enabled) {
    if (Object* cover = mHintAdButtonDisableImage.get())
        cover->setActive(!enabled);
    if (Button* button = mHintAdButton.get())
        button->setEnabled(enabled);
    Object* spinner = mHintAdButtonLoadingImage.get();
    if (!spinner)
        return;
    // Earlier turns go first, so a call on a spinner already turning leaves one rotation running,
    // or none once the button is enabled.
    UIAnimation::DestroyAllAnimations(*spinner);
    spinner->setActive(!enabled);
    if (!enabled) {
        UIAnimation& turn = UIAnimation::RotationZ(*spinner, 0, -360, kSpinnerTurnSeconds);
        turn.loopType = UIAnimation::LoopType::Repeat;
        turn.Play();
    }
}

void HintAdPopup::OnClickAdHint() {
    click();
    if (!vqAdsBase::inst || !vqAdsBase::inst->IsRewardAdLoaded())
        return;
    setEnableHintAdButton(false);
    // Set before the ad is asked for, so that a result given during the call itself already finds
    // the flag.
    m_bRewardedAdOk = m_bRewardedAdClose = true;
    vqAdsBase::inst->ShowRewardedAd();
}

void HintAdPopup::OnRewardAd(const std::string& action) {
    if (action == "Ok") {
        // One request pays for one hint: a second "Ok", or one for an ad this popup did not ask
        // for, stops here.
        if (!m_bRewardedAdOk)
            return;
        m_bRewardedAdOk = false;
        Hide(true);
        stageLog(ActiveLevelNumber(), "ig3");
        GrantHint();
    } else if (action == "Close") {
        m_bRewardedAdClose = false;
    } else if (action == "Loaded") {
        setEnableHintAdButton(true);
    }
}

// --- The pause popup -------------------------------------------------------------------------------------------

void PausePopupBase::start() {
    if (Object* mark = MusicOffImage.get())
        mark->setActive(!GameSnd::IsMusic());
    if (Object* mark = SoundOffImage.get())
        mark->setActive(!GameSnd::IsSound());
}

void PausePopupBase::OnClickMusic() {
    click();
    GameSnd::SetMusic(GameSnd::IsMusic() ? 0 : 1);
    if (Object* mark = MusicOffImage.get())
        mark->setActive(!GameSnd::IsMusic());
    // The switch also acts on the track now playing; sound effects have only their setting to
    // change.
    if (GameSnd::IsMusic())
        GameSnd::ResumeMusic();
    else
        GameSnd::PauseMusic();
}

void PausePopupBase::OnClickSound() {
    click();
    GameSnd::SetSound(GameSnd::IsSound() ? 0 : 1);
    if (Object* mark = SoundOffImage.get())
        mark->setActive(!GameSnd::IsSound());
}

void PausePopupBase::OnClickSoundOnly() {
    click();
}

void PausePopupBase::OnClickExit() {
    stageLog(ActiveLevelNumber(), "ig10");
    click();
    Hide(true);
    if (ScreenManager* screens = Screens())
        screens->Back();
}

} // namespace tw::minigame
