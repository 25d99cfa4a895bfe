/*
 * Tests how ropes, rails and hinges find the bodies they hold, and how a swipe cuts a rope. A test
 * places bodies first, then the rope or joint, sets its scale and pushes OnStartStageReady;
 * binding happens during that push, so whatever is to be held must already be in place. Pointer
 * events go through the stage camera and take effect as frames run, which is why they alternate
 * with run(). The stage keeps the shared record: which bodies hang on a rope and how many pulls
 * the player has made. The segment intersection beneath the cut is tested separately.
 */
#include "stage/props/StageThingsFixture.h"

#include "engine/physics/Joint.h"
#include "engine/render/LineRenderer.h"
#include "framework/Noti.h"
#include "stage/Stage.h"
#include "stage/props/Item.h"
#include "stage/ropes/Blade.h"
#include "stage/ropes/DJoint.h"
#include "stage/ropes/Rail.h"
#include "stage/ropes/Rope.h"
#include "stage/ropes/RopeTemplates.h"

namespace tw::testing {
namespace {

TEST(RopeSegments, CrossingOnlyWhereTheSegmentsMeet) {
    struct Case {
        const char* what;
        Vec2 p0, p1, p2, p3;
        bool meets;
    };
    // End points count as meeting. Parallel segments on one line count as meeting even with a gap
    // between them, as in the fifth row, where 0 to 1 and 2 to 3 do not overlap.
    const Case cases[] = {
        {"an X", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, true},
        {"touching at an end", {-1, 0}, {0, 0}, {0, 0}, {0, 1}, true},
        {"short of each other", {-1, 0}, {-0.1f, 0}, {0, -1}, {0, 1}, false},
        {"parallel on one line, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
        {"parallel on one line, apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, true},
        {"parallel on two lines", {0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A start value that no case produces shows that a miss writes zero to the result instead
        // of leaving it alone.
        Vec2 out{9, 9};
        EXPECT_EQ(Rope::LineLineIntersection(out, c.p0, c.p1, c.p2, c.p3), c.meets);
        if (!c.meets)
            EXPECT_EQ(out.lengthSquared(), 0);
    }
    Vec2 out;
    ASSERT_TRUE(Rope::LineLineIntersection(out, {-1, 0.5f}, {1, 0.5f}, {0.25f, -1}, {0.25f, 1}));
    EXPECT_NEAR(out.x, 0.25f, 1e-5f);
    EXPECT_NEAR(out.y, 0.5f, 1e-5f);
    // Parallel lines have no single crossing point, so the answer is taken from the first segment
    // alone: halfway from 0 to 2 is 1, although the second segment begins at 3.
    ASSERT_TRUE(Rope::LineLineIntersection(out, {0, 0}, {2, 0}, {3, 0}, {4, 0}));
    EXPECT_NEAR(out.x, 1, 1e-5f) << "one line: the middle of the first segment";
}

/// A stage controller, its rope group, and a rock to hang.
class RopeTest : public StageThingsTest {
protected:
    // The base fixture has already made the camera that the stage borrows here. cancelInvoke comes
    // after startStage so that no delayed call of the stage interferes; the tests push the ready
    // announcement themselves.
    RopeTest() {
        Noti::init();
        GameNoti::init();
        addRopeTemplates();
        stage = &Object::create("Stage").add<Stage>();
        stage->mGameGroup = &Object::create("Game");
        stage->mCharacterGroup = &Object::create("Characters");
        stage->mRopeGroup = &Object::create("Ropes");
        stage->SelectItem = &Object::create("SelectItem");
        stage->SelectItem->setActive(false);
        stage->StageCamera = G::StageCamera;
        stage->startStage(1);
        stage->cancelInvoke();
    }

    /// A rope placed at `at` as the stage places one that reaches straight up, bound by the announcement.
    Rope& hang(Vec2 at, float scale, std::optional<float> baseLength = std::nullopt) {
        // Scale and base length must be set before the push, because the rope places its anchor
        // and sizes its joint from them while it binds. The announcement is not addressed to this
        // rope alone, so other listeners receive it too.
        Rope& rope = placed<Rope>("trap/rope", at, stage->mRopeGroup);
        rope.m_fScale = scale;
        if (baseLength) {
            rope.m_bBP = false;
            rope.m_fBPLen = *baseLength;
        }
        GameNoti::push("OnStartStageReady");
        return rope;
    }
    template <typename T>
    T& placed(std::string_view body, Vec2 at, Object* parent) {
        Object& made = spawn(body, at);
        made.setParent(parent, true);
        // The difference is 0, which leaves the object upright. It is set after the parent, since
        // the rotation is local to that parent.
        made.transform().setLocalRotation(-90 - -90.0f);
        return *made.get<T>();
    }
    Rigidbody& rock(Vec2 at) { return *spawn("item/rock1", at).get<Rigidbody>(); }

    /// A swipe from `from` to `to` in steps of about `step` world units, one a frame; it ends early, at the frame of
    /// the cut, when a rope is given.
    void swipe(Vec2 from, Vec2 to, const Rope* watched = nullptr, float step = 0.1f) {
        press(from);
        run(1.0f / 60);
        // A swipe of two units at the default step makes about 20 moves. The lower bound of 1
        // keeps a swipe shorter than a step from dividing by zero and still brings it to its end
        // point.
        const int steps = std::max(1, static_cast<int>(Vec2::distance(from, to) / step));
        Vec2 at = from;
        // Stopping at the cut lets a test read the points left before the loose piece has had time
        // to retract.
        for (int i = 1; i <= steps && !(watched && watched->isCut()); ++i) {
            at = Vec2::lerp(from, to, static_cast<float>(i) / steps);
            drag(at);
            run(1.0f / 60);
        }
        // Released where the finger has got to, which is short of the end point if the cut stopped
        // the swipe.
        release(at);
        run(1.0f / 60);
    }
    /// Where along the chain lies the point a share `t` of the way from point `i` to point `i + 1`.
    static Vec2 between(const Rope& rope, int i, float t) {
        // Point 0 is at the anchor and the last one at the hung body. The index must leave room
        // for a next point, so the last valid link is pointCount() - 2.
        const auto& points = rope.segments();
        return Vec2::lerp(points[static_cast<std::size_t>(i)].posNow, points[static_cast<std::size_t>(i) + 1].posNow,
                          t);
    }

    Stage* stage = nullptr;
};

TEST_F(RopeTest, BindsToTheBodyAtItsPointAndHangsItFromTheAnchor) {
    const std::pair<float, int> counts[] = {{1, 3}, {5, 7}, {10, 13}};
    for (const auto& [scale, points] : counts) {
        Rigidbody& body = rock({0, 0});
        Rope& rope = hang({0, 0}, scale);
        SCOPED_TRACE(scale);
        EXPECT_EQ(rope.hungBody(), &body);
        EXPECT_EQ(rope.pointCount(), points);
        EXPECT_EQ(rope.drawnPoints(), points);
        EXPECT_NEAR(rope.transform().position().y, Rope::kReach * scale, 1e-4f) << "the whole reach above";
        // The joint is longer than the anchor's height by the slack, so a freshly bound body is
        // not yet pulled.
        EXPECT_NEAR(rope.get<DistanceJoint>()->distance(), Rope::kReach * scale + Rope::kSlack, 1e-5f);
        EXPECT_FALSE(rope.hangsFromBody());
        EXPECT_TRUE(rope.mFixCapSprite->activeSelf()) << "the cap shows the fixed point";
        EXPECT_TRUE(stage->IsRope(Stage::instanceId(body.object())));
        // The next rope is hung at the same point and must find the new rock there, not this one.
        body.object().setActive(false);
        run(0.05f);
    }

    Rigidbody& hung = rock({0, 0});
    // The base length moves the anchor down to 0.5 but does not shorten the joint. The rock
    // therefore drops until the full reach and slack are used up, and is checked after a second of
    // settling.
    Rope& near = hang({0, 0}, 10, 0.5f);
    EXPECT_NEAR(near.transform().position().y, 0.5f, 1e-4f) << "a base length of its own";
    run(1);
    EXPECT_NEAR(hung.position().y, 0.5f - (Rope::kReach * 10 + Rope::kSlack), 0.1f) << "it hangs the joint's length";
    EXPECT_GT(near.get<LineRenderer>()->points.size(), 2u);
}

TEST_F(RopeTest, WithNothingUnderItsPointARopeStaysIdle) {
    Rope& rope = hang({2, 2}, 5);
    run(0.5f);
    EXPECT_FALSE(rope.isBound());
    EXPECT_TRUE(rope.get<LineRenderer>()->points.empty());
    // Passes over x = 2, the idle rope's own column, so a rope that wrongly took part would be cut
    // and counted.
    swipe({1, 3}, {3, 3});
    EXPECT_EQ(stage->GetPullCnt(), 0);
}

TEST_F(RopeTest, ARopeWhoseAnchorLiesOnABodyHangsFromIt) {
    Rigidbody& holder = rock({0, 3.1f});
    // A kinematic holder does not fall, and it moves at exactly the speed it is given: 1 unit in
    // the second below, of which the anchor must cover more than 0.8.
    holder.setKind(BodyKind::Kinematic);
    Rigidbody& hung = rock({0, 0});
    Rope& rope = hang({0, 0}, 10);
    ASSERT_TRUE(rope.hangsFromBody());
    EXPECT_EQ(rope.get<Rigidbody>()->kind(), BodyKind::Dynamic);
    EXPECT_FALSE(rope.mFixCapSprite->activeSelf());
    EXPECT_TRUE(stage->IsRope(Stage::instanceId(holder.object())));

    holder.setVelocity({1, 0});
    run(1);
    EXPECT_GT(rope.transform().position().x, 0.8f) << "the anchor moves with the body it lies on";
    EXPECT_GT(hung.position().x, 0.3f) << "and the hung body follows";

    swipe(rope.cutMark().at - Vec2{1, 0}, rope.cutMark().at + Vec2{1, 0});
    ASSERT_TRUE(rope.isCut());
    EXPECT_FALSE(rope.get<FixedJoint>()->connectedBody()) << "both joints let go";
    EXPECT_FALSE(stage->IsRope(Stage::instanceId(holder.object())));
    // Read after the swipe, so the drop measured is the one that follows the release of both
    // joints.
    const float top = rope.transform().position().y;
    run(0.5f);
    EXPECT_LT(rope.transform().position().y, top - 0.5f) << "the rope's own body falls";
}

TEST_F(RopeTest, ASwipeAcrossCutsItAndTheLoosePieceRetracts) {
    Rigidbody& body = rock({0, 0});
    Rope& rope = hang({0, 0}, 10);
    run(0.5f);
    // Aimed at the middle of the link between points 5 and 6, once the chain has settled. A cut
    // there leaves points 0 to 5, which is six; a cut one link lower leaves seven.
    const Vec2 across = between(rope, 5, 0.5f);
    swipe(across - Vec2{1, 0}, across + Vec2{1, 0}, &rope);
    ASSERT_TRUE(rope.isCut());
    const int left = rope.drawnPoints();
    EXPECT_TRUE(left == 6 || left == 7) << left << ": the points up to the cut are left";
    EXPECT_FALSE(rope.get<DistanceJoint>()->connectedBody());
    EXPECT_EQ(stage->GetPullCnt(), 1);
    EXPECT_FALSE(stage->IsRope(Stage::instanceId(body.object())));

    // No rope is watched this time, so the finger travels the full two units across the place of
    // the first cut.
    swipe(across - Vec2{1, 0}, across + Vec2{1, 0});
    EXPECT_EQ(stage->GetPullCnt(), 1) << "a cut rope is not cut again";

    run(0.2f);
    EXPECT_LT(body.position().y, -0.2f) << "the body falls";
    EXPECT_LT(rope.drawnPoints(), left - 2) << "a point every 0.05 s";
    // Time for the remaining points to go and then for the cap, whose fade starts after the last
    // of them.
    run(0.5f);
    EXPECT_EQ(rope.drawnPoints(), 0);
    EXPECT_TRUE(rope.get<LineRenderer>()->points.empty());
    EXPECT_FALSE(rope.mFixCapSprite->activeSelf()) << "the cap fades once the last point has gone";
}

TEST_F(RopeTest, ASwipeAcrossTheLastLinkCutsTheRope) {
    Rigidbody& body = rock({0, 0});
    Rope& rope = hang({0, 0}, 10);
    run(0.5f);
    // Quickly across the last link, close to the hung end and farther than the hit radius from the link above.
    const Vec2 across = between(rope, rope.pointCount() - 2, 0.6f);
    // The step equals the length of the swipe, so the finger crosses in a single move and no frame
    // sees it resting on the rope. The cut must come from the crossing of the two segments.
    swipe(across - Vec2{0.25f, 0}, across + Vec2{0.25f, 0}, &rope, 0.5f);
    ASSERT_TRUE(rope.isCut());
    EXPECT_FALSE(rope.get<DistanceJoint>()->connectedBody()) << "it does not hold on after counting a move";
    // A cut on the last link removes just the hung end: 13 points at this scale become 12.
    EXPECT_EQ(rope.drawnPoints(), rope.pointCount() - 1);
    EXPECT_EQ(stage->GetPullCnt(), 1);
    run(0.3f);
    EXPECT_LT(body.position().y, -0.2f);
}

TEST_F(RopeTest, PressesThatDoNotCrossTheRopeLeaveIt) {
    rock({0, 0});
    Rope& rope = hang({0, 0}, 10);
    run(0.5f);
    const Vec2 mid = between(rope, 5, 0.5f);
    // A swipe that ends on the right, then a press that starts on the left and stays still.
    swipe(mid + Vec2{0.5f, 0}, mid + Vec2{1.5f, 0});
    // Joined to the end of the last swipe, 1.5 to the right, this point 0.3 to the left would give
    // a path straight across the rope.
    press(mid - Vec2{0.3f, 0});
    run(0.2f);
    release(mid - Vec2{0.3f, 0});
    run(1.0f / 60);
    EXPECT_FALSE(rope.isCut()) << "the path of one press does not begin where the last one ended";
    // Along the rope, beside it.
    swipe(mid + Vec2{0.3f, -1}, mid + Vec2{0.3f, 1});
    EXPECT_FALSE(rope.isCut());
    // A finger put down on it cuts it without crossing.
    press(mid);
    run(2.0f / 60);
    release(mid);
    run(1.0f / 60);
    EXPECT_TRUE(rope.isCut());
}

TEST_F(RopeTest, TheHungItemRecordsItsRopeUntilTheCut) {
    Object& key = spawn("item/item_key", {0, 0});
    Item& item = *key.get<Item>();
    // The record is made during the binding, so it can be checked before a frame has run.
    Rope& rope = hang({0, 0}, 8);
    EXPECT_TRUE(item.IsLinkRope());
    run(0.3f);
    swipe(rope.cutMark().at - Vec2{1, 0}, rope.cutMark().at + Vec2{1, 0});
    EXPECT_TRUE(rope.isCut());
    EXPECT_FALSE(item.IsLinkRope());
}

TEST_F(RopeTest, ABodyLeavingTheStageLetsItsRopesGo) {
    Rigidbody& hung = rock({0, 0});
    Rigidbody& other = rock({3, 0});
    Rope& rope = hang({0, 0}, 6);
    // The stranger is tried first, while the rope is still whole; after the real release the check
    // would prove nothing.
    stage->CheckRope(other);
    EXPECT_FALSE(rope.isCut()) << "a body the rope does not hold";
    stage->CheckRope(hung);
    EXPECT_TRUE(rope.isCut());
    EXPECT_EQ(rope.drawnPoints(), rope.pointCount() - 1);
    EXPECT_EQ(stage->GetPullCnt(), 0) << "a release is no move";
}

TEST_F(RopeTest, ARailHoldsTheBodyUnderItInPlace) {
    Rigidbody& body = rock({1, 1});
    Rail& rail = placed<Rail>("trap/rail", {1, 1}, stage->mGameGroup);
    rail.m_fScale = 4;
    GameNoti::push("OnStartStageReady");
    EXPECT_EQ(rail.heldBody(), &body);
    EXPECT_NEAR(rail.transform().position().y, 1 + Rope::kReach * 4, 1e-4f);
    // There is no floor in this scene, so a body still at its height after a second is being held
    // by the rail.
    run(1);
    EXPECT_NEAR(body.position().y, 1, 0.05f);
    EXPECT_NEAR(body.position().x, 1, 0.05f);
    swipe({0, 1.6f}, {2, 1.6f});
    EXPECT_EQ(stage->GetPullCnt(), 0) << "a rail is not cut";
}

TEST_F(RopeTest, AHingeTiesItsBoardToTheBodyUnderItsPoint) {
    Object& bolt = spawn("joint/joint_bolt", {-1, 1});
    Object& board = spawn("joint/joint_plank", {0, 1});
    // Doubling the length puts the board's ends at x = -1 and 1, so the left end lies on the bolt.
    // This has to precede the push, which looks for a body under the hinge.
    board.transform().setLocalScale({2, 1});
    Object& lone = spawn("joint/joint_plank", {3, 1});
    GameNoti::push("OnStartStageReady");
    EXPECT_EQ(board.find("Hinge")->get<DJoint>()->tiedBody(), bolt.get<Rigidbody>());
    EXPECT_EQ(lone.find("Hinge")->get<DJoint>()->tiedBody(), nullptr) << "nothing under its point";
    run(0.6f);
    const Vec2 hinge = board.find("Hinge")->transform().position();
    EXPECT_LT(Vec2::distance(hinge, {-1, 1}), 0.05f) << "the hinged end stays at the bolt";
    // Local 0.5 is the right end whatever the scale and turn: it starts at x = 1, y = 1 and must
    // swing below 0.
    EXPECT_LT(board.transform().transformPoint({0.5f, 0}).y, 0) << "the free end swings down";
    EXPECT_LT(lone.transform().position().y, 0) << "the board without a hinge falls";
}

TEST_F(RopeTest, TheBladeFollowsAPressAndHidesAtTheRelease) {
    Object& blade = buildBlade(*stage->mGameGroup);
    blade.setActive(true);
    Blade& trail = *blade.get<Blade>();
    EXPECT_FALSE(trail.TailSprite->activeSelf());
    press({1, 1});
    // Pointer events wait in a queue, so each one needs a frame before its effect can be seen.
    run(1.0f / 60);
    EXPECT_TRUE(trail.TailSprite->activeSelf());
    drag({2, 1.5f});
    run(1.0f / 60);
    EXPECT_NEAR(blade.transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(blade.transform().position().y, 1.5f, 1e-3f);
    release({2, 1.5f});
    run(1.0f / 60);
    EXPECT_FALSE(trail.TailSprite->activeSelf());
    EXPECT_FALSE(trail.isFollowing());
}

} // namespace
} // namespace tw::testing
