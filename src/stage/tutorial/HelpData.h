#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

#include <string>

namespace tw {

class Object;

/// What a tutorial marker is: a circle around what to touch (a `Circle2` lets only touches inside it through), a
/// pointing hand that also makes the pin under it glow, or a short text.
enum class HelpType { Circle = 0, Circle2 = 1, Action = 2, AHint = 3, Text = 4 };
/// A step's state while it is shown; it only ever rises while the step is applied.
enum class HelpState { None = 0, Ready = 1, Pass = 2, Click = 3, Absolute = 4 };

/// One tutorial marker, as the map builder reads it from a "help_" body of the stage.
struct HelpData {
    HelpType m_eHelpType = HelpType::Circle;
    /// The marker's object while it is shown.
    Handle<Object> m_gobjHelp;
    /// The template: the body's folder and "/help_circle", "/help_hint" or "/help_text".
    std::string m_sPrefab;
    /// The body's position in world units, its scale and its rotation in degrees (clockwise on screen).
    float m_x = 0, m_y = 0;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    /// How it comes in: 1 grows from nothing, 2 and 3 shrink from twice and three times its size, 4 shrinks from
    /// five times while flying in; anything else appears at its size.
    int m_nAction = 0;
    /// Negative: it shows that many seconds after its step.
    float m_fDelayTime = 0;
    int m_nBlink = 0;
    /// How long it takes to come in: 1, 2, 3 for 0.4, 0.7 and 1 s, 99 at once, else 0.5 s.
    int m_nATime = 0;
    // Text markers only: a localisation key behind one leading character, the alignment across (0 to 2: left,
    // centre, right) and up and down (0 to 2: upper, middle, lower), the size in design pixels and the colour.
    std::string m_sLangText;
    int m_nAlign = 1;
    int m_nVAlign = 1;
    int m_nFontSize = 40;
    Color m_colText = Color::white();
};

} // namespace tw
