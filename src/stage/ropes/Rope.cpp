/*
 * Hangs a body from an anchor, draws the rope between them and lets a swipe cut it. The joints
 * hold the body, while the chain of points in m_ropeSegments follows along for drawing and for the
 * hit test. link() sets up both, fixedUpdate() moves the chain, and update() reads the pointer,
 * draws and tests. Letting go always passes through unlink(), after which retract() takes the
 * drawn points away one by one. Rope2 is a simpler chain that hangs from the pointer, with no
 * joints and no cutting.
 */
#include "stage/ropes/Rope.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Input.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "stage/Stage.h"
#include "stage/characters/Character.h"
#include "stage/props/Item.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

/// A point closer than this to the origin has not been placed yet; so is an end point that was never stepped.
constexpr float kUnplaced = 1e-5f;
/// Below this, the cross product of two segments says that they are parallel.
constexpr float kParallel = 1e-5f;
/// Constraint passes of a rope in each physics step.
constexpr int kPasses = 3;
/// The hit test's points along a link: both ends and five between.
constexpr int kHitSteps = 6;

bool unplaced(Vec2 point) {
    return point.lengthSquared() <= kUnplaced * kUnplaced;
}

/// The first collider at the point on those layers whose body is none of the ones to skip.
Rigidbody* bodyAt(Vec2 point, std::uint32_t mask, Collider** found, const Rigidbody* skip1, const Rigidbody* skip2) {
    for (Collider* collider : Physics::overlapPointAll(point, mask)) {
        Rigidbody* body = collider->attachedRigidbody();
        if (body && (body == skip1 || body == skip2))
            continue;
        if (found)
            *found = collider;
        // A collider without a body ends the search with null, although found is set; callers must
        // test the returned body.
        return body;
    }
    return nullptr;
}

} // namespace

void Rope::awake() {
    m_bUnLink = false;
    m_fScale = 0;
    GameNoti::add("OnStartStageReady", onNotiVoid(*this, &Rope::OnStartStageReady));
    m_jointDistance = get<DistanceJoint>();
    if (m_jointDistance)
        m_jointDistance->disconnect();
    m_lineRenderer = get<LineRenderer>();
    if (mFixCapSprite)
        m_srndFixCap = mFixCapSprite->get<SpriteRenderer>();
}

void Rope::enabled() {
    m_fScale = 0;
}

Rigidbody* Rope::ownBody() const {
    return get<Rigidbody>();
}

void Rope::set(float scale, Rigidbody* body, Vec2 anchor) {
    // A known body is tied at once. Without one the scale waits for OnStartStageReady(), which
    // searches for the body under the rope's position.
    if (body)
        link(scale, body, anchor);
    else
        m_fScale = scale;
}

void Rope::Set(float scale, float bpLength, bool bp) {
    m_fScale = scale;
    m_fBPLen = bpLength;
    m_bBP = bp;
}

void Rope::OnStartStageReady() {
    // Zero means that nothing waits to be bound. Past this point the leftovers of the last use are
    // cleared before link() fills them again; a stale m_bUnLink would make the new rope retract.
    if (m_fScale == 0)
        return;
    m_rigidBody = {};
    m_tfLinkObject = {};
    m_jointFixed = nullptr;
    m_bTouch = false;
    m_bUnLink = false;
    if (mFixCapSprite)
        mFixCapSprite->setActive(true);
    if (Rigidbody* own = ownBody())
        own->setKind(BodyKind::Kinematic);
    link(m_fScale, nullptr, {});
    m_fScale = 0;
    if (m_srndFixCap)
        m_srndFixCap->color = Color{1, 1, 1, 1};
}

