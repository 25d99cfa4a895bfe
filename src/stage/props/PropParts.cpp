/*
 * Lets props handle optional template parts without checking for null themselves: with no object,
 * each helper does nothing.
 */
#include "stage/props/PropParts.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"

namespace tw {

void PropParts::tint(Object* look, Color color) {
    if (!look)
        return;
    for (SpriteRenderer* sprite : look->getAllInChildren<SpriteRenderer>(true))
        sprite->color = color;
}

void PropParts::playParticles(Object* effect) {
    if (!effect)
        return;
    // The object is switched on before its system is told to play, since effects such as flames
    // start out inactive.
    effect->setActive(true);
    if (auto* particles = effect->get<ParticleSystem>())
        particles->play();
}

void PropParts::stopParticles(Object* effect) {
    if (!effect)
        return;
    // The object itself stays active; hiding it is left to setActive().
    if (auto* particles = effect->get<ParticleSystem>())
        particles->stop();
}

void PropParts::setActive(Object* object, bool active) {
    if (object)
        object->setActive(active);
}

} // namespace tw
