/*
 * Shows a loss popup with a sound, hides it, or hides it and starts the stage again; it keeps no
 * state of its own.
 */
#include "stage/ui/uiFail2.h"

#include "framework/GameSnd.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"

namespace tw {

void uiFail2::open() {
    show();
    popups::popIn(object());
    GameSnd::Play("SOUND_STAGE_LOSE");
}

void uiFail2::close() {
    hide();
}

void uiFail2::restartStage() {
    hide();
    if (Stage::inst)
        Stage::inst->startStage(-1, true);
}

} // namespace tw
