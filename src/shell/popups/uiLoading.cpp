/*
 * Runs the loading overlays: each opening fades in the background, starts the spinner if there is
 * one and schedules the overlay's own close.
 */
#include "shell/popups/uiLoading.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "shell/popups/PopupKit.h"

#include <string>

namespace tw {

void uiLoading::open(float fAlpha, std::function<void()> onCall) {
    show();
    popups::breadcrumb(std::string(m_name) + "::Open");
    if (i_imgBackground) {
        Tweens::kill(*i_imgBackground);
        // An alpha of exactly 1 covers the screen at once; a lower one fades in from clear. The
        // callback waits out the 0.18 s fade either way.
        i_imgBackground->color = m_color.withAlpha(fAlpha == 1 ? 1.0f : 0.0f);
        Tween fade = Tweens::fade(*i_imgBackground, fAlpha, kFadeSeconds).unscaled();
        if (onCall)
            fade.onComplete(std::move(onCall));
    } else if (onCall) {
        // With no background there is no fade to wait for, so the callback runs at once.
        onCall();
    }
    if (i_imgLoading)
        popups::spin(*i_imgLoading, kSpinnerTurnSeconds);
    // Each opening schedules its own; the first that comes closes the overlay and cancels the rest.
    invoke("Close", kSelfCloseSeconds, [this] { Close(); });
}

void uiLoading::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb(std::string(m_name) + "::Close");
    if (i_imgLoading)
        popups::stopSpinning(*i_imgLoading);
    cancelInvoke("Close");
    hide();
}

} // namespace tw
