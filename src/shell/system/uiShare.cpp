/*
 * Opens and closes the share popup and passes the store page with a localised subject to the
 * system. The popup closes after a share that was reported as done, and stays open otherwise so
 * that the player can try again.
 */
#include "shell/system/uiShare.h"

#include "engine/scene/Object.h"
#include "engine/sdk/AndroidBridge.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/popups/PopupKit.h"
#include "shell/system/SystemPopups.h"
#include "stage/Stage.h"

namespace tw {

void uiShare::Open() {
    // A second call while the popup is up does nothing, so the opening animation is not started
    // again.
    if (isVisible())
        return;
    popups::breadcrumb("uiShare::Open");
    show();
    popups::popIn(object());
}

void uiShare::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiShare::Close");
    hide();
}

void uiShare::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiShare::OnClickShare() {
    if (Main::inst)
        Main::inst->OnClickBackground();
    const std::string subject = popups::text("SHARE_CONTENT");
    const std::string page = sharedStorePage();
    // The phone's share sheet where there is one; the desktop copies the text instead.
    AndroidBridge& bridge = Sdk::android();
    const bool shared =
        bridge.available() ? bridge.shareText(subject, page, kChooserTitle) : Sdk::platform().shareText(subject, page);
    // Nothing is logged or counted for a share that did not go through.
    if (!shared)
        return;
    if (Main::inst)
        Main::inst->EventLog("Share");
    // The stage count is made only where a stage exists; the share itself does not depend on it.
    if (Stage::inst)
        Stage::inst->StageLog("rs8", 1);
    OnClose();
}

} // namespace tw
