/*
 * Shows a burnt look once: the first onDie() decides it, so a death without fire also keeps a
 * later fire from showing, and enabling the object again clears flames, tint and flag.
 */
#include "stage/props/Treasure.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/props/PropParts.h"

namespace tw {

void Treasure::awake() {
    m_sprite = get<SpriteRenderer>();
}

void Treasure::enabled() {
    PropParts::stopParticles(FireParticle);
    PropParts::setActive(FireParticle, false);
    if (m_sprite)
        m_sprite->color = PropParts::kWhite;
    m_bDie = false;
}

void Treasure::onDie(bool bFire) {
    if (m_bDie)
        return;
    if (bFire) {
        PropParts::playParticles(FireParticle);
        if (m_sprite)
            m_sprite->color = PropParts::kBurnt;
    }
    m_bDie = true;
}

} // namespace tw
