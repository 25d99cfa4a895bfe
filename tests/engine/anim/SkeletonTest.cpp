/*
 * Tests figures from their text form to the posed skeleton: parsing, the setup pose, sampling of
 * animations, skins, and the tracks that play, queue and mix animations. Most tests share one
 * small rig, and their expected numbers come straight from its keys. SkeletonData is the shared,
 * constant description; each Skeleton holds a pose of its own, and an AnimationState advances
 * time, sends callbacks and is then applied to a skeleton. Changing a key in the rig therefore
 * means working out the numbers again in several tests.
 */
#include "engine/anim/Skeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

#include "engine/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw::testing {
namespace {

// Bones and slots are addressed by their order here: root 0, hip 1, arm 2, and body 0, arm 1, gun
// 2. Keys are offsets from the setup pose, so rotating the arm by 10 from its 90 gives 100. Scale
// keys multiply, and a single number scales both axes.
constexpr std::string_view kFigure = R"(# A small rig: a hip, an arm on it, and a gun slot on the arm.
figure test
mix walk idle 0.2
bone root
bone hip parent=root y=50
bone arm parent=hip x=10 rotate=90
slot body bone=hip attachment=body
slot arm bone=arm attachment=arm
slot gun bone=arm attachment=gun_001

skin default
region body body sprite=spy_body
region arm arm x=5
region gun gun_001 sprite=gun_holster
region gun gun_002 sprite=gun_hand
skin suit_chef
region body body sprite=chef_body y=2
skin hat
region arm arm sprite=chef_arm

animation idle 1
rotate arm 0:0 0.5:10 1:0
animation idle2
translate hip 0:0,0 0.4:0,6:stepped 0.8:0,0
event 0.3 blink
animation walk 0.5
rotate arm 0:-20:bezier=0.25,0,0.75,1 0.25:20 0.5:-20
scale hip 0:1 0.25:1.1,0.9
color body 0:ffffffff 0.5:ff000080
attachment gun 0.25:gun_002
draworder 0.25 body=+2
event 0.1 step
event 0.35 step text=right
)";

std::shared_ptr<const SkeletonData> figure() {
    // Parsed on the first call and then shared. The data is const, so no test can change the rig
    // for another.
    static const auto data = SkeletonData::parse(kFigure, "figures/test.figure");
    return data;
}

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(SkeletonTest, TheFileDescribesTheRig) {
    const auto data = figure();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "test");
    EXPECT_EQ(data->bones().size(), 3u);
    // The parent is held as an index, and 1 is the hip.
    EXPECT_EQ(data->bones()[2].parent, 1);
    EXPECT_EQ(data->skins().size(), 3u);
    EXPECT_FLOAT_EQ(data->findAnimation("idle2")->duration, 0.8f) << "from the last key";
    EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 1) << "as given";
    EXPECT_FLOAT_EQ(data->mix("walk", "idle"), 0.2f);
    // A mix belongs to one direction: the rig gives walk to idle 0.2 s, and the way back has none.
    EXPECT_FLOAT_EQ(data->mix("idle", "walk"), 0);
}

TEST(SkeletonTest, TheSetupPoseChainsTheBones) {
    Skeleton skeleton(figure());
    // The arm turns 90 degrees: its region, 5 along it, stands 5 above the arm's root.
    const RegionAttachment* arm = skeleton.attachment(1);
    ASSERT_TRUE(arm);
    // The hip's y = 50 and the arm's x = 10 put the arm's root at (10, 50), and the region's
    // offset of 5, turned by 90 degrees, puts the picture's centre at (10, 55). The corner (-1,
    // -1) turns to (1, -1) and lands at (11, 54); (1, 1) turns to (-1, 1) and lands at (9, 56).
    const auto corners = skeleton.regionCorners(1, *arm, Rect{-1, -1, 2, 2});
    expectNear(corners[0], {11, 54}, "bottom left of the picture, turned");
    expectNear(corners[2], {9, 56}, "top right");
    expectNear(skeleton.bones()[2].world.apply({}), {10, 50}, "the arm's root");
}

