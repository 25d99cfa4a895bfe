#include "engine/scene/Input.h"

#include <gtest/gtest.h>

namespace tw::testing {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::reset(); }
    ~InputTest() override { Input::reset(); }

    static void pointer(PointerEvent::Kind kind, int id, Vec2 at) { Input::pushPointer({kind, id, at}); }
};

TEST_F(InputTest, AFrameSeesThePressesAndReleasesItsDispatchHandedOut) {
    using Kind = PointerEvent::Kind;
    // A tap inside one frame, a second finger that goes down, and the wheel turned twice.
    pointer(Kind::Down, 0, {1, 2});
    pointer(Kind::Move, 0, {3, 4});
    pointer(Kind::Up, 0, {5, 6});
    pointer(Kind::Down, 1, {7, 8});
    Input::pushWheel({0, 0}, 1);
    Input::pushWheel({0, 0}, -0.25f);
    Input::dispatch();
    EXPECT_EQ(Input::pressedThisFrame(0), (Vec2{1, 2}));
    EXPECT_EQ(Input::releasedThisFrame(0), (Vec2{5, 6}));
    EXPECT_EQ(Input::pressedThisFrame(1), (Vec2{7, 8}));
    EXPECT_EQ(Input::releasedThisFrame(1), std::nullopt);
    EXPECT_FLOAT_EQ(Input::wheelThisFrame(), 0.75f);
    EXPECT_FALSE(Input::backThisFrame());

    // The next frame starts clean; the finger that stays down is only down, and a cancel counts as its release.
    Input::pushBack();
    Input::dispatch();
    EXPECT_EQ(Input::pressedThisFrame(1), std::nullopt);
    EXPECT_TRUE(Input::isPointerDown(1));
    EXPECT_EQ(Input::wheelThisFrame(), 0);
    EXPECT_TRUE(Input::backThisFrame());
    pointer(Kind::Cancel, 1, {9, 9});
    Input::dispatch();
    EXPECT_EQ(Input::releasedThisFrame(1), (Vec2{9, 9}));
    EXPECT_FALSE(Input::backThisFrame());
}

TEST_F(InputTest, WhatACaptureHoldsIsNotSeenByPolling) {
    // The capture starts at the press, as a card that a tap opens would; the release after it is the card's.
    int capture = 0;
    Input::Listener opener;
    opener.pointer = [&](const PointerEvent&) {
        if (!capture)
            capture = Input::capture({});
    };
    Input::addListener(std::move(opener));
    pointer(PointerEvent::Kind::Down, 0, {1, 1});
    pointer(PointerEvent::Kind::Up, 0, {1, 1});
    Input::pushBack();
    Input::dispatch();
    EXPECT_TRUE(Input::pressedThisFrame(0));
    EXPECT_FALSE(Input::releasedThisFrame(0));
    EXPECT_FALSE(Input::backThisFrame());

    Input::removeListener(capture);
    Input::pushBack();
    Input::dispatch();
    EXPECT_TRUE(Input::backThisFrame());
}

} // namespace
} // namespace tw::testing
