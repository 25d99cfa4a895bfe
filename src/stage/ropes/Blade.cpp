/*
 * Keeps the object on the pointer from an accepted press until the release, with the trail shown
 * only in between. Enabling and disabling both end the following, so a press never carries over.
 */
#include "stage/ropes/Blade.h"

#include "engine/core/Time.h"
#include "engine/scene/Input.h"
#include "framework/G.h"
#include "stage/Stage.h"

namespace tw {

void Blade::enabled() {
    stop();
}

void Blade::disabled() {
    stop();
}

void Blade::begin(Vec2 pointer) {
    // Placed before the trail shows, so that it does not streak from where the last press ended.
    transform().setPosition(pointer);
    m_vec3OldPos = pointer;
    m_fTime = 0;
    m_bBlade = true;
    if (TailSprite)
        TailSprite->setActive(true);
}

void Blade::stop() {
    m_bBlade = false;
    if (TailSprite)
        TailSprite->setActive(false);
}

void Blade::update() {
    const Vec2 pointer = G::getMousePos();
    // Without a stage any press counts. A press and release within one frame start and stop before
    // the move below.
    if (Input::pressedThisFrame() && (!Stage::inst || Stage::inst->CheckTouch()))
        begin(pointer);
    if (m_bBlade && Input::releasedThisFrame())
        stop();
    if (!m_bBlade)
        return;
    m_fTime += Time::delta();
    if (m_fTime >= kRestartSeconds) {
        m_fTime = 0;
        m_vec3OldPos = pointer;
    }
    transform().setPosition(pointer);
}

} // namespace tw
