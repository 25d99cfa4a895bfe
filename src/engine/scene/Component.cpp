/*
 * Turns changes of a component's own switch and of its object's activity into callbacks, keeping
 * `enabled` and `disabled` in strict alternation through `m_live`. `setEnabled` handles the
 * switch, while the object calls `wake` and `sleep`. The base bodies of the frame and contact
 * callbacks set bits in `m_quiet`, by which the world and the physics learn what they can skip.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace tw {

Component::~Component() = default;

void Component::update() {
    // Reached only without an override, or when an override calls the base, which then marks the
    // component quiet as well.
    m_quiet |= World::walkBit(World::Walk::Update);
}

void Component::lateUpdate() {
    m_quiet |= World::walkBit(World::Walk::LateUpdate);
}

void Component::fixedUpdate() {
    m_quiet |= World::walkBit(World::Walk::FixedUpdate);
}

// The phases by their order in the physics: enter, stay, exit.
void Component::collisionEnter(const Collision&) {
    m_quiet |= contactBit(0, false);
}

void Component::collisionStay(const Collision&) {
    m_quiet |= contactBit(1, false);
}

void Component::collisionExit(const Collision&) {
    m_quiet |= contactBit(2, false);
}

void Component::triggerEnter(Collider&) {
    m_quiet |= contactBit(0, true);
}

void Component::triggerStay(Collider&) {
    m_quiet |= contactBit(1, true);
}

void Component::triggerExit(Collider&) {
    // Bit 3 + 2 + 3 = 8, the highest that `contactBit` gives here.
    m_quiet |= contactBit(2, true);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!m_object || !m_object->activeInHierarchy() || !m_awoken)
        return;
    if (enabled && !m_live && !m_destroying) {
        // Set before the callback, so that a nested `setEnabled(false)` in it finds the component
        // live and is answered with `disabled`.
        m_live = true;
        m_object->m_world.listLive(*this);
        World::guardedCall(*this, "enabled", [this] { this->enabled(); });
    } else if (!enabled && m_live) {
        m_live = false;
        World::guardedCall(*this, "disabled", [this] { disabled(); });
    }
}

void Component::wake() {
    if (m_destroying)
        return;
    if (!m_awoken) {
        m_awoken = true;
        World::guardedCall(*this, "awake", [this] { awake(); });
    }
    // Tested after `awake`, which may have switched the component or its object off.
    if (m_enabled && !m_live && m_object->activeInHierarchy()) {
        m_live = true;
        m_object->m_world.listLive(*this);
        World::guardedCall(*this, "enabled", [this] { enabled(); });
    }
}

void Component::sleep() {
    if (m_live) {
        m_live = false;
        World::guardedCall(*this, "disabled", [this] { disabled(); });
    }
    stopAllRoutines();
}

void Component::destroy() {
    if (m_destroying)
        return;
    m_destroying = true;
    m_object->m_world.scheduleComponentDestroy(*this);
}

} // namespace tw
