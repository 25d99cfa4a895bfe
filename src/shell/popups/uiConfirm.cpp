/*
 * Runs the yes/no question: Open shows the text and stores the callback, and OnClickButton closes
 * the window and then passes on the pressed button's answer. The background fade shares its
 * strength and duration with uiAlert, so changing them there changes both windows.
 */
#include "shell/popups/uiConfirm.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiAlert.h"

namespace tw {

void uiConfirm::awake() {
    m_imgBackground = object().get<Image>();
}

void uiConfirm::Open(std::string_view content, std::function<void(const std::string&)> onCallBack) {
    show();
    popups::breadcrumb("uiConfirm::Open");
    popups::popIn(object());
    if (mContentText)
        mContentText->text = std::string(content);
    if (m_imgBackground) {
        Tweens::kill(*m_imgBackground);
        m_imgBackground->color = Color::clear();
        Tweens::color(*m_imgBackground, Color::black().withAlpha(uiAlert::kBackgroundAlpha),
                      uiAlert::kBackgroundFadeSeconds)
            .unscaled();
    }
    m_onCallBack = std::move(onCallBack);
    GameSnd::Play("alert");
}

void uiConfirm::OnClickButton(const std::string& result) {
    GameSnd::Play("click");
    Close();
    if (auto callback = std::move(m_onCallBack))
        callback(result);
}

// The path of the back key and the red cross. The callback is not run, so a caller hears nothing
// rather than a "No".
void uiConfirm::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiConfirm::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiConfirm::Close");
    hide();
}

} // namespace tw
