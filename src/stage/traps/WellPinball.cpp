/*
 * Plays a ring on each collision and, where a sprite is set, flashes it in colHit and fades it
 * back to white.
 */
#include "stage/traps/WellPinball.h"

#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameSnd.h"

namespace tw {
namespace {

/// An impact at this relative speed rings at full volume.
constexpr float kFullVolumeSpeed = 7;

} // namespace

float well_pinball::volumeFor(Vec2 relativeVelocity) {
    // Not capped here: 3.5 gives 0.5, and 14 gives 2.
    return relativeVelocity.length() / kFullVolumeSpeed;
}

void well_pinball::enabled() {
    if (!renderSprite)
        return;
    Tweens::kill(*renderSprite);
    renderSprite->color = Color{1, 1, 1, 1};
}

void well_pinball::collisionEnter(const Collision& collision) {
    GameSnd::Play("pingpong", volumeFor(collision.relativeVelocity));
    if (!renderSprite)
        return;
    // A fade still running from the last hit would otherwise go on changing the new flash's
    // colour.
    Tweens::kill(*renderSprite);
    renderSprite->color = colHit;
    Tweens::color(*renderSprite, Color{1, 1, 1, 1}, kFlashSeconds);
}

} // namespace tw
