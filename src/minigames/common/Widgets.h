#pragma once

#include "minigames/common/UIComponentBase.h"

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <any>
#include <functional>

namespace tw::minigame {

/// A bar whose fill grows from `minSize` at progress 0 to the whole track at 1.
class ProgressBar : public Component {
public:
    Handle<RectTransform> barFillArea;
    Handle<RectTransform> bar;
    float minSize = 60;

    /// Set at the end of this frame, once the layout stands.
    void SetProgress(float progress);
    void SetProgressAnimated(float fromProgress, float toProgress, float animDuration, float startDelay);
    float GetBarWidth(float progress) const;
};

/// A ring of two half images turned about their centre: 1 is the full ring.
class ProgressRing : public Component {
public:
    Handle<Object> firstHalf;
    Handle<Object> secondHalf;
    void SetProgress(float percent);

protected:
    void awake() override { SetProgress(0); }
};

/// An on/off slider: a knob on a track, tapped or dragged to either side.
class ToggleSlider : public UIComponentBase, public PointerHandler {
public:
    bool defaultIsOn = true;
    Handle<RectTransform> handle;
    Handle<RectTransform> handleSlideArea;
    float handleAnimSpeed = 0.15f;
    bool handleFollowsMouse = false;
    Handle<Graphic> handleColorGraphic;
    Color handleOnColor = Color::white();
    Color handleOffColor = Color::white();
    Handle<Text> onText;
    Handle<Text> offText;
    std::function<void(bool)> OnValueChanged;

    bool IsOn() const { return m_isOn; }
    void SetToggle(bool on, bool animate);
    void Toggle() { SetToggle(!m_isOn, true); }
    void SetUI(float t);
    void UpdateHandlePosition(const PointerData& data, bool dragEnded);

    bool handles(PointerEventKind kind) const override;
    void pointerDown(PointerData& data) override;
    void drag(PointerData& data) override;
    void pointerUp(PointerData& data) override;

protected:
    void start() override;
    void update() override;

private:
    bool m_isOn = false;
    /// Set by every `SetToggle`: a value set before the first frame is not replaced by `defaultIsOn`.
    bool m_toggleHasBeenSet = false;
    bool m_isHandleMoving = false;
    bool m_isHandleAnimating = false;
};

/// A row of a list: its button reports its index and data to the list.
class ClickableListItem : public UIComponentBase {
public:
    int Index = 0;
    std::any Data;
    std::function<void(int, const std::any&)> OnListItemClicked;

    Button* UIButton();
    void OnButtonClicked();

protected:
    void start() override;

private:
    Handle<Button> m_button;
};

} // namespace tw::minigame
