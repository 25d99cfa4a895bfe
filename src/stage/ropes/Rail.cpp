/*
 * Binds a carriage to the body lying at its starting point. The builder's values wait until the
 * stage's announcement, which calls link(); a body passed to set() is linked at once. link() moves
 * the carriage away from the point, stretches the arm back to it and connects the fixed joint.
 */
#include "stage/ropes/Rail.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/G.h"
#include "framework/Noti.h"
#include "stage/ropes/Rope.h"

namespace tw {

void Rail::awake() {
    m_fScale = 0;
    GameNoti::add("OnStartStageReady", onNotiVoid(*this, &Rail::OnStartStageReady));
    if (mFixCapSprite)
        m_srndFixCap = mFixCapSprite->get<SpriteRenderer>();
    if (auto* joint = get<FixedJoint>())
        joint->disconnect();
}

void Rail::enabled() {
    m_fScale = 0;
}

void Rail::set(float scale, Rigidbody* body, Vec2 anchor) {
    if (body)
        link(scale, body, anchor);
    else
        m_fScale = scale;
}

void Rail::Set(float scale, float bpLength, bool bp) {
    m_fScale = scale;
    m_fBPLen = bpLength;
    m_bBP = bp;
}

Rigidbody* Rail::heldBody() const {
    auto* joint = get<FixedJoint>();
    return joint ? joint->connectedBody() : nullptr;
}

void Rail::OnStartStageReady() {
    // Zero means that nothing waits to be bound. The scale is cleared after linking, so a repeated
    // announcement does not move the carriage again.
    if (m_fScale == 0)
        return;
    if (mFixCapSprite)
        mFixCapSprite->setActive(true);
    if (auto* own = get<Rigidbody>())
        own->setKind(BodyKind::Kinematic);
    link(m_fScale, nullptr, {});
    m_fScale = 0;
    if (m_srndFixCap)
        m_srndFixCap->color = Color{1, 1, 1, 1};
}

void Rail::link(float scale, Rigidbody* body, Vec2 anchor) {
    Transform& own = transform();
    // Saved before the move, since the search, the arm and the joint all need the old position.
    const Vec2 heldPoint = own.position();
    // With kReach * scale = 5 and m_fBPLen = 2, the carriage moves 3 if m_bBP is set and 2 if not.
    const float offset = m_bBP ? Rope::kReach * scale - m_fBPLen : m_fBPLen;
    own.setLocalPosition(own.localPosition() + G::GetRotatePoint(offset, 0, own.localRotation() + 90));
    stretchArm(own.position(), heldPoint);
    if (!body) {
        Rigidbody* ownRigid = get<Rigidbody>();
        for (Collider* collider : Physics::overlapPointAll(heldPoint, JointMask)) {
            Rigidbody* found = collider->attachedRigidbody();
            // Its own collider may lie at the point too; the carriage must not be joined to
            // itself.
            if (found && found != ownRigid) {
                body = found;
                break;
            }
        }
        if (!body)
            return;
        anchor = body->transform().inverseTransformPoint(heldPoint);
    }
    // The carriage holds the body where it is: its own end of the joint is the held point too.
    if (auto* joint = get<FixedJoint>()) {
        joint->setAnchor(own.inverseTransformPoint(heldPoint));
        joint->connect(*body, anchor);
    }
}

void Rail::stretchArm(Vec2 from, Vec2 to) {
    if (!mArmSprite)
        return;
    auto* arm = mArmSprite->get<SpriteRenderer>();
    const Vec2 along = to - from;
    // Without length the arm has no direction to turn to, so it is hidden.
    if (!arm || along.length() <= 0) {
        mArmSprite->setActive(false);
        return;
    }
    // The arm's picture runs along its x axis, centred between the carriage and the body.
    mArmSprite->setActive(true);
    mArmSprite->transform().setPosition((from + to) / 2);
    mArmSprite->transform().setRotation(along.degrees());
    arm->setSize({along.length(), arm->size().y});
}

} // namespace tw