void Rope::link(float scale, Rigidbody* body, Vec2 anchor) {
    Transform& own = transform();
    // The rope is placed at the point where the body hangs. That point must be kept before the
    // anchor moves away, because the search and the joint's anchor on the body use it.
    const Vec2 hungPoint = own.position();
    // With kReach * scale = 6 and m_fBPLen = 1, the anchor moves 5 if m_bBP is set and 1 if not.
    const float offset = m_bBP ? kReach * scale - m_fBPLen : m_fBPLen;
    own.setLocalPosition(own.localPosition() + G::GetRotatePoint(offset, 0, own.localRotation() + 90));
    Rigidbody* ownRigid = ownBody();

    if (!body) {
        Collider* collider = nullptr;
        body = bodyAt(hungPoint, JointMask, &collider, ownRigid, nullptr);
        if (!body)
            return;
        // Only a body found by the search is recorded here and told of the rope. The first match
        // of character, item and mark takes it, and forgetRecord() must ask in the same order to
        // undo it on the same one.
        m_tfLinkObject = &collider->object();
        Object& hung = collider->object();
        if (auto* character = hung.getInParent<Character>())
            character->LinkRope(*this);
        else if (auto* item = hung.getInParent<Item>())
            item->LinkRope(*this);
        else if (auto* mark = hung.getInParent<LinkRope>())
            mark->Link(*this);
        if (Stage::inst)
            Stage::inst->AddRope(Stage::instanceId(body->object()));
        anchor = body->transform().inverseTransformPoint(hungPoint);
    }

    m_rigidBody = body;
    if (m_jointDistance) {
        m_jointDistance->setDistance(kReach * scale + kSlack);
        m_jointDistance->connect(*body, anchor);
    }
    m_vec2ConnectedAnchor = anchor;

    // What the rope hangs from: a body under its anchor carries it; else the anchor is a fixed point.
    const Vec2 top = own.position();
    // The hung body is skipped as well as the rope's own, or a large body reaching up to the
    // anchor would be taken for its own holder.
    if (Rigidbody* holder = bodyAt(top, JointMask, nullptr, ownRigid, body)) {
        if (Stage::inst)
            Stage::inst->AddRope(Stage::instanceId(holder->object()));
        m_jointFixed = get<FixedJoint>();
        if (m_jointFixed)
            m_jointFixed->connect(*holder, holder->transform().inverseTransformPoint(top));
        // The anchor must be dynamic for the fixed joint to carry it along with its holder;
        // without a holder it is kinematic, so that the load cannot pull it down.
        if (ownRigid)
            ownRigid->setKind(BodyKind::Dynamic);
        if (mFixCapSprite)
            mFixCapSprite->setActive(false);
    } else if (ownRigid) {
        ownRigid->setKind(BodyKind::Kinematic);
    }

    m_fLen = kDrawnLength * scale;
    // A drawn length of 2.6 links rounds to 3 and gives 5 points, which makes 4 links.
    const int points = static_cast<int>(std::nearbyint(m_fLen / kLinkLength)) + 2;
    m_nSegmentLength = points;
    m_nDrawSegment = points;
    RopeChain::layOut(m_ropeSegments, top, points, kLinkLength);
    if (m_lineRenderer) {
        m_lineRenderer->points.reserve(points);
        m_lineRenderer->points.clear();
    }
    // Zero marks the end as unplaced, so drawAndTest() draws nothing until a physics step has
    // worked out where the body's anchor is.
    m_vec2EndPoint = {};
}

void Rope::fixedUpdate() {
    Rigidbody* body = m_rigidBody.get();
    // A rope that is not bound has nothing to move. Once let go it keeps moving without a body, so
    // that the rest of it swings while it retracts.
    if (!m_bUnLink) {
        if (!body)
            return;
        // A hung body that left the stage holds the rope no longer.
        if (!body->object().activeInHierarchy()) {
            // This goes past cutAt(), so no PullPin() is sent for it.
            unlink(-1);
            return;
        }
    }
    if (body)
        m_vec2EndPoint = body->transform().transformPoint(m_vec2ConnectedAnchor);
    RopeChain::integrate(m_ropeSegments, Time::kFixedStep);
    const Vec2 top = transform().position();
    // Correcting one link disturbs its neighbours, so the constraints run several times after the
    // points have moved. Once let go, the chain gets no end point and its lower end is free.
    for (int pass = 0; pass < kPasses; ++pass)
        RopeChain::constrain(m_ropeSegments, top, m_bUnLink ? std::nullopt : std::optional(m_vec2EndPoint),
                             kLinkLength);
}

void Rope::update() {
    if (!m_rigidBody.get() && !m_bUnLink)
        return;
    // The pointer is read first so that the hit test sees this frame's path.
    readPointer();
    drawAndTest();
    retract();
}

void Rope::readPointer() {
    const Vec2 pointer = G::getMousePos();
    if (Input::pressedThisFrame() && !m_bUnLink) {
        // The path starts where the press does: what the last press left behind is no path of this one.
        m_vec2MousePos = pointer;
        m_vec2MouseOldPos = pointer;
        m_bTouch = true;
    }
    if (!m_bTouch)
        return;
    // The release ends the touch before the pointer is stored, so movement in that last frame cuts
    // nothing.
    if (Input::releasedThisFrame()) {
        m_bTouch = false;
        return;
    }
    // A resting pointer keeps its last stretch: after moving from (0,0) to (3,0) and stopping,
    // that path is still tested, and a rope swinging into it can be cut.
    if (pointer.x != m_vec2MousePos.x || pointer.y != m_vec2MousePos.y) {
        m_vec2MouseOldPos = m_vec2MousePos;
        m_vec2MousePos = pointer;
    }
}

