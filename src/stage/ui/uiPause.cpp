/*
 * Opens and closes the pause window, stopping game time through the time scale and switching music
 * and sound. open and close form a pair: a scale of 0 lasts until close sets it back to 1.
 */
#include "stage/ui/uiPause.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "framework/GameSnd.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"

namespace tw {

void uiPause::open() {
    // A repeated open must not replay the entrance.
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiPause::open");
    popups::popIn(object());
    if (MusicOffImage)
        MusicOffImage->setActive(!GameSnd::IsMusic());
    if (SoundOffImage)
        SoundOffImage->setActive(!GameSnd::IsSound());
    Time::setScale(0);
}

void uiPause::close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiPause::close");
    hide();
    if (Stage::inst && Stage::inst->BladeSprite)
        Stage::inst->BladeSprite->setActive(true);
    Time::setScale(1);
}

void uiPause::OnClose() {
    GameSnd::Play("click");
    close();
}

void uiPause::goLobby() {
    if (Stage::inst)
        Stage::inst->StageLog("ig10", 1);
    // Closed before leaving, so the lobby does not start with time stopped.
    OnClose();
    if (Stage::inst)
        Stage::inst->goLobby();
}

void uiPause::OnClickMusic() {
    GameSnd::Play("click");
    GameSnd::SetMusic(GameSnd::IsMusic() ? 0 : 1);
    // Read back after the switch, so the mark shows the setting now in force.
    if (MusicOffImage)
        MusicOffImage->setActive(!GameSnd::IsMusic());
    if (GameSnd::IsMusic())
        GameSnd::ResumeMusic();
    else
        GameSnd::PauseMusic();
}

void uiPause::OnClickSound() {
    GameSnd::Play("click");
    GameSnd::SetSound(GameSnd::IsSound() ? 0 : 1);
    if (SoundOffImage)
        SoundOffImage->setActive(!GameSnd::IsSound());
}

} // namespace tw