TEST(SkeletonTest, SamplingAnAnimationPosesBonesSlotsAndTheDrawOrder) {
    const auto data = figure();
    Skeleton skeleton(data);
    const Animation& walk = *data->findAnimation("walk");

    // 0.125 is the middle of the first span, from -20 at 0 to 20 at 0.25, so the offset is 0 and
    // the arm keeps its 90 degrees.
    applyAnimation(walk, skeleton, 0.125f, true);
    // Local values change with the sampling, but world transforms need this call before they are
    // read.
    skeleton.updateWorld();
    EXPECT_NEAR(skeleton.bones()[2].rotation, 90, 1e-3f) << "halfway along a symmetric bezier";
    expectNear(skeleton.bones()[1].scale, {1.05f, 0.95f}, "scale is linear");
    // The arm sits 10 along the hip, whose x scale is 1.05 now: 10 * 1.05 = 10.5.
    expectNear(skeleton.bones()[2].world.apply({}), {10.5f, 50}, "the child follows the parent's scale");
    EXPECT_EQ(skeleton.slots()[2].attachment, "gun_001") << "before its key an attachment stays";
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2}));

    skeleton.setBonesToSetupPose();
    applyAnimation(walk, skeleton, 0.0625f, true);
    // A quarter into the span a straight line would reach 90 - 20 + 10 = 80. The bezier starts
    // slowly and must still be below that.
    EXPECT_LT(skeleton.bones()[2].rotation, 90 - 20 + 40 * 0.25f) << "the bezier eases in";

    skeleton.setBonesToSetupPose();
    // Walk lasts 0.5 s, so looped time 0.75 wraps to 0.25, exactly on the keys for rotation,
    // attachment and draw order. The arm stands at 90 + 20 = 110.
    applyAnimation(walk, skeleton, 0.25f + 0.5f, true); // one loop later
    EXPECT_NEAR(skeleton.bones()[2].rotation, 110, 1e-3f);
    EXPECT_EQ(skeleton.slots()[2].attachment, "gun_002");
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{1, 2, 0})) << "the body moved two places to the front";
    // Halfway between ffffffff and ff000080, green is 0.5. Alpha 80 is 128/255, slightly over a
    // half, so the middle is about 0.751 and needs the wider tolerance.
    const Color body = skeleton.slots()[0].color;
    EXPECT_NEAR(body.g, 0.5f, 1e-3f);
    EXPECT_NEAR(body.a, 0.75f, 1e-2f);

    skeleton.setBonesToSetupPose();
    const Animation& idle2 = *data->findAnimation("idle2");
    applyAnimation(idle2, skeleton, 0.6f, false);
    // Between the keys at 0.4 and 0.8 a linear curve would have come down to 53; the stepped one
    // stays at 50 + 6.
    EXPECT_NEAR(skeleton.bones()[1].position.y, 56, 1e-4f) << "a stepped key holds until the next";
    // Applied without a reset in between. Getting 50 rather than 56 shows that a sample is
    // measured from the setup pose and not added to the pose already there.
    applyAnimation(idle2, skeleton, 5, false);
    EXPECT_NEAR(skeleton.bones()[1].position.y, 50, 1e-4f) << "once over, it holds its last key";
}

TEST(SkeletonTest, SkinsFallBackOnTheDefaultSkin) {
    Skeleton skeleton(figure());
    EXPECT_EQ(skeleton.attachment(0)->sprite, "spy_body");
    ASSERT_TRUE(skeleton.setSkin("suit_chef"));
    EXPECT_EQ(skeleton.attachment(0)->sprite, "chef_body");
    // The default skin's arm region names no sprite, so the attachment's own name serves as the
    // sprite's name.
    EXPECT_EQ(skeleton.attachment(1)->sprite, "arm") << "the chef has no arm of his own";

    EXPECT_FALSE(skeleton.setSkin("suit_unknown"));
    EXPECT_EQ(skeleton.skinName(), "suit_chef") << "a missing skin changes nothing";

    // Skins combine: the chef gives the body and the hat gives the arm, while slots that neither
    // covers still fall back on the default skin, as the gun does below.
    ASSERT_TRUE(skeleton.setSkins({"suit_chef", "hat"}));
    EXPECT_EQ(skeleton.skinName(), "suit_chef+hat");
    EXPECT_EQ(skeleton.attachment(0)->sprite, "chef_body");
    EXPECT_EQ(skeleton.attachment(1)->sprite, "chef_arm");

    EXPECT_TRUE(skeleton.setAttachment("gun", "gun_002"));
    EXPECT_EQ(skeleton.attachment(2)->sprite, "gun_hand");
    // An attachment unknown for the slot, or an unknown slot, is reported by false.
    EXPECT_FALSE(skeleton.setAttachment("gun", "gun_003"));
    EXPECT_FALSE(skeleton.setAttachment("cape", "gun_002"));
    EXPECT_TRUE(skeleton.setAttachment("gun", ""));
    EXPECT_EQ(skeleton.attachment(2), nullptr);
}

