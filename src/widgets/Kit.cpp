/*
 * Makes the basic interface pieces that the other widgets are composed of. Everything starts from
 * node, which creates a sized and placed object; panel, icon and label add one graphic to it, and
 * button combines these three. Tones become sprite names through toneSprite, so art is chosen by
 * name alone.
 */
#include "widgets/Kit.h"

#include <fmt/format.h>

namespace tw::kit {
namespace {

/// Large buttons use the art with the wider rim once they pass this height.
constexpr float kLargeButtonHeight = 120;

// These words are the endings of sprite names: a new tone needs a case here and art with that
// ending, or it falls through to green.
std::string_view toneName(Tone tone) {
    switch (tone) {
    case Tone::Green: return "green";
    case Tone::Blue: return "blue";
    case Tone::Gold: return "gold";
    case Tone::Red: return "red";
    case Tone::Violet: return "violet";
    case Tone::Dusk: return "dusk";
    case Tone::Grey: return "grey";
    case Tone::Paper: return "paper";
    }
    return "green";
}

} // namespace

std::string toneSprite(std::string_view part, Tone tone) {
    return fmt::format("{}_{}", part, toneName(tone));
}

RectTransform& node(Object& parent, std::string_view name, Vec2 size, Vec2 position) {
    RectTransform& rect = RectTransform::create(name, &parent);
    rect.setSize(size);
    rect.setAnchoredPosition(position);
    return rect;
}

Image& panel(Object& parent, std::string_view name, std::string_view sprite, Vec2 size, Vec2 position) {
    RectTransform& rect = node(parent, name, size, position);
    // Sliced art stretches its middle and keeps its corners, so one sprite serves panels of many
    // sizes.
    Image& image = rect.object().add<Image>(sprite, ImageType::Sliced);
    return image;
}

Image& icon(Object& parent, std::string_view name, std::string_view sprite, Vec2 size, Vec2 position) {
    RectTransform& rect = node(parent, name, size, position);
    Image& image = rect.object().add<Image>(sprite);
    image.preserveAspect = true;
    // Icons and labels take no hits, so a tap on a button's content reaches its face.
    image.raycastTarget = false;
    return image;
}

Text& label(Object& parent, std::string_view name, std::string text, float size, Vec2 box, Vec2 position,
            bool onLight) {
    RectTransform& rect = node(parent, name, box, position);
    Text& shown = rect.object().add<Text>(std::move(text), size);
    shown.raycastTarget = false;
    // Text may shrink to 24 to fit its box, but the limit never exceeds the asked size: 40 may go
    // down to 24, while 20 stays 20.
    shown.style.minSize = std::min(size, kTextSmall);
    if (onLight) {
        shown.color = palette::ink;
    } else {
        shown.color = palette::paper;
        // The outline grows with the text but is never thinner than 3: size 24 gets 3, size 45
        // gets 5.
        shown.style.outlineWidth = std::max(3.0f, size / 9);
        shown.style.outlineColor = palette::ink;
    }
    return shown;
}

Button& button(Object& parent, std::string_view name, const ButtonLook& look, Vec2 position) {
    // The default height of 110 takes the normal art, a height of 136 the large one.
    const bool large = look.size.y >= kLargeButtonHeight;
    // The art's names put the size last: "ui_button_green_large".
    const std::string sprite = toneSprite("ui_button", look.tone) + (large ? "_large" : "");
    Image& face = panel(parent, name, sprite, look.size, position);
    Object& object = face.object();
    Button& control = object.add<Button>();
    control.transition = Transition::Scale;
    control.targetGraphic = &face;

    const bool onLight = look.tone == Tone::Paper;
    // The face's lower rim is its shade: content sits a little above the middle.
    const float lift = look.size.y * 0.05f;
    const float iconSide = look.size.y * 0.56f;
    if (!look.iconSprite.empty() && look.text.empty()) {
        icon(object, "Icon", look.iconSprite, {iconSide, iconSide}, {0, lift});
    } else if (!look.iconSprite.empty()) {
        // The words keep a gap from the icon, so that a long word shrinks before it reaches it.
        const float gap = look.size.y * 0.1f;
        const float rightPad = look.size.y * 0.1f;
        // With an icon, the default 300 by 110 look leaves 300 - 61.6 - 33 - 11 - 11 = 183.4 for
        // the words. The icon then ends at -55.4 and the label runs from -44.4 to 139, which is 11
        // from the icon and 11 from the right edge.
        const float textWidth = look.size.x - iconSide - look.size.y * 0.3f - gap - rightPad;
        icon(object, "Icon", look.iconSprite, {iconSide, iconSide},
             {-(look.size.x - iconSide) / 2 + look.size.y * 0.3f, lift});
        label(object, "Label", look.text, look.textSize, {textWidth, look.size.y * 0.7f},
              {(look.size.x - textWidth) / 2 - rightPad, lift}, onLight);
    } else if (!look.text.empty()) {
        label(object, "Label", look.text, look.textSize, {look.size.x - look.size.y * 0.4f, look.size.y * 0.7f},
              {0, lift}, onLight);
    }
    return control;
}

Button& closeButton(Object& parent, std::string_view name, Vec2 position) {
    return button(parent, name, {.tone = Tone::Red, .iconSprite = "icon_close", .size = {84, 84}}, position);
}

std::string groupedNumber(std::int64_t value) {
    const bool negative = value < 0;
    // Negating as unsigned also works for the lowest 64-bit value, whose magnitude does not fit
    // the signed type.
    const auto magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Going from the right keeps the positions still to come valid: "1234567" becomes "1234,567",
    // then "1,234,567". The sign is added last, so it never counts as a digit.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return negative ? "-" + digits : digits;
}

} // namespace tw::kit
