#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <string>

namespace tw {

class Button;

/// The developer's button that fetches the current language again. It stays only in download mode.
class uiLang : public Component {
public:
    Handle<Component> RefreshButton;
    Handle<Object> DisabledImage;
    Handle<Object> LoadingImage;
    /// Seconds.
    static constexpr float kTurnSeconds = 2;
    static constexpr float kShakeSeconds = 0.7f;

    void OnClick();

protected:
    void start() override;

private:
    void SetEnable(bool on);
    void OnResult(const std::string& result);
    Tween m_spin;
    int m_listener = -1;
};

/// Takes drags and does nothing with them, so that a drag on it moves nothing below.
class uiLangDrag : public Component, public PointerHandler {
public:
    bool handles(PointerEventKind kind) const override { return kind == PointerEventKind::Drag; }
};

} // namespace tw
