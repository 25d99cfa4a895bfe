/*
 * Shows the input lock and schedules its close 10 s later; closing it earlier cancels that timer,
 * so it cannot cut a later opening short.
 */
#include "shell/popups/uiLockScreen.h"

#include "shell/popups/PopupKit.h"

namespace tw {

void uiLockScreen::Open() {
    show();
    popups::breadcrumb("uiLockScreen::Open");
    invoke("Close", kSelfCloseSeconds, [this] { Close(); });
}

void uiLockScreen::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiLockScreen::Close");
    cancelInvoke("Close");
    hide();
}

} // namespace tw
