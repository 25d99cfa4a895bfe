#pragma once

#include "engine/render/Sprite.h"

#include <functional>
#include <string_view>
#include <vector>

namespace tw {

/// Reads the sprite index that the asset build writes: a line a sprite,
/// `name page x y w h density pivotX pivotY left top right bottom`, the rectangle in page pixels from the top left,
/// the pivot in design pixels from the top left and the borders in design pixels, then the boxes of its visible and of
/// its opaque pixels, `x y w h` each in page pixels from the sprite's top left (a width of 0 for none); a line without
/// them takes the whole sprite as visible and none of it as opaque. A damaged line is logged and skipped.
/// `pageTexture` gives the texture of a page, once a page.
std::vector<Sprite::Data> parseSpriteIndex(std::string_view text, std::string_view source,
                                           const std::function<TexturePtr(const std::string&)>& pageTexture);

} // namespace tw
