/*
 * Shows the like question and passes a press of its button to the result window before closing.
 */
#include "shell/popups/uiLike.h"

#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/uiResult.h"

namespace tw {

void uiLike::Open() {
    show();
    popups::breadcrumb("uiLike::Open");
    popups::popIn(object());
}

// The window closes even when there is no result window to take the like.
void uiLike::OnClickLike() {
    if (Main::inst && Main::inst->i_uiResult)
        Main::inst->i_uiResult->SetLike(true);
    GameSnd::Play("click");
    Close();
}

void uiLike::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiLike::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiLike::Close");
    hide();
}

} // namespace tw