/// Writes what an animation state tells, as "what:animation[:event]".
struct Journal {
    std::vector<std::string> lines;
    // The callbacks hold this journal's address, so it must stay alive and in place while the
    // state is being updated. Listening takes over the state's four callbacks, replacing those set
    // before.
    void listen(AnimationState& state) {
        state.onStart = [this](TrackEntry& e) { lines.push_back("start:" + e.name()); };
        state.onEnd = [this](TrackEntry& e) { lines.push_back("end:" + e.name()); };
        state.onComplete = [this](TrackEntry& e) { lines.push_back("complete:" + e.name()); };
        state.onEvent = [this](TrackEntry& e, const EventData& event) {
            // Name and text are joined without a separator, so the event "step" with the text
            // "right" reads "stepright".
            lines.push_back("event:" + e.name() + ":" + event.name + event.text);
        };
    }
};

TEST(SkeletonTest, QueuedAnimationsFollowInOrderWithTheirEvents) {
    AnimationState state(figure());
    Journal journal;
    journal.listen(state);
    state.setAnimation(0, "idle2", false);
    auto idle = state.addAnimation(0, "idle", true);
    ASSERT_TRUE(idle);
    // Twelve steps make 1.2 s. Idle2 lasts 0.8 s, which leaves 0.4 s for idle. The steps also show
    // that the blink at 0.3 is sent once, although updates go on after it.
    for (int i = 0; i < 12; ++i)
        state.update(0.1f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:idle2", "event:idle2:blink", "complete:idle2",
                                                       "end:idle2", "start:idle"}));
    EXPECT_EQ(state.current(0), idle);
    EXPECT_NEAR(idle->trackTime, 0.4f, 1e-4f) << "the time past the first one's end goes to the next";
    // 0.4 + 0.7 = 1.1 passes the end of idle's first loop at 1 s. As it loops, it completes there
    // without ending.
    state.update(0.7f);
    EXPECT_EQ(journal.lines.back(), "complete:idle");
}

TEST(SkeletonTest, EventsAndCompletionsRepeatWithEachLoop) {
    AnimationState state(figure());
    Journal journal;
    journal.listen(state);
    auto walk = state.setAnimation(0, "walk", true);
    int completions = 0;
    walk->onComplete = [&](TrackEntry&) { ++completions; };
    // The loops end at 0.5 and 1.0, and the 0.2 s left over passes the key at 0.1 but not the one
    // at 0.35. That makes three steps and two "stepright", in the order of time even though one
    // update covers them.
    state.update(1.2f); // two loops and a bit, in one step
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:walk", "event:walk:step", "event:walk:stepright",
                                                       "complete:walk", "event:walk:step", "event:walk:stepright",
                                                       "complete:walk", "event:walk:step"}));
    EXPECT_EQ(completions, 2) << "the entry's own callback and the state's both hear it";
}

TEST(SkeletonTest, AReplacedAnimationEndsWithoutCompletingAndCallbacksMayReplaceIt) {
    AnimationState state(figure());
    Journal journal;
    journal.listen(state);
    auto shot = state.setAnimation(0, "idle2", false);
    int shotCompletions = 0;
    shot->onComplete = [&](TrackEntry&) { ++shotCompletions; };
    // At the blink, the figure turns to something else, as a character does when it notices a key.
    shot->onEvent = [&](TrackEntry&, const EventData&) { state.setAnimation(0, "walk", true); };
    // The blink comes at 0.3, which leaves 0.6 s of the update. The journal stops at "start:walk"
    // although walk has a step at 0.1: the rest of the update is not played on the replacement.
    state.update(0.9f); // past the blink and what would have been idle2's end
    EXPECT_EQ(shotCompletions, 0);
    EXPECT_EQ(state.current(0)->name(), "walk");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:idle2", "event:idle2:blink", "end:idle2", "start:walk"}));
    // The replaced entry can still be asked through the pointer kept here, which lets a caller
    // find out that its animation was cut off.
    EXPECT_TRUE(shot->ended());
}

