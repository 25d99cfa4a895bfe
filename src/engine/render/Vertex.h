#pragma once

#include "engine/core/Math.h"

namespace tw {

struct Vertex {
    Vec2 position;
    Vec2 uv;                 ///< Texture pixels from the top left; see `Sprite::uv`.
    Color color{1, 1, 1, 1}; ///< Not premultiplied.
};

} // namespace tw
