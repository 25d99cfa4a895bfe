/*
 * Steps the scene through simulated time to check fixed physics steps, delayed calls and routines,
 * then checks calendar arithmetic without a world. frames() moves the manual clock and the world
 * together, so frame counts and lengths decide exactly what falls due. Some tests leave the time
 * scale at 0, which the fixture's destructor sets back to 1.
 */
#include "SceneFixture.h"

namespace tw::testing {
namespace {

class Plain : public Component {};

class Seeker : public Component {
public:
    // Holds the time at which each of the three waits began, then -1 from the nested routine, so a
    // full run leaves four entries.
    std::vector<double> plans;
    bool finished = false;

    Routine seek() {
        for (int i = 0; i < 3; ++i) {
            plans.push_back(Time::time());
            co_await wait(0.1f);
        }
        // Runs the nested routine to its end, across its own wait for a frame, before finished is
        // set.
        co_await settle();
        finished = true;
    }
    Routine settle() {
        co_await nextFrame();
        plans.push_back(-1);
    }
};

TEST_F(SceneTest, PhysicsStepsAreFixedWhateverTheFrameRate) {
    Object& object = Object::create("Body");
    Recorder& recorder = object.add<Recorder>(journal, "r");
    frames(30, 1.0f / 30); // one second at 30 frames a second
    // 50 steps a second make a step of 0.02 s. A frame of 1/30 s holds one or two of them, while
    // at 120 frames a second some frames hold none; what is left over carries on to the next
    // frame.
    EXPECT_EQ(recorder.fixedUpdates, 50);
    frames(120, 1.0f / 120); // and at 120
    EXPECT_EQ(recorder.fixedUpdates, 100);

    Time::setScale(0);
    frames(10);
    EXPECT_EQ(recorder.fixedUpdates, 100) << "time scale 0 stops physics";
    // 30, 120 and 10 frames make 160 updates.
    EXPECT_EQ(recorder.updates, 160) << "but not the frame";
}

TEST_F(SceneTest, InsideAStepDeltaReadsTheStep) {
    struct Probe : Component {
        float seen = 0;
        void fixedUpdate() override { seen = Time::delta(); }
    };
    Probe& probe = Object::create("Probe").add<Probe>();
    // The frame is longer than the step, so the value seen tells which of the two delta() gave.
    frames(3, 1.0f / 30);
    EXPECT_FLOAT_EQ(probe.seen, Time::kFixedStep);
}

TEST_F(SceneTest, DelayedCallsGoOnWhileInactiveAndDieWithTheirOwner) {
    Object& object = Object::create("Stage");
    Plain& owner = object.add<Plain>();
    std::vector<std::string> calls;
    owner.invoke("start", 0.5f, [&] { calls.push_back("start"); });
    owner.invoke("never", 0.5f, [&] { calls.push_back("never"); });
    owner.cancelInvoke("never");
    EXPECT_TRUE(owner.isInvoking("start"));
    EXPECT_FALSE(owner.isInvoking("never"));
    object.setActive(false);
    // 40 frames are about 0.67 s, past the 0.5 s delay.
    frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));

    Object& doomed = Object::create("Doomed");
    doomed.add<Plain>().invoke("late", 0.1f, [&] { calls.push_back("late"); });
    doomed.destroy();
    frames(20);
    EXPECT_EQ(calls.size(), 1u) << "the owner's delayed call never runs";
}

TEST_F(SceneTest, AZeroDelayRunsAfterTheCurrentFrame) {
    struct Caller : Component {
        std::vector<int>* order = nullptr;
        void update() override {
            if (Time::frameCount() == 1) {
                invoke("later", 0, [this] { order->push_back(2); });
                // Noted after the invoke, so a call run on the spot would give 2, 1.
                order->push_back(1);
            }
        }
    };
    std::vector<int> order;
    Object::create("Caller").add<Caller>().order = &order;
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    Time::setScale(0);
    Plain& paused = Object::create("Paused").add<Plain>();
    paused.invoke("held", 0.1f, [&] { order.push_back(3); });
    frames(30);
    EXPECT_EQ(order.size(), 2u) << "time scale 0 stops delays";
}

TEST_F(SceneTest, RoutinesWaitNestAndEndWithDeactivation) {
    Object& object = Object::create("Spy");
    Seeker& seeker = object.add<Seeker>();
    EXPECT_TRUE(seeker.startRoutine(seeker.seek()));
    EXPECT_EQ(seeker.plans.size(), 1u) << "a routine runs up to its first wait at once";
    frames(60, 0.02f);
    EXPECT_TRUE(seeker.finished);
    ASSERT_EQ(seeker.plans.size(), 4u);
    // A wait ends at the first frame at or past its time, so it may overshoot by up to one frame
    // of 0.02 s.
    EXPECT_NEAR(seeker.plans[1] - seeker.plans[0], 0.1, 0.021);
    EXPECT_EQ(seeker.plans[3], -1);

    Seeker& again = object.add<Seeker>();
    again.startRoutine(again.seek());
    object.setActive(false);
    object.setActive(true);
    frames(60);
    // The one entry dates from startRoutine(); activating the object again does not resume the
    // routine.
    EXPECT_EQ(again.plans.size(), 1u) << "deactivation ended it";
    EXPECT_FALSE(again.finished);
}

TEST_F(SceneTest, ADestroyedOwnersRoutineNeverRunsAgain) {
    Object& object = Object::create("Enemy");
    Seeker& seeker = object.add<Seeker>();
    // The routine works on its component's members, so resuming it after the owner is gone would
    // touch freed memory.
    seeker.startRoutine(seeker.seek());
    Handle<Seeker> handle = &seeker;
    object.destroy();
    frames(30);
    EXPECT_FALSE(handle);
}

TEST(LocalDateTimeTest, CountsDaysAndWeekdays) {
    const LocalDateTime day{2026, 12, 29, 23, 59, 59};
    EXPECT_EQ(day.weekday(), 2); // a Tuesday
    // One second carries through seconds, minutes and hours into the next day.
    const LocalDateTime next = day.plusSeconds(1);
    EXPECT_EQ(next, (LocalDateTime{2026, 12, 30, 0, 0, 0}));
    // February 29 lies between the two dates; in a common year the difference would be 1.
    EXPECT_EQ((LocalDateTime{2024, 3, 1}.dayNumber() - LocalDateTime{2024, 2, 28}.dayNumber()), 2) << "a leap year";
}

} // namespace
} // namespace tw::testing
