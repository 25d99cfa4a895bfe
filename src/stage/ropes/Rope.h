#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Joint.h"
#include "engine/scene/Component.h"
#include "stage/ropes/RopeChain.h"

#include <cstdint>
#include <vector>

namespace tw {

class FixedJoint;
class LineRenderer;
class Rigidbody;
class SpriteRenderer;

/// A rope that hangs a body from a fixed point or from another body until the player swipes across it. The hold is
/// a distance joint from the rope's own body to the hung one; what is drawn and cut is a chain of points that follows
/// it. A rope placed by the stage binds itself when the stage announces that every body is built.
class Rope final : public Component {
public:
    // Set by the template.
    Object* mFixCapSprite = nullptr;
    /// The layers searched for the hung body and for a body to hang from.
    std::uint32_t JointMask = 0;

    // Set by the map builder. A scale other than 0 binds the rope at the next "OnStartStageReady".
    float m_fScale = 0;
    /// How far the anchor lies from the hung point: `m_fBPLen` itself, or with `m_bBP` the full reach less it.
    float m_fBPLen = 0;
    bool m_bBP = true;

    /// The reach from the hung point to the anchor for each unit of scale, and the slack below it, world units.
    static constexpr float kReach = 0.31f;
    static constexpr float kSlack = 0.1f;
    /// The drawn length for each unit of scale, and the rest length of one link.
    static constexpr float kDrawnLength = 0.17f;
    static constexpr float kLinkLength = 0.155f;
    static constexpr float kLineWidth = 0.12f;
    /// Points before binding.
    static constexpr int kUnboundPoints = 35;
    /// A press this close to a point tests the link that ends there; this close to a link always cuts it.
    static constexpr float kCutReach = 0.45f;
    static constexpr float kHitRadius = 0.15f;
    /// One point of the loose piece vanishes in each of these, seconds.
    static constexpr float kRetractSeconds = 0.05f;
    static constexpr float kCapFadeSeconds = 0.2f;

    /// With a body, binds to it at once at that anchor (in the body's own frame); without one, only keeps the scale
    /// for the stage's announcement.
    void set(float scale, Rigidbody* body, Vec2 anchor);
    void Set(float scale, float bpLength, bool bp);
    /// Lets go when either joint holds that body.
    void UnLink(Rigidbody& body);
    /// Cuts, keeping `points` points drawn as the loose piece, or with -1 lets go; nothing once cut.
    void unlink(int points);
    void link(float scale, Rigidbody* body, Vec2 anchor);

    /// The pointer's path over the last frame crosses the link from `b` to `a`, or the pointer is on it.
    bool isHitRope(Vec2 a, Vec2 b) const;
    /// Whether the segments p0-p1 and p2-p3 meet (ends included); `out` is where. Segments on one line count as
    /// meeting, at the middle of the first.
    static bool LineLineIntersection(Vec2& out, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3);

    bool isBound() const { return m_rigidBody.get() != nullptr; }
    bool isCut() const { return m_bUnLink; }
    Rigidbody* hungBody() const { return m_rigidBody.get(); }
    /// Whether the rope hangs from a body rather than a fixed point.
    bool hangsFromBody() const { return m_jointFixed != nullptr; }
    int pointCount() const { return m_nSegmentLength; }
    int drawnPoints() const { return m_nDrawSegment; }
    const std::vector<RopeSegment>& segments() const { return m_ropeSegments; }
    /// Where to show a swipe that cuts the rope: the middle of its line, and the direction across it there.
    struct CutMark {
        Vec2 at;
        Vec2 across;
    };
    CutMark cutMark() const;

protected:
    void awake() override;
    void enabled() override;
    void update() override;
    void fixedUpdate() override;

private:
    void OnStartStageReady();
    void readPointer();
    void drawAndTest();
    void retract();
    void cutAt(int point);
    void forgetRecord();
    Rigidbody* ownBody() const;

    SpriteRenderer* m_srndFixCap = nullptr;
    float m_fLen = 0;
    DistanceJoint* m_jointDistance = nullptr;
    FixedJoint* m_jointFixed = nullptr;
    Handle<Rigidbody> m_rigidBody;
    Handle<Object> m_tfLinkObject;
    Vec2 m_vec2ConnectedAnchor;
    Vec2 m_vec2EndPoint;
    LineRenderer* m_lineRenderer = nullptr;
    std::vector<RopeSegment> m_ropeSegments;
    int m_nSegmentLength = kUnboundPoints;
    int m_nDrawSegment = 0;
    bool m_bUnLink = false;
    float m_fUnLinkTime = 0;
    bool m_bTouch = false;
    Vec2 m_vec2MousePos;
    Vec2 m_vec2MouseOldPos;
};

/// A mark on a hung body that is neither a character nor an item: the rope it hangs on.
class LinkRope final : public Component {
public:
    void Link(Rope& rope) { m_cRope = &rope; }
    Rope* Get() const { return m_cRope.get(); }
    void UnLink() { m_cRope = {}; }
    bool IsLink() const { return m_cRope.get() != nullptr; }

protected:
    void enabled() override { m_cRope = {}; }

private:
    Handle<Rope> m_cRope;
};

/// A rope for trying the chain on its own: it hangs from the pointer and follows it. Nothing in the game makes one.
class Rope2 final : public Component {
public:
    static constexpr int kPoints = 35;
    static constexpr float kGap = 0.08f;
    static constexpr float kWidth = 0.05f;
    static constexpr float kFall = 0.5f;
    static constexpr int kPasses = 50;

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    Vec2 pointer() const;
    std::vector<RopeSegment> m_ropeSegments;
};

} // namespace tw
