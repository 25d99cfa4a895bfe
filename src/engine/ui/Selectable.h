#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace tw {

/// How a control shows that it is pressed, hovered or switched off.
enum class Transition {
    None,
    ColorTint, ///< The target graphic's colour is multiplied by the state's colour.
    Scale,     ///< The target's object squashes while pressed.
};

/// The base of the controls: interactable or not (itself and through canvas groups), with a transition between its
/// states. The transitions run on unscaled time, so they work while the game is paused.
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    /// Null: the first graphic of the object.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Seconds a transition takes.
    float fadeDuration = 0.1f;
    /// The scale of the target while pressed, for the scale transition.
    float pressedScale = 0.92f;

    /// Interactable itself, and no canvas group above says otherwise.
    bool isInteractable() const;
    State state() const;
    Graphic* target() const;

    bool handles(PointerEventKind kind) const override;
    void pointerDown(PointerData& data) override;
    void pointerUp(PointerData& data) override;
    void pointerEnter(PointerData& data) override;
    void pointerExit(PointerData& data) override;

protected:
    void enabled() override;
    void disabled() override;
    void update() override;

private:
    /// The transition's look for a state: a colour, or a scale factor.
    void apply(bool instant);

    bool m_pressed = false;
    bool m_hovered = false;
    Color m_tint = Color::white();
    float m_squash = 1;
    /// The target's scale when not squashed, and the graphic that carries the tint.
    Vec2 m_restScale{1, 1};
    Handle<Graphic> m_tinted;
};

/// A control that runs its listeners when it is clicked while interactable.
class Button : public Selectable {
public:
    Callbacks<> onClick;

    bool handles(PointerEventKind kind) const override;
    void pointerClick(PointerData& data) override;
};

} // namespace tw
