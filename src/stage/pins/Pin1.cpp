/*
 * Drives a pin that a touch either pulls out of the stage or merely shakes. Each frame update()
 * takes a press, then a release, then follows the pointer in between; onTouchUp() hands the
 * recorded swipe to judgeRelease(), whose answer picks pullPin() or shakePin(). set() has to run
 * once the pin is placed, because both movements start from the rest positions it stores. A pull
 * sets m_bDie, which stops further input until enabled() clears it for the next use.
 */
#include "stage/pins/Pin1.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/Stage.h"
#include "stage/StageLayers.h"
#include "stage/pins/PinLook.h"

#include <cmath>

namespace tw {
namespace {

constexpr float kMovedSquared = 1e-10f; // a smaller move of the pointer is no move
constexpr float kFramesPerSecond = 60;  // swipe speeds are in world units a sixtieth of a second
constexpr float kTapSpeed = 0.05f;
constexpr float kSlowSwipe = 0.01f; // at or below: too slow, the pin shakes
constexpr int kAngleMargin = 30;    // whole degrees: swipes within 29 of the pin's line pull it
constexpr int kAcceptAbove = 300;
constexpr float kTravelInVisibleHeights = 1.2f;
constexpr float kNoDirection = 1e-5f;
constexpr float kPulseScale = 1.03f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kShakeDistance = 0.1f;
constexpr float kShakeSeconds = 0.07f;
constexpr int kShakeLoops = 2;
constexpr Color kShineGrey{0.3f, 0.3f, 0.3f, 1};
/// The sound of a pin plays every time: no re-trigger delay.
constexpr float kNoDelay = -1;

float normalisedDegrees(float degrees) {
    const float reduced = std::fmod(degrees, 360.0f);
    return reduced < 0 ? reduced + 360 : reduced;
}

} // namespace

int Pin1::modN(int x) {
    // The % operator keeps the sign of the dividend, so -60 % 360 is -60 and needs the 360 added
    // to become 300.
    const int reduced = x % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

bool Pin1::isAngleBetween(int x, int a, int b) {
    // Tests the shorter arc between a and b, whichever comes first. For a = 350 and b = 10, d is
    // 20 and x = 0 gives e = 10, inside; with a and b swapped, d is 340 and e is 350, inside
    // again.
    const int d = modN(b - a);
    const int e = modN(x - a);
    return d < 180 ? e < d : d < e;
}

std::optional<float> Pin1::judgeRelease(Vec2 pressStart, Vec2 swipeStart, Vec2 release, float swipeSeconds,
                                        float rotation, float frameSeconds) {
    // Measured from the press itself, not the restarted swipe, and ahead of the speed and angle
    // tests, so a tap pulls the pin however long it was held.
    if ((release - pressStart).length() < kTapDistance)
        return kTapSpeed;
    const float seconds = swipeSeconds > 0 ? swipeSeconds : frameSeconds;
    if (seconds <= 0)
        return std::nullopt;
    const float speed = (swipeStart - release).length() / seconds / kFramesPerSecond;
    if (speed <= kSlowSwipe)
        return std::nullopt;
    const int a = static_cast<int>(G::getAngle(release, swipeStart));
    const int z = static_cast<int>(normalisedDegrees(rotation));
    // Subtracting the margin lets one comparison cover both sides of the line. With z = 90, a
    // swipe at a = 80 gives -20, so 340, and pulls; a = 60 gives 0 and a = 120 gives 300, and both
    // shake.
    const int d = modN(z - (a + kAngleMargin));
    if (d > kAcceptAbove)
        return speed;
    return std::nullopt;
}

float Pin1::pullSeconds(float speed, float distance) {
    constexpr float kSlowest = 0.1f, kTapPull = 0.085f, kFastest = 0.3f, kFastRate = 12, kRatePerSpeed = 100;
    // A tap's 0.05 is lifted to 0.085, which makes 8.5 units a second: 17 units take 2 seconds.
    const float s = speed > kSlowest ? speed : kTapPull;
    const float rate = s > kFastest ? kFastRate : s * kRatePerSpeed;
    return distance / rate;
}

void Pin1::awake() {
    if (BodyPin) {
        m_srenBodyPin = BodyPin->get<SpriteRenderer>();
        m_capcollBodyPin = BodyPin->get<CapsuleCollider>();
    }
}

void Pin1::enabled() {
    Tweens::kill(object());
    m_vec3Size = transform().localScale();
    m_seqDown = {};
    m_bDown = false;
    m_bDie = false;
}

void Pin1::disabled() {
    m_shine.kill();
}

float Pin1::getPinWidth() const {
    return m_srenBodyPin ? m_srenBodyPin->size().x : 0;
}

float Pin1::getPinHeight() const {
    return m_srenBodyPin ? m_srenBodyPin->size().y : 0;
}

void Pin1::set(float fScale, int /*order*/) {
    auto* bar = PinSprite ? PinSprite->get<SpriteRenderer>() : nullptr;
    const float h = bar ? bar->size().y : 0;
    const float w = PinLook::spriteWidth(bar) * fScale / G::_PFU;
    if (bar)
        bar->setSize({w, h});
    if (auto* glow = mShineSprite ? mShineSprite->get<SpriteRenderer>() : nullptr) {
        glow->setSize({w, h});
        glow->material = Material::additive();
    }
    if (PinSprite) {
        // Puts the centre of the ring, h / 2 in from the bar's end, on the pin's origin. With w =
        // 6 and h = 0.64 the bar is centred at 2.68 and spans -0.32 to 5.68; the circle's offset
        // of -2.68 brings it back to 0.
        PinSprite->transform().setLocalPosition({w / 2 - h / 2, 0});
        if (auto* capsule = PinSprite->get<CapsuleCollider>())
            capsule->setSize({w, capsule->size().y});
        if (auto* circle = PinSprite->get<CircleCollider>())
            circle->setOffset({h / 2 - w / 2, circle->offset().y});
    }
    if (auto* own = get<CapsuleCollider>()) {
        own->setSize({h / 2 + w, own->size().y});
        own->setOffset({w / 2 - h / 2, own->offset().y});
    }
    m_vec3Pos = transform().position();
    m_vec3LocalPos = transform().localPosition();
    m_vec3Size = transform().localScale();
    SetShine(false);
}

void Pin1::SetShine(bool on) {
    m_shine = PinLook::shine(mShineSprite, m_shine, on, kShineGrey);
}

void Pin1::update() {
    if (m_bDie)
        return;
    if (Stage::inst && !Stage::inst->isPlaying())
        return;
    if (const auto pressed = PinLook::pressed())
        onTouchDown(*pressed);
    if (m_bDown)
        if (const auto released = PinLook::released())
            onTouchUp(*released);
    if (m_bDie)
        return;
    if (!m_bDown)
        return;
    const float dt = Time::delta();
    m_fMoveTime += dt;
    m_fSwipeTime += dt;
    const Vec2 pointer = G::getMousePos();
    if ((pointer - m_vec3MovePos).lengthSquared() >= kMovedSquared) {
        m_fMoveTime = 0;
        m_vec3MovePos = pointer;
    }
    // After half a second without movement the swipe begins again here, so a long hold does not
    // water down the speed of the flick that follows. m_vec2StartPos stays, as the tap test needs
    // the original press.
    if (m_fMoveTime > kSwipeRestart) {
        m_fMoveTime = 0;
        m_fSwipeTime = 0;
        m_vec3SwipeStart = pointer;
    }
}

bool Pin1::hitPinTest(Vec2 pointer) {
    m_hitPin = Physics::raycast(pointer, {}, 1, Layers::bit(StageLayer::Pin));
    // Matched by name, so pins that share a name would all answer the same press.
    return m_hitPin && m_hitPin.object().name() == name();
}

void Pin1::onTouchDown(Vec2 pointer) {
    if (Stage::inst && !Stage::inst->CheckTouch())
        return;
    if (!hitPinTest(pointer))
        return;
    m_vec2StartPos = pointer;
    stopSeqDown();
    Sequence pulse = Tweens::sequence(object());
    pulse.append(Tweens::scaleX(object(), kPulseScale, kPulseSeconds));
    pulse.append(Tweens::scaleX(object(), 1, kPulseSeconds));
    pulse.loops(-1, LoopType::Yoyo);
    m_seqDown = pulse;
    m_fMoveTime = 0;
    m_fSwipeTime = 0;
    m_vec3SwipeStart = pointer;
    m_vec3MovePos = pointer;
    m_bDown = true;
}

void Pin1::onTouchUp(Vec2 pointer) {
    stopSeqDown();
    m_bDown = false;
    if (const auto speed = judgeRelease(m_vec2StartPos, m_vec3SwipeStart, pointer, m_fSwipeTime,
                                        transform().localRotation(), Time::delta()))
        pullPin(*speed);
    else
        shakePin();
}

void Pin1::stopSeqDown() {
    // The endless pulse can be cut at any point of its swing, so the scale is put back explicitly.
    m_seqDown.kill();
    m_seqDown = {};
    transform().setLocalScale(m_vec3Size);
}

void Pin1::pullPin(float speed) {
    m_fSize = kTravelInVisibleHeights * G::_RH;
    Vec2 direction;
    if (HeadPin) {
        const Vec2 toHead = HeadPin->transform().position() - m_vec3Pos;
        if (toHead.length() > kNoDirection)
            direction = toHead.normalized();
    }
    const Vec2 target = m_vec3Pos + direction * m_fSize;
    const Object* parent = object().parent();
    const Vec2 localTarget = parent ? parent->transform().inverseTransformPoint(target) : target;
    // A shake may still be running and would fight the pull for the position.
    Tweens::kill(object(), TweenProperty::Position);
    Tweens::localMove(object(), localTarget, pullSeconds(speed, m_fSize)).ease(Ease::Linear).onComplete([this] {
        object().setActive(false);
    });
    SetShine(false);
    GameSnd::Play("pull", 1, kNoDelay);
    // Set before the stage is told, so IsDie() is already true if asked during PullPin().
    m_bDie = true;
    if (Stage::inst)
        Stage::inst->PullPin();
}

void Pin1::shakePin() {
    const Vec2 offset = Vec2{kShakeDistance, 0}.rotated(transform().localRotation());
    Tweens::kill(object(), TweenProperty::Position);
    // A new shake may interrupt an earlier one; starting from rest keeps both loops swinging
    // between the same two points.
    transform().setLocalPosition(m_vec3LocalPos);
    Sequence shake = Tweens::sequence(object());
    shake.append(Tweens::localMove(object(), m_vec3LocalPos + offset, kShakeSeconds));
    shake.append(Tweens::localMove(object(), m_vec3LocalPos, kShakeSeconds));
    // Out and back, twice: it ends where it rests.
    shake.loops(kShakeLoops, LoopType::Restart);
    GameSnd::Play("pull_error", 1, kNoDelay);
}

} // namespace tw
