/*
 * Drives tweens and sequences on scene objects in fixed steps of simulated time, then compares
 * positions, scales, rotations, colours and callback counts with values worked out by hand. A test
 * makes an object, starts tweens through the static Tweens calls, and nothing moves until frames
 * are run. Most tweens ask for a linear ease, so that the value after a number of tenths is plain
 * arithmetic. Callbacks write into locals of the test by reference, and the handles kept from the
 * calls tell whether a tween is still active.
 */
#include "../scene/SceneFixture.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"

namespace tw::testing {
namespace {

/// A component with a colour member, like a sprite renderer or an interface image.
class Tinted : public Component {
public:
    // The colour is a plain public member, where Group and Scroller go through accessors; the
    // tween calls have to cope with both forms.
    Color color{1, 1, 1, 1};
};

/// A component with a normalised scroll position, like a scroll view.
class Scroller : public Component {
public:
    Vec2 normalizedPosition() { return m_at; }
    void setNormalizedPosition(Vec2 at) { m_at = at; }

private:
    // Starts at y = 1, so a linear scroll to {0, 0} passes 0.5 halfway.
    Vec2 m_at{0, 1};
};

/// A component with an alpha behind accessors, like a canvas group.
class Group : public Component {
public:
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = a; }

private:
    float m_alpha = 1;
};

class TweenTest : public SceneTest {
protected:
    /// Frames of 0.1 s, so that times read plainly.
    void tenths(int count) { frames(count, 0.1f); }
};

TEST_F(TweenTest, MovesOverItsDurationAfterItsDelayAndTakesItsStartThen) {
    Object& box = Object::create("Box");
    bool done = false;
    Tweens::localMoveX(box, 10, 1).ease(Ease::Linear).delay(0.5f).onComplete([&] { done = true; });
    // At 0.3 s the delay still runs, so the box may be moved by hand without the tween overwriting
    // it. The start is then read as 2, and halfway is 2 + (10 - 2) * 0.5 = 6. A start read when
    // the tween was made would have given 5.
    tenths(3);
    EXPECT_EQ(box.transform().localPosition().x, 0);
    box.transform().setLocalPosition({2, 7});
    tenths(2); // 0.5 s: the delay is over and the start is taken
    tenths(5);
    EXPECT_NEAR(box.transform().localPosition().x, 6, 1e-4f) << "halfway from the start it found after the delay";
    EXPECT_EQ(box.transform().localPosition().y, 7) << "a one-axis move keeps the other axis";
    EXPECT_FALSE(done);
    tenths(5);
    EXPECT_NEAR(box.transform().localPosition().x, 10, 1e-5f);
    EXPECT_TRUE(done);
}

struct LoopCase {
    LoopType type;
    // A count of -1 loops without end.
    int loops;
    std::vector<float> expected; // after each 0.5 s
};

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrAddUp) {
    // At a loop boundary Restart already shows the start of the next loop, hence 0 at 1 s, and
    // only the last loop rests on 10. Yoyo turns round instead, and with three loops it ends on a
    // forward leg, at 10. Incremental starts each loop where the last one ended, so two loops of
    // 10 end at 20. The repeated last value of a finite case shows that the tween holds once it is
    // over.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, {5, 0, 5, 0, 5, 10, 10}},
        {LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10, 10}},
        {LoopType::Incremental, 2, {5, 10, 15, 20, 20}},
        {LoopType::Yoyo, -1, {5, 10, 5, 0, 5, 10, 5, 0}},
    };
    for (const LoopCase& loop : cases) {
        Object& box = Object::create("Box");
        Tweens::localMoveX(box, 10, 1).ease(Ease::Linear).loops(loop.loops, loop.type);
        std::vector<float> seen;
        for (std::size_t i = 0; i < loop.expected.size(); ++i) {
            tenths(5);
            // Rounding to three decimals removes the float error of the added steps, so the
            // vectors can be compared exactly.
            seen.push_back(std::round(box.transform().localPosition().x * 1000) / 1000);
        }
        EXPECT_EQ(seen, loop.expected) << "loop type " << static_cast<int>(loop.type) << " x" << loop.loops;
        // Destruction takes effect at the end of a frame, so one more frame is run before the next
        // case. It also ends the tween of the endless case with its box.
        box.destroy();
        tenths(1);
    }
}

