/*
 * Flies an arrow off along its parent turret's facing and settles its first contact. Enabling
 * resets the arrow and arms it, shoot gives it one impulse, and the first collision disarms it, so
 * later contacts are ignored. A figure is killed and the arrow vanishes at once; anything else
 * makes it fade out and then switch itself off, ready to be enabled again.
 */
#include "stage/traps/Arrow.h"

#include "engine/anim/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/characters/Character.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tw {
namespace {

constexpr float kBreakSeconds = 0.2f;
// Tags that make the arrow vanish at once. Having one of them does not guarantee a Character
// component, which is why collisionEnter still checks for it.
constexpr std::array<std::string_view, 4> kFigures = {"Spy", "Female", "Enemy", "Turret"};

} // namespace

void Arrow::awake() {
    m_rigidbody = get<Rigidbody>();
    m_rendererArrow = get<SpriteRenderer>();
    m_collider = get<PolygonCollider>();
}

void Arrow::enabled() {
    if (m_rendererArrow) {
        Tweens::kill(*m_rendererArrow);
        m_rendererArrow->color = Color{1, 1, 1, 1};
    }
    // A hide left over from an earlier break would otherwise switch the arrow off in the middle of
    // its new use.
    cancelInvoke("onHide");
    if (m_rigidbody) {
        m_rigidbody->setVelocity({0, 0});
        m_rigidbody->setAngularVelocity(0);
    }
    // Armed while it still rests in its slot; until the shot it is the collider, which the turret
    // keeps off, that prevents a hit.
    m_bOn = true;
}

void Arrow::shoot(float fForce) {
    Object* turret = object().parent();
    if (!m_rigidbody || !turret)
        return;
    // The 90 degrees account for the base vector (0, 1) pointing up rather than along the facing.
    // A turret at rotation 0 gives -90, and a mirrored one 90, the opposite way.
    float degrees = turret->transform().localRotation() - 90;
    if (turret->transform().localScale().x < 0)
        degrees += 180;
    m_rigidbody->addForce(G::GetRotatePoint(0, 1, degrees) * fForce, ForceMode::Impulse);
}

void Arrow::collisionEnter(const Collision& collision) {
    if (!m_bOn)
        return;
    // Cleared before anything else happens, so an arrow that touches two bodies acts on the first
    // one only.
    m_bOn = false;
    Object& other = collision.object();
    GameSnd::Play("arrow_ok");
    if (std::ranges::find(kFigures, other.tag()) != kFigures.end()) {
        object().setActive(false);
        if (m_rigidbody)
            m_rigidbody->setVelocity({0, 0});
        if (Character* figure = other.get<Character>())
            figure->onDie(false);
        return;
    }
    if (m_rendererArrow)
        Tweens::fade(*m_rendererArrow, 0, kBreakSeconds);
    // Waits exactly as long as the fade, so the arrow is switched off when it has become
    // invisible.
    invoke("onHide", kBreakSeconds, [this] { object().setActive(false); });
}

} // namespace tw
