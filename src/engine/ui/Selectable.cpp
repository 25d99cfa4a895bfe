/*
 * Presses and hovering just set flags; the look follows when the per-frame update derives the
 * state and moves the target's tint or scale towards it. Enabling does the same in one jump, and
 * disabling clears the flags and gives the target its plain look back. Button adds clicks, which
 * obey the same interactable test.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace tw {

bool Selectable::isInteractable() const {
    return interactable && CanvasGroup::interactableAt(object());
}

Selectable::State Selectable::state() const {
    if (!isInteractable())
        return State::Disabled;
    if (m_pressed)
        return State::Pressed;
    return m_hovered ? State::Highlighted : State::Normal;
}

Graphic* Selectable::target() const {
    if (Graphic* chosen = targetGraphic.get())
        return chosen;
    return object().get<Graphic>();
}

bool Selectable::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Hover;
}

void Selectable::pointerDown(PointerData&) {
    // A press that begins while the control is off stays ignored, even if the control is switched
    // on before the release.
    m_pressed = isInteractable();
}

void Selectable::pointerUp(PointerData&) {
    m_pressed = false;
}

void Selectable::pointerEnter(PointerData&) {
    m_hovered = true;
}

void Selectable::pointerExit(PointerData&) {
    m_hovered = false;
}

void Selectable::enabled() {
    m_pressed = m_hovered = false;
    apply(true);
}

void Selectable::disabled() {
    m_pressed = m_hovered = false;
    // Leave the target as it would be without this control.
    if (Graphic* tinted = m_tinted.get())
        tinted->tint = Color::white();
    if (m_squash != 1) {
        if (Graphic* shown = target())
            shown->transform().setLocalScale(m_restScale);
        m_squash = 1;
    }
}

void Selectable::update() {
    apply(false);
}

void Selectable::apply(bool instant) {
    Graphic* shown = target();
    if (!shown)
        return;
    const State now = state();
    // The step is a share of the gap that remains, so the change slows as it nears its goal: with
    // a fade of 0.1 s and a frame of 0.025 s it is 0.25, which takes a squash from 1 towards 0.92
    // to 0.98, then 0.965.
    const float step = instant || fadeDuration <= 0 ? 1 : std::min(1.0f, Time::unscaledDelta() / fadeDuration);

    if (transition == Transition::ColorTint) {
        const Color goal = now == State::Disabled      ? disabledColor
                           : now == State::Pressed     ? pressedColor
                           : now == State::Highlighted ? highlightedColor
                                                       : normalColor;
        m_tint = Color::lerp(m_tint, goal, step);
        // When the target has changed, the graphic tinted before must get its white back, since
        // nothing here would touch it again.
        if (m_tinted && m_tinted.get() != shown)
            m_tinted->tint = Color::white();
        m_tinted = shown;
        shown->tint = m_tint;
    } else if (transition == Transition::Scale) {
        const float goal = now == State::Pressed ? pressedScale : 1;
        // A squash of exactly 1 means at rest: the object's scale is left alone, and the next
        // press reads it afresh as the rest scale. The snap below makes sure that 1 is reached
        // again.
        if (m_squash == 1 && goal == 1)
            return;
        if (m_squash == 1)
            m_restScale = shown->transform().localScale();
        m_squash = lerp(m_squash, goal, step);
        if (std::abs(m_squash - goal) < 1e-3f)
            m_squash = goal;
        shown->transform().setLocalScale(m_restScale * m_squash);
    }
}

bool Button::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::handles(kind);
}

void Button::pointerClick(PointerData&) {
    if (isInteractable())
        onClick();
}

} // namespace tw
