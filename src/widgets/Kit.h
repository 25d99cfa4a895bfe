#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tw::kit {

/// The game's colours: ink for outlines and text on light faces, the night blues for backgrounds, paper for light
/// faces, and a face and a shade for each tone.
namespace palette {
inline constexpr Color ink = Color::hex(0x1e1b33);
inline constexpr Color night = Color::hex(0x2b2d5c);
inline constexpr Color dusk = Color::hex(0x46489a);
inline constexpr Color steel = Color::hex(0x8e9bc4);
inline constexpr Color mist = Color::hex(0xdce3f7);
inline constexpr Color paper = Color::hex(0xfff8ea);
inline constexpr Color green = Color::hex(0x5bd25b);
inline constexpr Color blue = Color::hex(0x3fa9f5);
inline constexpr Color gold = Color::hex(0xffc83d);
inline constexpr Color red = Color::hex(0xff5a5f);
inline constexpr Color violet = Color::hex(0xa66bff);
} // namespace palette

/// The face colour of a control: green goes on, red closes or warns, gold is for pins and Gold.
enum class Tone { Green, Blue, Gold, Red, Violet, Dusk, Grey, Paper };

/// The smallest side of anything a finger is to hit, in design pixels.
inline constexpr float kMinTouch = 72;
/// Text sizes in design pixels; nothing is smaller than `kTextSmall`, but a caption under a small button, which may
/// shrink a little to keep a long word on its line.
inline constexpr float kTextSmall = 24;
inline constexpr float kTextBody = 30;
inline constexpr float kTextButton = 40;
inline constexpr float kTextTitle = 48;

/// "ui_button_green", "ui_ribbon_red"...: the sprite of a part in a tone.
std::string toneSprite(std::string_view part, Tone tone);

/// A new interface object of that size, centred on `position` from its parent's centre.
RectTransform& node(Object& parent, std::string_view name, Vec2 size, Vec2 position = {});
/// A sliced image over a new object of that size.
Image& panel(Object& parent, std::string_view name, std::string_view sprite, Vec2 size, Vec2 position = {});
/// An icon at its own shape, fitted into the size.
Image& icon(Object& parent, std::string_view name, std::string_view sprite, Vec2 size, Vec2 position = {});
/// Text in the game's face: paper with an ink outline on dark and coloured faces, or ink on light ones.
Text& label(Object& parent, std::string_view name, std::string text, float size, Vec2 box, Vec2 position = {},
            bool onLight = false);

struct ButtonLook {
    Tone tone = Tone::Green;
    std::string text;
    /// An icon left of the text, or alone when there is no text.
    std::string iconSprite;
    Vec2 size{300, 110};
    float textSize = kTextButton;
};
/// A chunky button that squashes when pressed. Its text is the child "Label", its icon the child "Icon".
Button& button(Object& parent, std::string_view name, const ButtonLook& look, Vec2 position = {});
/// The red round close button of popups.
Button& closeButton(Object& parent, std::string_view name = "BtnClose", Vec2 position = {});

/// "1,250": digits grouped by three.
std::string groupedNumber(std::int64_t value);

} // namespace tw::kit
