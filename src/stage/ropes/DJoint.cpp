#include "stage/ropes/DJoint.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Noti.h"

namespace tw {

void DJoint::awake() {
    GameNoti::add("OnStartStageReady", onNotiVoid(*this, &DJoint::OnStartStageReady));
}

void DJoint::enabled() {
    GameNoti::enable(onNotiVoid(*this, &DJoint::OnStartStageReady), true);
}

void DJoint::disabled() {
    // A pooled copy waiting for its next stage binds nothing of this one.
    GameNoti::enable(onNotiVoid(*this, &DJoint::OnStartStageReady), false);
}

Rigidbody* DJoint::tiedBody() const {
    auto* joint = get<DistanceJoint>();
    return joint ? joint->connectedBody() : nullptr;
}

void DJoint::OnStartStageReady() {
    // The joint of the last stage is let go, and taken up again if a body lies under the point now.
    auto* joint = get<DistanceJoint>();
    if (joint)
        joint->disconnect();
    const Vec2 at = transform().position();
    Rigidbody* own = object().getInParent<Rigidbody>();
    for (Collider* collider : Physics::overlapPointAll(at, JointMask)) {
        Rigidbody* body = collider->attachedRigidbody();
        // Its own body under its point is no other body to tie to.
        if (!body || body == own)
            continue;
        if (!joint)
            joint = &object().add<DistanceJoint>();
        joint->setDistance(0);
        joint->setMaxDistanceOnly(true);
        joint->connect(*body, body->transform().inverseTransformPoint(at));
        return;
    }
}

} // namespace tw
