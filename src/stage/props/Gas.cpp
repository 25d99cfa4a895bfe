/*
 * Gives each gas drop a random turn, depth and size whenever it is enabled, working from the scale
 * and gravity stored in awake(), so that repeated use does not compound them.
 */
#include "stage/props/Gas.h"

#include "engine/physics/Rigidbody.h"
#include "framework/G.h"

namespace tw {

void Gas::awake() {
    m_rigidBody = get<Rigidbody>();
    if (m_rigidBody)
        m_fGravityScale = m_rigidBody->gravityScale();
    m_vec3Scale = transform().localScale();
}

void Gas::enabled() {
    transform().setLocalRotation(G::Rand(0.0f, 360.0f));
    transform().setLocalZ(G::Rand(0.0f, 1.0f));
    const float factor = G::Rand(mGasScaleMin, mGasScaleMax);
    transform().setLocalScale(m_vec3Scale * factor);
    if (m_rigidBody)
        m_rigidBody->setGravityScale(factor * m_fGravityScale);
}

} // namespace tw
