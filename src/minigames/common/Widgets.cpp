/*
 * Runs the progress displays, the toggle and the clickable list row. In the toggle, pointer events
 * pass through UpdateHandlePosition to SetToggle, which stores the value, tells the listener and
 * then moves the knob. While the knob is held or animated, update derives colours and label
 * opacity from its position, so the looks follow the movement. Widths and positions come from the
 * track's current size.
 */
#include "minigames/common/Widgets.h"

#include "minigames/common/UIAnimation.h"
#include "minigames/common/Utilities.h"

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace tw::minigame {

// With minSize 60 and a track 300 wide, progress 0.5 gives 60 + 240 * 0.5 = 180. Progress is not
// clamped, and without a track the width stays at minSize.
float ProgressBar::GetBarWidth(float progress) const {
    const RectTransform* area = barFillArea.get();
    const float width = area ? area->width() : minSize;
    return minSize + (width - minSize) * progress;
}

void ProgressBar::SetProgress(float progress) {
    // At the end of the frame: the track's width is known only once the layout has run.
    invoke("progress", 0, [this, progress] {
        if (RectTransform* fill = bar.get())
            fill->setSizeDelta({GetBarWidth(progress), fill->sizeDelta().y});
    });
}

void ProgressBar::SetProgressAnimated(float fromProgress, float toProgress, float animDuration, float startDelay) {
    RectTransform* fill = bar.get();
    if (!fill)
        return;
    // A SetProgress still waiting for the end of the frame would overwrite the animated width, and
    // so could an older animation on the fill.
    cancelInvoke("progress");
    UIAnimation::DestroyAllAnimations(fill->object());
    // Puts the fill at its starting width at once, before the start delay runs. The track is
    // measured here immediately, so the layout must already have run.
    fill->setSizeDelta({GetBarWidth(fromProgress), fill->sizeDelta().y});
    UIAnimation& grow = UIAnimation::Width(*fill, GetBarWidth(fromProgress), GetBarWidth(toProgress), animDuration);
    grow.startDelay = startDelay;
    grow.Play();
}

// `percent` is a fraction from 0 to 1. The first half turns from 180 to 0 degrees over 0 to 0.5,
// the second over 0.5 to 1: at 0.75 they stand at 0 and 90.
void ProgressRing::SetProgress(float percent) {
    const float a = std::clamp(2 * percent, 0.0f, 1.0f);
    const float b = std::clamp(2 * (percent - 0.5f), 0.0f, 1.0f);
    if (Object* first = firstHalf.get())
        first->transform().setLocalRotation(180 - 180 * a);
    if (Object* second = secondHalf.get())
        second->transform().setLocalRotation(180 - 180 * b);
}

void ToggleSlider::start() {
    if (!m_toggleHasBeenSet)
        SetToggle(defaultIsOn, false);
}

// The value is stored before the listener runs, so IsOn already agrees with the argument. The
// listener is called even when the value is unchanged or the knob is missing, and also for the
// default set by start.
void ToggleSlider::SetToggle(bool on, bool animate) {
    m_isOn = on;
    m_toggleHasBeenSet = true;
    if (OnValueChanged)
        OnValueChanged(on);
    RectTransform* knob = handle.get();
    RectTransform* track = handleSlideArea.get();
    if (!knob || !track)
        return;
    // Positions count from the track's middle: a track 100 wide puts the knob at 50 or -50.
    const float target = (on ? 0.5f : -0.5f) * track->width();
    if (animate && handleAnimSpeed > 0) {
        UIAnimation& move = UIAnimation::PositionX(*knob, target, handleAnimSpeed);
        move.style = UIAnimation::Style::EaseOut;
        m_isHandleAnimating = true;
        // The slider may be gone when the animation ends, so the callback holds a handle and
        // checks it rather than capturing `this`.
        Handle<ToggleSlider> self = this;
        move.OnAnimationFinished = [self, on](Object&) {
            if (ToggleSlider* slider = self.get()) {
                slider->m_isHandleAnimating = false;
                slider->SetUI(on ? 1 : 0);
            }
        };
        move.Play();
    } else {
        knob->setAnchoredPosition({target, 0});
        SetUI(on ? 1 : 0);
    }
}

// Blends from off at 0 to on at 1: a red of 0.2 off and 0.8 on gives 0.35 at 0.25. The labels
// cross-fade through alpha alone.
void ToggleSlider::SetUI(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Graphic* knob = handleColorGraphic.get()) {
        const Color& off = handleOffColor;
        const Color& onColor = handleOnColor;
        knob->color = {off.r + (onColor.r - off.r) * t, off.g + (onColor.g - off.g) * t,
                       off.b + (onColor.b - off.b) * t, off.a + (onColor.a - off.a) * t};
    }
    if (Text* shown = onText.get())
        shown->color.a = t;
    if (Text* shown = offText.get())
        shown->color.a = 1 - t;
}

void ToggleSlider::update() {
    if (!m_isHandleMoving && !m_isHandleAnimating)
        return;
    RectTransform* knob = handle.get();
    RectTransform* track = handleSlideArea.get();
    // Inverse of the target formula in SetToggle: on a track 100 wide, a knob at 25 gives 75 / 100
    // = 0.75. The width test prevents a division by zero.
    if (knob && track && track->width() > 0)
        SetUI((knob->anchoredPosition().x + track->width() / 2) / track->width());
}

bool ToggleSlider::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Drag;
}

void ToggleSlider::pointerDown(PointerData& data) {
    m_isHandleMoving = true;
    UpdateHandlePosition(data, false);
}

void ToggleSlider::drag(PointerData& data) {
    UpdateHandlePosition(data, false);
}

void ToggleSlider::pointerUp(PointerData& data) {
    m_isHandleMoving = false;
    UpdateHandlePosition(data, true);
}

// With handleFollowsMouse, pressing and dragging just move the knob and the switch waits for the
// release. Otherwise a press or drag can switch at once.
void ToggleSlider::UpdateHandlePosition(const PointerData& data, bool dragEnded) {
    RectTransform* track = handleSlideArea.get();
    Camera* camera = data.camera.get();
    if (!track || !camera)
        return;
    const float half = track->width() / 2;
    const float x = std::clamp(track->screenToLocal(data.position, *camera).x, -half, half);
    if (!dragEnded && handleFollowsMouse) {
        if (RectTransform* knob = handle.get())
            knob->setAnchoredPosition({x, 0});
        return;
    }
    // Comparing with m_isOn keeps repeated drag events on one side from calling the listener and
    // starting the animation again. The exact middle counts as off.
    if (x > 0 && !m_isOn)
        SetToggle(true, true);
    else if (x <= 0 && m_isOn)
        SetToggle(false, true);
}

// The button is looked up on first use and kept; while none is found, the next call searches
// again.
Button* ClickableListItem::UIButton() {
    if (!m_button)
        m_button = get<Button>();
    return m_button.get();
}

void ClickableListItem::start() {
    Button* button = UIButton();
    if (!button) {
        log::error("[ClickableListItem] {} has no button to listen to", object().name());
        return;
    }
    button->onClick.add([this] { OnButtonClicked(); });
}

// Index and Data are read at the click, so a row given new values reports those without a new
// listener.
void ClickableListItem::OnButtonClicked() {
    if (OnListItemClicked)
        OnListItemClicked(Index, Data);
    else
        log::warning("[ClickableListItem] OnListItemClicked has not been set on object {}", object().name());
}

} // namespace tw::minigame
