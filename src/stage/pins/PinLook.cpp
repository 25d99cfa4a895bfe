#include "stage/pins/PinLook.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace tw {

float PinLook::spriteWidth(const SpriteRenderer* renderer) {
    return renderer && renderer->sprite ? renderer->sprite.size().x : 0;
}

void PinLook::setWidth(SpriteRenderer* renderer, float width) {
    if (renderer)
        renderer->setSize({width, renderer->size().y});
}

Tween PinLook::shine(Object* glow, Tween running, bool on, Color grey) {
    running.kill();
    if (!glow)
        return {};
    glow->setActive(on);
    auto* renderer = glow->get<SpriteRenderer>();
    if (!on || !renderer)
        return {};
    renderer->color = Color{0, 0, 0, 1};
    return Tweens::color(*renderer, grey, kShineSeconds).ease(Ease::InOutCirc).loops(-1, LoopType::Yoyo);
}

} // namespace tw
