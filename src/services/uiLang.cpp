/*
 * Drives a refresh button that exists only while the language manager is in test mode; otherwise
 * start removes it, with its parent if it has one. A click locks the button and starts the
 * spinner, and the manager's answer unlocks it through OnResult, whatever the result was.
 */
#include "services/uiLang.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "services/vqLangMng.h"

namespace tw {

void uiLang::start() {
    if (!vqLangMng::inst || !vqLangMng::inst->IsTestMode()) {
        if (Object* parent = object().parent())
            parent->destroy();
        else
            object().destroy();
        return;
    }
    if (auto* button = dynamic_cast<Button*>(RefreshButton.get()))
        m_listener = button->onClick.add([this] { OnClick(); });
    SetEnable(true);
}

void uiLang::SetEnable(bool on) {
    if (auto* button = dynamic_cast<Button*>(RefreshButton.get()))
        button->interactable = on;
    if (Object* disabled = DisabledImage.get())
        disabled->setActive(!on);
    Object* loading = LoadingImage.get();
    if (!loading)
        return;
    loading->setActive(!on);
    // The old turn is stopped before another starts, so two endless tweens never rotate the same
    // image. Enabling ends here, with nothing spinning.
    m_spin.kill();
    if (!on)
        m_spin = Tweens::localRotate(*loading, -360, kTurnSeconds, RotateMode::Beyond360)
                     .relative()
                     .ease(Ease::Linear)
                     .loops(-1, LoopType::Incremental);
}

void uiLang::OnClick() {
    vqLangMng* manager = vqLangMng::inst;
    if (!manager)
        return;
    SetEnable(false);
    // The answer may come after this component is gone, so the callback goes through a handle
    // instead of a bare this.
    manager->RefreshLanguage([handle = Handle<Component>(this)](const std::string& result) {
        if (auto* self = dynamic_cast<uiLang*>(handle.get()))
            self->OnResult(result);
    });
}

void uiLang::OnResult(const std::string& result) {
    SetEnable(true);
    if (result == "ok")
        if (Component* button = RefreshButton.get())
            Tweens::shakePosition(button->object(), kShakeSeconds, {10, 10});
    log::debug("language refresh: {}", result);
}

} // namespace tw