void Rope::drawAndTest() {
    if (unplaced(m_vec2EndPoint) || !m_lineRenderer)
        return;
    const Vec2 finger = m_bTouch ? m_vec2MousePos : Vec2{};
    std::vector<Vec2>& line = m_lineRenderer->points;
    line.clear();
    for (int i = 0; i < m_nDrawSegment && i < static_cast<int>(m_ropeSegments.size()); ++i) {
        const Vec2 point = m_ropeSegments[static_cast<std::size_t>(i)].posNow;
        if (unplaced(point))
            continue;
        line.push_back(point);
        // The first point has no link before it to test.
        if (i == 0 || !m_bTouch || m_bUnLink || (Stage::inst && !Stage::inst->CheckTouch()))
            continue;
        // A cheap distance check spares far links the full test.
        if (Vec2::distance(finger, point) > kCutReach)
            continue;
        // The loop stops at the cut, so the points beyond it already vanish in this frame.
        if (isHitRope(m_ropeSegments[static_cast<std::size_t>(i) - 1].posNow, point)) {
            cutAt(i);
            break;
        }
    }
    // The chain meets its end only approximately; the last drawn point is put exactly on the body.
    // After a cut the end must stay loose.
    if (!m_bUnLink && !line.empty())
        line.back() = m_vec2EndPoint;
    m_lineRenderer->setWidth(kLineWidth);
}

// With 10 points drawn, a hit at point 4 keeps 5 of them. A hit at point 9 keeps 9, since unlink()
// ignores a request to keep all 10.
void Rope::cutAt(int point) {
    if (Stage::inst)
        Stage::inst->PullPin();
    forgetRecord();
    // A cut keeps the points up to the one it passed; across the last link that is all but the hung end, so the rope
    // lets go there too instead of counting a move and holding on.
    unlink(std::min(point + 1, m_nDrawSegment - 1));
}

void Rope::forgetRecord() {
    Object* hung = m_tfLinkObject.get();
    // A rope that was handed its body directly has no record, so there is nothing to undo.
    if (!hung)
        return;
    if (auto* character = hung->getInParent<Character>())
        character->UnLinkRope();
    else if (auto* item = hung->getInParent<Item>())
        item->UnLinkRope();
    else if (auto* mark = hung->getInParent<LinkRope>())
        mark->UnLink();
    m_tfLinkObject = {};
}

void Rope::retract() {
    if (!m_bUnLink || m_nDrawSegment <= 0)
        return;
    // One point goes per kRetractSeconds, and at most one per frame, because the timer is set anew
    // rather than caught up. When the count reaches 0 the cap's fade starts, once only, as later
    // calls return above.
    m_fUnLinkTime -= Time::delta();
    if (m_fUnLinkTime > 0)
        return;
    m_fUnLinkTime = kRetractSeconds;
    m_nDrawSegment = std::max(0, m_nDrawSegment - 1);
    if (m_nDrawSegment > 0)
        return;
    if (m_lineRenderer)
        m_lineRenderer->points.clear();
    if (!m_srndFixCap || !mFixCapSprite)
        return;
    // The fade outlasts this call, so it holds a handle and checks it, in case the cap is gone by
    // then.
    Tweens::fade(*m_srndFixCap, 0, kCapFadeSeconds).onComplete([cap = mFixCapSprite->handle()] {
        if (Object* shown = cap.get())
            shown->setActive(false);
    });
}

void Rope::UnLink(Rigidbody& body) {
    // The body may be at either end: hung below or holding the anchor.
    const bool held = (m_jointDistance && m_jointDistance->connectedBody() == &body) ||
                      (m_jointFixed && m_jointFixed->connectedBody() == &body);
    if (held)
        unlink(-1);
}

