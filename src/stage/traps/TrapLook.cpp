/*
 * Sizes the sprite to the body's scale and undoes that scale on its own transform: at (3, 1) the
 * width triples and the x scale becomes 1/3.
 */
#include "stage/traps/TrapLook.h"

#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace tw {

void TrapLook::enabled() {
    if (!Body)
        return;
    const Vec2 scale = Body->transform().localScale();
    if (scale.x == 0 || scale.y == 0)
        return;
    if (auto* renderer = get<SpriteRenderer>())
        renderer->setSize({BaseSize.x * std::abs(scale.x), BaseSize.y * std::abs(scale.y)});
    transform().setLocalScale({1 / scale.x, 1 / scale.y});
}

} // namespace tw