TEST_F(TweenTest, AnIncrementalSpinnerTurnsOnFromWhereItStopped) {
    Object& spinner = Object::create("Spinner");
    spinner.transform().setLocalRotation(30);
    // With relative() the -360 is added to the start of 30 instead of being the angle to reach.
    // One loop takes 2 s, so 2.5 s make a loop and a quarter: -360 - 90 = -450. The angle is
    // expected as 30 - 450 = -420, not wrapped into one turn.
    Tweens::localRotate(spinner, -360, 2, RotateMode::Beyond360)
        .relative()
        .ease(Ease::Linear)
        .loops(-1, LoopType::Incremental);
    tenths(25);
    EXPECT_NEAR(spinner.transform().localRotation(), 30 - 450, 1e-3f);
}

TEST_F(TweenTest, RotationTakesTheShortestWayUnlessToldOtherwise) {
    Object& a = Object::create("A");
    Object& b = Object::create("B");
    a.transform().setLocalRotation(170);
    b.transform().setLocalRotation(170);
    // From 170 to -170 the short way is +20, so halfway is 170 + 10 = 180. Beyond360 takes the
    // numbers as they stand, a turn of -340, and halfway is 170 - 170 = 0.
    Tweens::localRotate(a, -170, 1).ease(Ease::Linear);
    Tweens::localRotate(b, -170, 1, RotateMode::Beyond360).ease(Ease::Linear);
    tenths(5);
    EXPECT_NEAR(a.transform().localRotation(), 180, 1e-3f) << "through 180, 20 degrees in all";
    EXPECT_NEAR(b.transform().localRotation(), 0, 1e-3f) << "back through 0, 340 degrees in all";
}