TEST(SkeletonTest, AnEntryOnAnEmptyTrackWaitsForItsDelay) {
    AnimationState state(figure());
    Journal journal;
    journal.listen(state);
    state.addAnimation(1, "walk", true, 0.5f);
    state.update(0.3f);
    EXPECT_EQ(state.current(1), nullptr);
    // The waiting time adds up to 0.6 s. The 0.1 s beyond the delay goes to the entry, which just
    // reaches walk's step at 0.1.
    state.update(0.3f);
    ASSERT_TRUE(state.current(1));
    EXPECT_NEAR(state.current(1)->trackTime, 0.1f, 1e-4f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start:walk", "event:walk:step"}));
    EXPECT_EQ(state.setAnimation(0, "fly", true), nullptr) << "an unknown name plays nothing";
}

TEST(SkeletonTest, MixingFadesFromTheLastPoseAndTimeScaleSpeedsItUp) {
    const auto data = figure();
    AnimationState state(data);
    Skeleton skeleton(data);
    state.setAnimation(0, "walk", true);
    state.update(0.1f);
    state.setAnimation(0, "idle", true);
    // After the change both animations advance: walk goes from 0.1 to 0.2 while idle reaches 0.1.
    // Half of the 0.2 s mix has passed, so the arm's angle is the mean of the two samples below.
    state.update(0.1f);
    state.apply(skeleton);

    Skeleton walkAlone(data), idleAlone(data);
    applyAnimation(*data->findAnimation("walk"), walkAlone, 0.2f, true);
    applyAnimation(*data->findAnimation("idle"), idleAlone, 0.1f, true);
    const float expected = (walkAlone.bones()[2].rotation + idleAlone.bones()[2].rotation) / 2;
    EXPECT_NEAR(skeleton.bones()[2].rotation, expected, 1e-3f) << "halfway through the 0.2 s mix";

    // The scale applies to the time given to update: 0.1 * 15 = 1.5 s, which takes idle from 0.1
    // to 1.6 and well past the mix.
    state.timeScale = 15;
    state.update(0.1f);
    state.apply(skeleton);
    EXPECT_NEAR(state.current(0)->trackTime, 1.6f, 1e-3f);
    idleAlone.setBonesToSetupPose();
    // Looped, 1.6 is 0.6 in idle, a fifth of the way from 10 back to 0, so both arms should stand
    // at 98 degrees.
    applyAnimation(*data->findAnimation("idle"), idleAlone, 1.6f, true);
    EXPECT_NEAR(skeleton.bones()[2].rotation, idleAlone.bones()[2].rotation, 1e-3f) << "the mix is over";
}

TEST(SkeletonTest, ADamagedFileIsRefusedWithItsLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message is a part of the expected log line, compared as a substring, so the folder
    // before the file name does not matter. Lines count from 1. The "1O" case ends in a capital
    // letter O, not a zero.
    const Case cases[] = {
        {"bone root\nbone arm parent=leg", "bad.figure:2: parent \"leg\""},
        {"bone root\nslot a bone=root\nskin default\nregion b x", "bad.figure:4: \"b\" is not a slot"},
        {"bone root x=1O", "bad.figure:1: \"1O\" is not a number"},
        {"bone root\nanimation a\nrotate root 0:0:wobble", "unknown curve \"wobble\""},
        {"bone root\nanimation a\nrotate root 0", "should be TIME:VALUE"},
        {"bone root\nslot s bone=root color=fff", "is not a colour"},
        {"bone root\nbone second", "only the first bone has no parent"},
        {"bone root\nskin default\nbone late parent=root", "come before the first skin"},
        {"# nothing but a comment", "at least one bone"},
        {"bone root\nwiggle root", "unknown line \"wiggle\""},
    };
    std::vector<std::string> logged;
    const int sink = log::addSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    for (const Case& bad : cases) {
        logged.clear();
        EXPECT_EQ(SkeletonData::parse(bad.text, "figures/bad.figure"), nullptr) << bad.text;
        // One line per file: parsing gives up at the first fault instead of reporting those that
        // follow from it.
        ASSERT_EQ(logged.size(), 1u) << bad.text;
        EXPECT_NE(logged[0].find(bad.message), std::string::npos) << logged[0];
    }
    log::removeSink(sink);
}

TEST(SkeletonTest, FiguresLoadFromTheResourcesOnce) {
    test::TempFolder folder;
    files::makeFolders(folder / "figures");
    files::write(folder / "figures" / "guard.figure", "bone root\nanimation idle 1\n");
    Resources::setSearchFolders(folder.path());
    const auto guard = SkeletonData::load("figures/guard.figure");
    ASSERT_TRUE(guard);
    // The file has no "figure" line, so the name comes from the file's own name without its
    // extension.
    EXPECT_EQ(guard->name(), "guard");
    // Compares pointers and not contents: the second load must return the very same object.
    EXPECT_EQ(SkeletonData::load("figures/guard.figure"), guard) << "read once, shared by every view";
    EXPECT_EQ(SkeletonData::load("figures/nobody.figure"), nullptr);
    Resources::setSearchFolders();
}

} // namespace
} // namespace tw::testing
