/*
 * Serves both pins with helpers that keep no state: pointer input turned into stage coordinates,
 * sprite widths, and the glow's pulse, whose running tween the caller stores and passes back in.
 */
#include "stage/pins/PinLook.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "framework/G.h"

namespace tw {
namespace {

std::optional<Vec2> toStage(std::optional<Vec2> screen) {
    if (!screen)
        return std::nullopt;
    return G::StageCamera ? G::StageCamera->screenToWorld(*screen) : Vec2{};
}

} // namespace

std::optional<Vec2> PinLook::pressed() {
    return toStage(Input::pressedThisFrame());
}

std::optional<Vec2> PinLook::released() {
    return toStage(Input::releasedThisFrame());
}

float PinLook::spriteWidth(const SpriteRenderer* renderer) {
    return renderer && renderer->sprite ? renderer->sprite.size().x : 0;
}

void PinLook::setWidth(SpriteRenderer* renderer, float width) {
    if (renderer)
        renderer->setSize({width, renderer->size().y});
}

Tween PinLook::shine(Object* glow, Tween running, bool on, Color grey) {
    // Ended before anything else, so a repeated call does not leave two pulses on one glow.
    running.kill();
    if (!glow)
        return {};
    glow->setActive(on);
    auto* renderer = glow->get<SpriteRenderer>();
    if (!on || !renderer)
        return {};
    // Black adds nothing under the additive material, so the pulse starts out invisible.
    renderer->color = Color{0, 0, 0, 1};
    return Tweens::color(*renderer, grey, kShineSeconds).ease(Ease::InOutCirc).loops(-1, LoopType::Yoyo);
}

} // namespace tw