TEST_F(TweenTest, SequencesLayOutTweensIntervalsAndCallbacks) {
    Object& box = Object::create("Box");
    std::vector<std::string> journal;
    // Makes a callback that writes its name and the box's x at the moment it runs. The name is
    // captured by value, because the parameter is gone by the time the sequence calls back. lround
    // is needed since a plain cast would turn 9.9999 into 9.
    auto note = [&](std::string what) {
        return [&journal, what, &box] {
            journal.push_back(what + "@" +
                              std::to_string(static_cast<int>(std::lround(box.transform().localPosition().x))));
        };
    };
    Sequence sequence = Tweens::sequence(box);
    // The timeline in seconds: "begin" at 0, the move from 0 to 1 with the joined scale beside it
    // from 0 to 0.5, the interval from 1 to 1.5, "waited" at 1.5, and the move back from 1.5 to
    // 2.5. insertCallback takes a time from the start of the sequence, so "half" runs at 0.5
    // although it is added last.
    sequence.appendCallback(note("begin"))
        .append(Tweens::localMoveX(box, 10, 1).ease(Ease::Linear).onComplete(note("moved")))
        .join(Tweens::scale(box, 2, 0.5f).ease(Ease::Linear))
        .appendInterval(0.5f)
        .appendCallback(note("waited"))
        .append(Tweens::localMoveX(box, 0, 1).ease(Ease::Linear))
        .insertCallback(0.5f, note("half"));
    sequence.onComplete(note("done"));
    EXPECT_FLOAT_EQ(sequence.duration(), 2.5f);

    tenths(5);
    EXPECT_NEAR(box.transform().localScale().x, 2, 1e-5f) << "the joined tween ran beside the first";
    tenths(10);
    EXPECT_NEAR(box.transform().localPosition().x, 10, 1e-5f) << "the interval holds";
    tenths(5);
    EXPECT_NEAR(box.transform().localPosition().x, 5, 1e-4f);
    // The sequence is at 2 s here and needs five more frames; the sixth makes sure that rounding
    // in the added steps cannot leave it just short of its end.
    tenths(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin@0", "half@5", "moved@10", "waited@10", "done@0"}));
    EXPECT_FALSE(sequence.isActive());
}

TEST_F(TweenTest, AYoyoSequenceSwingsBetweenTwoAngles) {
    Object& sign = Object::create("Sign");
    sign.transform().setLocalRotation(-20);
    Sequence swing = Tweens::sequence(sign);
    // The loops are set on the sequence, not on the tween inside it, so the whole timeline is
    // played backwards on every second pass. One pass takes 0.5 s, and each sample therefore falls
    // on a turning point.
    swing.append(Tweens::localRotate(sign, 20, 0.5f).ease(Ease::Linear)).loops(-1, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        tenths(5);
        seen.push_back(std::round(sign.transform().localRotation()));
    }
    EXPECT_EQ(seen, (std::vector<float>{20, -20, 20, -20}));
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    Object& a = Object::create("A");
    Object& b = Object::create("B");
    int completions = 0, kills = 0;
    // Both callbacks are counted apart, because a plain kill must run onKill but not onComplete.
    Tween ta =
        Tweens::localMoveX(a, 10, 1).ease(Ease::Linear).onComplete([&] { ++completions; }).onKill([&] { ++kills; });
    Tweens::scale(b, 3, 1).ease(Ease::Linear).onComplete([&] { ++completions; });
    Tweens::localMoveX(b, 5, 1).ease(Ease::Linear);
    tenths(5);
    ta.kill();
    // The last argument asks for completion first: the scale jumps from 2 to its end value 3 and
    // its onComplete runs. That is the single completion counted below, since the tween of a was
    // killed without completing. The return value is the number of tweens killed.
    EXPECT_EQ(Tweens::kill(b, TweenProperty::Scale, true), 1) << "only the scale tween of b";
    tenths(5);
    EXPECT_NEAR(a.transform().localPosition().x, 5, 1e-4f);
    EXPECT_EQ(completions, 1) << "a kill without completing does not complete";
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(b.transform().localScale().x, 3, 1e-5f);
    EXPECT_NEAR(b.transform().localPosition().x, 5, 1e-5f) << "the move of b went on";
    EXPECT_FALSE(ta.isActive());
    ta.kill(true);
    EXPECT_EQ(completions, 1) << "a dead handle does nothing";
}

TEST_F(TweenTest, CompletingAnEndlessLoopEndsItAtTheEndOfItsLoop) {
    Object& box = Object::create("Box");
    int completions = 0;
    Tween pump =
        Tweens::scale(box, 2, 1).ease(Ease::Linear).loops(-1, LoopType::Yoyo).onComplete([&] { ++completions; });
    // At 1.3 s the scale has been up to 2 and is on its way back, at about 1.7. The loop under way
    // ends at 1, so that is where complete() has to leave it, not at the target of 2.
    tenths(13); // in the second loop, on the way back
    pump.complete();
    EXPECT_NEAR(box.transform().localScale().x, 1, 1e-5f);
    EXPECT_EQ(completions, 1);
    // A count of 0 shows that the completed endless tween is no longer held anywhere.
    EXPECT_EQ(Tweens::killAll(), 0);
}

TEST_F(TweenTest, TimeScaleZeroStopsTweensButNotUnscaledOnes) {
    Object& box = Object::create("Box");
    Tweens::localMoveX(box, 10, 1).ease(Ease::Linear);
    Tweens::localMoveY(box, 10, 1).ease(Ease::Linear).unscaled();
    tenths(1);
    // Both tweens have run 0.1 s by now. In the next 0.5 s only the unscaled one advances, so y
    // reaches 6 while x stays at 1.
    Time::setScale(0);
    tenths(5);
    EXPECT_NEAR(box.transform().localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(box.transform().localPosition().y, 6, 1e-4f);
    // The time scale is shared by the whole engine, so it must go back to 1 for the scaled tween
    // to move again. It goes on from 1 and reaches 6, with no jump for the time it stood still.
    Time::setScale(1);
    tenths(5);
    EXPECT_NEAR(box.transform().localPosition().x, 6, 1e-4f);
}

TEST_F(TweenTest, APausedTweenWaitsWhereItIs) {
    Object& box = Object::create("Box");
    Tween flight = Tweens::localMoveX(box, 10, 1).ease(Ease::Linear);
    tenths(3);
    flight.pause();
    tenths(5);
    EXPECT_NEAR(box.transform().localPosition().x, 3, 1e-4f);
    EXPECT_FALSE(flight.isPlaying());
    flight.play();
    // Paused time does not count: 3 tenths before the pause and 7 after it make up the full
    // second.
    tenths(7);
    EXPECT_NEAR(box.transform().localPosition().x, 10, 1e-4f);
    EXPECT_FALSE(flight.isActive());
}

TEST_F(TweenTest, ATweenDiesWithItsOwnerOrItsTargetWithoutItsCallbacks) {
    // Under the address sanitizer, a step after the owner's end would be a use after free.
    Object& icon = Object::create("Icon");
    Object& other = Object::create("Other");
    auto& tint = other.add<Tinted>();
    int calls = 0;
    // The tweens cover three ways to lose what they work on: flight loses its owner object, fade
    // loses its component while the object stays, and chain keeps its own owner but loses the
    // target of the tween inside it.
    Tween flight = Tweens::move(icon, {5, 5}, 1).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    Tween fade = Tweens::fade(tint, 0, 1).onKill([&] { ++calls; });
    Sequence chain = Tweens::sequence(other);
    chain.append(Tweens::scale(icon, 2, 1));
    tenths(2);
    icon.destroy();
    tint.destroy();
    tenths(1); // they go at the end of this frame
    // The count is taken only after the frame in which the objects go, because onUpdate may still
    // run until then. From here on neither onUpdate, onComplete nor onKill may be called, though
    // far more than the tweens' 1 s goes by.
    const int before = calls;
    tenths(20);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(flight.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_TRUE(other.handle());
}

TEST_F(TweenTest, ACallbackThatKillsItsOwnTweenOrSequenceEndsItThere) {
    // Under the address sanitizer, going on over what the kill let go of would be a use after free.
    Object& box = Object::create("Box");
    std::vector<std::string> journal;
    Sequence byCallback = Tweens::sequence(box);
    // Killing by owner from inside a callback also hits the sequence that is running it. The next
    // callback lies at the same 0.2 s, so the sequence has to stop within the step and not just
    // before the next one. The y move and onComplete must not happen either.
    byCallback.append(Tweens::localMoveX(box, 1, 0.2f))
        .appendCallback([&] {
            journal.push_back("kill");
            Tweens::kill(box);
        })
        .appendCallback([&] { journal.push_back("after the kill"); })
        .append(Tweens::localMoveY(box, 1, 0.2f));
    byCallback.onComplete([&] { journal.push_back("sequence done"); });

    Object& lamp = Object::create("Lamp");
    Sequence byCompletion = Tweens::sequence(lamp);
    // Both tweens of this sequence end in the same step. The first completion kills the sequence,
    // so the second one's onComplete must be left out. The handle is captured by reference and has
    // to outlive the frames run below.
    byCompletion.append(Tweens::scale(lamp, 2, 0.2f).onComplete([&] {
        journal.push_back("scaled");
        byCompletion.kill();
    }));
    byCompletion.join(Tweens::localMoveX(lamp, 1, 0.2f).onComplete([&] { journal.push_back("joined done"); }));

    Object& dial = Object::create("Dial");
    int updates = 0;
    Tween byUpdate = Tweens::localRotate(dial, 90, 1);
    // The callback is set in a statement of its own, so that the handle it captures already
    // exists. It ends the tween in its first update, hence the single update counted below.
    byUpdate.onUpdate([&] {
        ++updates;
        byUpdate.kill();
    });

    tenths(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill", "scaled"}));
    EXPECT_EQ(box.transform().localPosition().y, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(byCallback.isActive());
    EXPECT_FALSE(byCompletion.isActive());
}

TEST_F(TweenTest, ATweenGoesOnWhileItsOwnerIsInactive) {
    Object& box = Object::create("Box");
    Tweens::localMoveX(box, 10, 1).ease(Ease::Linear);
    box.setActive(false);
    tenths(10);
    EXPECT_NEAR(box.transform().localPosition().x, 10, 1e-5f);
}

TEST_F(TweenTest, ColourAndFadeReachAnyComponentThatHasThem) {
    Object& box = Object::create("Box");
    auto& tint = box.add<Tinted>();
    auto& group = box.add<Group>();
    auto& list = box.add<Scroller>();
    // All four channels move towards the target: red goes from 1 to 0 and is 0.5 halfway, while
    // alpha goes from 1 to 0.85 and is 0.925.
    Tweens::color(tint, Color{0, 0, 0, 0.85f}, 1).ease(Ease::Linear);
    Tweens::fade(group, 0, 1).ease(Ease::Linear);
    Tweens::scroll(list, {0, 0}, 1).ease(Ease::Linear);
    tenths(5);
    EXPECT_NEAR(list.normalizedPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.color.a, 0.925f, 1e-4f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
    // The tween belongs to the component it was given, so killing by tint leaves the fade of group
    // running, although both sit on the same object.
    EXPECT_EQ(Tweens::kill(tint), 1);
    EXPECT_TRUE(Tweens::isTweening(group));
}

TEST_F(TweenTest, BlendedColoursAddUp) {
    Object& coin = Object::create("Coin");
    auto& tint = coin.add<Tinted>();
    tint.color = {0.5f, 0.5f, 0.5f, 1};
    // A blend adds its share of the change in each frame and does not set the colour, so two of
    // them can work on one colour at once. This one adds 0.5 over a second, and 0.25 of that is in
    // after five tenths.
    Tweens::blendColor(tint, Color::white(), 1).ease(Ease::Linear);
    Tweens::blendColor(tint, Color::black(), 0.5f).ease(Ease::Linear).delay(0.5f);
    tenths(5);
    EXPECT_NEAR(tint.color.r, 0.75f, 1e-4f);
    tenths(5);
    // The second takes 0.75 off what it found, while the first goes on adding its last 0.25.
    EXPECT_NEAR(tint.color.r, 0.25f, 1e-4f);
    EXPECT_EQ(tint.color.a, 1);
}

TEST_F(TweenTest, JumpsPunchesAndShakesEndWhereTheyShould) {
    Object& coin = Object::create("Coin");
    Object& button = Object::create("Button");
    Object& camera = Object::create("Camera");
    button.transform().setLocalPosition({3, 4});
    camera.transform().setLocalPosition({1, 1});
    Tweens::jump(coin, {2, -4}, 3, 1, 1).ease(Ease::Linear);
    // A punch and a shake come back to where they began, so the end alone would not show that
    // anything had happened. The loop below therefore keeps the extremes seen along the way.
    Tweens::punchScale(button, {0.5f, 0.5f}, 1, 1, 0.3f);
    Tweens::shakePosition(camera, 1, {0.06f, 0.06f}, 24, 0);
    float highest = 0, largestScale = 0, farthest = 0;
    for (int i = 0; i < 20; ++i) {
        // Half the usual step, so that short swings are less easily missed; 20 steps still make up
        // the full second.
        frames(1, 0.05f);
        highest = std::max(highest, coin.transform().localPosition().y);
        largestScale = std::max(largestScale, button.transform().localScale().x);
        farthest = std::max(farthest, Vec2::distance(camera.transform().localPosition(), {1, 1}));
    }
    // The straight way from 0 down to -4 never rises above 0, so any height comes from the arc.
    EXPECT_GT(highest, 0.5f) << "the arc rises above the straight way down";
    EXPECT_EQ(coin.transform().localPosition(), (Vec2{2, -4}));
    EXPECT_GT(largestScale, 1.2f);
    EXPECT_NEAR(button.transform().localScale().x, 1, 1e-5f);
    EXPECT_GT(farthest, 0.02f);
    // The limit holds for the distance and not for each axis alone: 0.06 on both axes at once
    // would be about 0.085 away. The extra 0.0001 is for rounding.
    EXPECT_LE(farthest, 0.0601f);
    EXPECT_NEAR(Vec2::distance(camera.transform().localPosition(), {1, 1}), 0, 1e-5f);
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirTimeFromTheDistance) {
    Object& box = Object::create("Box");
    // With speedBased() the last argument is a speed and no longer a duration. The distance from
    // (0, 0) to (3, 4) is 5, which gives 0.5 s. The duration is read after some frames, when the
    // start and so the distance are known.
    Tween move = Tweens::localMove(box, {3, 4}, 10).speedBased().ease(Ease::Linear);
    tenths(3);
    EXPECT_NEAR(move.duration(), 0.5f, 1e-5f) << "5 units at 10 a second";
    tenths(2);
    EXPECT_FALSE(move.isActive());
}

TEST_F(TweenTest, ValueTweensAndCallbacksMayMakeMoreTweens) {
    Object& owner = Object::create("Owner");
    std::vector<float> values;
    // Two frames give 50 and 100, then the completion starts a second tween of one frame, which
    // gives 0. That tween needs no linear ease, because its only step lands on its end. The fourth
    // frame shows that no further value follows.
    Tweens::value(owner, 0, 100, 0.2f, [&](float v) { values.push_back(v); }).ease(Ease::Linear).onComplete([&] {
        Tweens::value(owner, 100, 0, 0.1f, [&](float v) { values.push_back(v); });
    });
    tenths(4);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_NEAR(values[0], 50, 1e-3f);
    EXPECT_NEAR(values[1], 100, 1e-3f);
    EXPECT_NEAR(values[2], 0, 1e-3f);
}

TEST_F(TweenTest, AnExceptionInACallbackIsReportedAndTheOthersGoOn) {
    Object& box = Object::create("Box");
    // The counter is a running total for the process, so only its growth is compared.
    const int before = log::exceptionCount();
    Tweens::localMoveX(box, 1, 0.1f).onComplete([] { throw std::runtime_error("boom"); });
    Tweens::localMoveY(box, 1, 0.1f);
    Tween broken = Tweens::to(box, [] { return 0.0f; }, [](float) { throw std::runtime_error("bad target"); }, 1, 1);
    tenths(2);
    // One exception comes from the completion of the x move and one from the setter. The setter's
    // tween would last 1 s, but it ends at the first throw, so the second frame adds nothing to
    // the count.
    EXPECT_EQ(log::exceptionCount(), before + 2);
    EXPECT_FALSE(broken.isActive()) << "a tween whose setter throws ends";
    EXPECT_EQ(box.transform().localPosition(), (Vec2{1, 1}));
}

} // namespace
} // namespace tw::testing