void Rope::unlink(int points) {
    // A second call must not tell the stage again, replay the sound or restart the retraction.
    if (m_bUnLink)
        return;
    // -1 keeps all but the last point. A count equal to what is drawn removes nothing, so the rope
    // holds on.
    if (points == -1)
        points = m_nDrawSegment - 1;
    else if (points == m_nDrawSegment)
        return;
    if (m_jointDistance) {
        // The stage needs the body's id, so it is told before the joint lets go of the body.
        if (Rigidbody* hung = m_jointDistance->connectedBody(); hung && Stage::inst)
            Stage::inst->RemoveRope(Stage::instanceId(hung->object()));
        m_jointDistance->disconnect();
    }
    if (m_jointFixed) {
        if (Rigidbody* holder = m_jointFixed->connectedBody(); holder && Stage::inst)
            Stage::inst->RemoveRope(Stage::instanceId(holder->object()));
        m_jointFixed->disconnect();
    }
    m_bUnLink = true;
    m_bTouch = false;
    GameSnd::Play("blade_rope");
    m_nDrawSegment = std::max(0, points);
    m_fUnLinkTime = kRetractSeconds;
}

bool Rope::isHitRope(Vec2 a, Vec2 b) const {
    Vec2 crossing;
    // The path between two pointer positions catches a fast swipe that jumps over the link; the
    // samples below catch a finger that only comes close to it.
    if (LineLineIntersection(crossing, m_vec2MousePos, m_vec2MouseOldPos, b, a))
        return true;
    for (int k = 0; k <= kHitSteps; ++k) {
        const Vec2 along = a + (b - a) * (static_cast<float>(k) / kHitSteps);
        if (Vec2::distance(m_vec2MousePos, along) <= kHitRadius)
            return true;
    }
    return false;
}

// Solves p0 + first * t = p2 + second * u, and the segments cross if both t and u lie within 0 to
// 1. For (0,0)-(2,0) and (1,-1)-(1,1), den is 4 and both tops are 2, so t = u = 0.5 and out is
// (1,0).
bool Rope::LineLineIntersection(Vec2& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    out = {};
    const Vec2 first = p1 - p0;
    const Vec2 second = p3 - p2;
    const Vec2 between = p0 - p2;
    const float den = first.cross(second);
    const float uTop = first.cross(between);
    const float tTop = second.cross(between);
    if (std::abs(den) > kParallel) {
        const float u = uTop / den;
        const float t = tTop / den;
        if (u < 0 || u > 1 || t < 0 || t > 1)
            return false;
        out = p0 + first * t;
        return true;
    }
    // Parallel: on one line they count as crossing, overlapping or not.
    if (std::abs(uTop) <= kParallel && std::abs(tTop) <= kParallel) {
        // There is no single crossing, so the middle of the first segment stands for it. A path
        // without length, as just after a press, also ends here if it lies on the other segment's
        // line.
        out = (p0 + p1) / 2;
        return true;
    }
    return false;
}

Rope::CutMark Rope::cutMark() const {
    if (m_ropeSegments.size() < 2)
        return {transform().position(), {1, 0}};
    // Of 6 points, the link between points 2 and 3 is taken; the mark is its centre and the unit
    // direction across it. Points that coincide give no direction, so {1, 0} is used.
    const std::size_t middle = m_ropeSegments.size() / 2;
    const Vec2 a = m_ropeSegments[middle - 1].posNow;
    const Vec2 b = m_ropeSegments[middle].posNow;
    const Vec2 along = b - a;
    const Vec2 across = along.length() > kUnplaced ? along.normalized().perpendicular() : Vec2{1, 0};
    return {(a + b) / 2, across};
}

// The rope on the pointer ----------------------------------------------------------------------------------------

Vec2 Rope2::pointer() const {
    return G::getMouseWorldPos();
}

void Rope2::start() {
    RopeChain::layOut(m_ropeSegments, pointer(), kPoints, kGap);
}

void Rope2::update() {
    auto* line = get<LineRenderer>();
    if (!line)
        return;
    // The line is rewritten in place, one entry per chain point, so both lists must have the same
    // size first.
    line->points.resize(m_ropeSegments.size());
    for (std::size_t i = 0; i < m_ropeSegments.size(); ++i)
        line->points[i] = m_ropeSegments[i].posNow;
    line->setWidth(kWidth);
}

void Rope2::fixedUpdate() {
    RopeChain::integrate(m_ropeSegments, kFall * Time::kFixedStep);
    const Vec2 top = pointer();
    // No end point is given, so the chain hangs from the pointer and its lower end swings free.
    for (int pass = 0; pass < kPasses; ++pass)
        RopeChain::constrain(m_ropeSegments, top, std::nullopt, kGap);
}

} // namespace tw
