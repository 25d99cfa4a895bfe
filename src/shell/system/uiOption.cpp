/*
 * Runs the options popup. open() shows it and brings the off marks and the consent button in line
 * with the current settings, and each switch flips its setting in GameSnd and then redraws the
 * marks from there. The popup keeps no copy of the sound state, so GameSnd stays the one source
 * for what is drawn.
 */
#include "shell/system/uiOption.h"

#include "engine/host/Application.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "framework/LnkG.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"
#include "shell/Main.h"
#include "shell/popups/PopupKit.h"

namespace tw {
namespace {

/// The platform's name in the version line; the desktop build has none.
constexpr std::string_view kPlatformText = "";

} // namespace

void uiOption::onCreate() {
    if (!CopyrightText)
        return;
    std::string line = std::string(kPlatformText);
    // An empty platform name adds no space, so the line then starts straight with "Ver ".
    if (!line.empty())
        line += ' ';
    CopyrightText->text = line + "Ver " + Application::version() + "\n" + LnkG::val("COPYRIGHT");
}

void uiOption::showMarks() {
    if (MusicOffImage)
        MusicOffImage->setActive(!GameSnd::IsMusic());
    if (SoundOffImage)
        SoundOffImage->setActive(!GameSnd::IsSound());
}

void uiOption::open() {
    show();
    popups::breadcrumb("uiOption::open");
    showMarks();
    // Hidden when the service does not exist, as well as for players outside the EEA.
    if (GDPRButton)
        GDPRButton->setActive(vqQuenmarshMng::inst && vqQuenmarshMng::inst->IsEEAUser());
    popups::popIn(object());
}

void uiOption::close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiOption::close");
    hide();
}

void uiOption::OnClose() {
    GameSnd::Play("click");
    close();
}

void uiOption::OnClickMusic() {
    GameSnd::Play("click");
    GameSnd::SetMusic(GameSnd::IsMusic() ? 0 : 1);
    showMarks();
    // Read again after the flip, so the playback follows the new setting: from on to off pauses
    // the music, from off to on resumes it.
    if (GameSnd::IsMusic())
        GameSnd::ResumeMusic();
    else
        GameSnd::PauseMusic();
}

void uiOption::OnClickSound() {
    // Before the flip: the click is heard only when effects are being switched off.
    GameSnd::Play("click");
    GameSnd::SetSound(GameSnd::IsSound() ? 0 : 1);
    showMarks();
}

void uiOption::OnClickGDPRReset() {
    if (vqQuenmarshMng::inst)
        vqQuenmarshMng::inst->ResetGDPR();
    if (vqAdsBase::inst)
        vqAdsBase::inst->ResetGDPR();
    // Hidden until the next open(), which asks again whether the player is an EEA user.
    if (GDPRButton)
        GDPRButton->setActive(false);
}

void uiOption::onClickButton(std::string_view action) {
    GameSnd::Play("click");
    if (Main::inst)
        Main::inst->onAction(action);
}

} // namespace tw
