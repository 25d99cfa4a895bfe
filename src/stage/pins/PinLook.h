#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

#include <optional>

namespace tw {

class Object;
class SpriteRenderer;

/// What both kinds of pin share: the pointer in stage coordinates, the bar sizes that come from their sprites, and
/// the hint's glow.
namespace PinLook {
/// Where the primary pointer went down, or up, in this frame, in stage coordinates (zero without a stage camera).
std::optional<Vec2> pressed();
std::optional<Vec2> released();
/// The design-pixel width of the renderer's sprite; 0 for none.
float spriteWidth(const SpriteRenderer* renderer);
/// Sizes the renderer of the object (a drawing mode that takes a size) and keeps its height.
void setWidth(SpriteRenderer* renderer, float width);
/// Starts or stops the glow object's pulse from black to `grey` under an additive material; answers the tween.
Tween shine(Object* glow, Tween running, bool on, Color grey);
inline constexpr float kShineSeconds = 0.3f;
} // namespace PinLook

} // namespace tw
