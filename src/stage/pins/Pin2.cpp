/*
 * Slides a group of bars from one end of its track to the other on a tap. set() builds the bars
 * and stores the group's starting offset in m_vec3GrpPin; pullPin() flips that offset's sign and
 * clears m_bMovedOk, and fixedUpdate() then moves the group until it reaches the end and sets the
 * flag again. Taps are ignored while the flag is clear, so a slide is finished before it can be
 * reversed.
 */
#include "stage/pins/Pin2.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/pins/PinLook.h"

#include <cmath>

namespace tw {
namespace {

constexpr Color kShineGrey{0.7f, 0.7f, 0.7f, 1};
constexpr float kNoDelay = -1;

} // namespace

void Pin2::awake() {
    if (PinGroup)
        m_vec3GrpPin = PinGroup->transform().localPosition();
}

void Pin2::enabled() {
    reset();
}

void Pin2::disabled() {
    reset();
    m_shine.kill();
}

void Pin2::reset() {
    m_bMovedOk = true;
    m_bPullPin = false;
    if (PinGroup)
        Tweens::kill(*PinGroup);
}

void Pin2::set(float fScale, const std::vector<std::pair<float, float>>& bars) {
    if (!PinGroup)
        return;
    PinGroup->setName(name());
    auto* base = BackSprite ? BackSprite->get<SpriteRenderer>() : nullptr;
    const float h = base ? base->size().y : 0;
    const float w = PinLook::spriteWidth(base) * fScale / G::_PFU;
    if (base)
        base->setSize({w, h});
    if (auto* glow = mShineSprite ? mShineSprite->get<SpriteRenderer>() : nullptr) {
        glow->setSize({w, h});
        glow->material = Material::additive();
    }
    if (auto* own = get<CapsuleCollider>())
        own->setSize({h + w, own->size().y});

    // A reused pin still holds the bars and cap of its last layout; without this they would pile
    // up.
    G::AllDestroyChilds(PinGroup->transform(), true);
    for (const auto& [l, r] : bars) {
        Object& bar = Templates::instantiate(Pin2Prefab, PinGroup);
        bar.transform().setLocalPosition({});
        bar.transform().setLocalRotation(0);
        // The bars carry the pin's own name, since hitPinTest() compares names: a tap on a bar
        // then counts as a tap on the pin.
        if (auto* one = bar.get<Pin2_1>())
            one->set(name(), l, r);
    }
    // This is h / 2 in from the track's left end: -1.75 for w = 4 and h = 0.5, so the first tap
    // slides the group to 1.75.
    m_vec3GrpPin = {h / 2 - w / 2, 0};
    PinGroup->transform().setLocalPosition(m_vec3GrpPin);
    if (!CapSprite.empty()) {
        Object& cap = Templates::instantiate(CapSprite, PinGroup);
        cap.transform().setLocalPosition({});
    }
    SetShine(false);
}

void Pin2::SetShine(bool on) {
    m_shine = PinLook::shine(mShineSprite, m_shine, on, kShineGrey);
}

bool Pin2::hitPinTest(Vec2 pointer) const {
    const RaycastHit hit = Physics::raycast(pointer, {}, 1, Layers::bit(StageLayer::Pin));
    return hit && hit.object().name() == name();
}

void Pin2::update() {
    const auto pressed = PinLook::pressed();
    if (!pressed || !m_bMovedOk)
        return;
    if (Stage::inst && !Stage::inst->CheckTouch())
        return;
    if (hitPinTest(*pressed))
        pullPin();
}

void Pin2::pullPin() {
    const float x0 = m_vec3GrpPin.x;
    m_bMovedOk = false;
    m_vec3GrpPin.x = -x0;
    m_fMovedSpeed = x0 >= 0 ? -kSlideSpeed : kSlideSpeed;
    SetShine(false);
    GameSnd::Play("pinswitch", 1, kNoDelay);
    if (!m_bPullPin) {
        m_bPullPin = true;
        if (Stage::inst)
            Stage::inst->PullPin();
    }
}

void Pin2::fixedUpdate() {
    if (m_bMovedOk || !PinGroup)
        return;
    const Vec2 at = PinGroup->transform().localPosition();
    // At most 0.042 units a step, so a slow frame slows the slide instead of making the group
    // jump.
    float x = at.x + std::min(Time::delta(), kMaxSlideStep) * m_fMovedSpeed;
    const float end = std::abs(m_vec3GrpPin.x);
    if (x <= -end) {
        x = -end;
        m_bMovedOk = true;
    } else if (x >= end) {
        x = end;
        m_bMovedOk = true;
    }
    PinGroup->transform().setLocalPosition({x, at.y});
}

void Pin2_1::set(const std::string& barName, float l, float r) {
    object().setName(barName);
    auto* bar = PinSprite ? PinSprite->get<SpriteRenderer>() : nullptr;
    const float h = bar ? bar->size().y : 0;
    const float b = PinLook::spriteWidth(bar) * l / G::_PFU;
    if (bar)
        bar->setSize({b, h});
    // Keeps the bar's near end at the group's origin at any angle. With b = 3 and h = 0.24 the
    // centre lies 1.38 out along the turned bar, and the circle's offset of -1.38 falls back on
    // the origin.
    transform().setLocalPosition(Vec2{b / 2 - h / 2, 0}.rotated(-r));
    transform().setLocalRotation(-r);
    if (auto* own = get<CapsuleCollider>())
        own->setSize({h / 2 + b, own->size().y});
    if (PinSprite) {
        if (auto* capsule = PinSprite->get<CapsuleCollider>())
            capsule->setSize({b, capsule->size().y});
        if (auto* circle = PinSprite->get<CircleCollider>())
            circle->setOffset({h / 2 - b / 2, circle->offset().y});
    }
}

} // namespace tw
