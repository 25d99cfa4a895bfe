#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace tw {

class Image;
class Object;

/// What the hint and the skip window share in their layouts.
namespace hintlayout {

/// The prices in Gold, as the windows' price labels are built: the windows read them from there.
inline constexpr int kHintPriceGold = 100;
inline constexpr int kSkipPriceGold = 300;

inline constexpr Vec2 kBoxSize{600, 700};
inline constexpr Vec2 kTextBox{500, 100};
inline constexpr Vec2 kPayButton{400, 116};
/// Heights in the window's body, from its middle.
inline constexpr float kPictureY = 170;
inline constexpr float kTextY = 30;
inline constexpr float kPayY = -90;
inline constexpr float kAdY = -230;

/// The window's big picture: its icon on a glowing disc of that colour.
void picture(Object& body, std::string_view sprite, Color glow);
/// An icon in the place of `beside`, as its sibling, so that either can be shown alone.
Object& itemIcon(Object& beside, std::string_view sprite);

} // namespace hintlayout
} // namespace tw
