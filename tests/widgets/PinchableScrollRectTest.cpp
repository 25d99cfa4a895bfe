/*
 * Drives a pinch-zooming scroll view through the fixture's simulated fingers, taps and wheel, and
 * checks its zoom, its target zoom and its content's pivot and position. The fixture builds the
 * view once per test and runs a frame, so a test starts from the resting state that the first one
 * checks. Input only moves the target, and the zoom follows over the next frames, so the tests run
 * 60 or 120 frames before they compare the two.
 */
#include "../engine/ui/UiFixture.h"

#include "engine/scene/Input.h"
#include "widgets/PinchableScrollRect.h"

namespace tw::testing {
namespace {

/// A view of 600 x 800 in the middle of the design over a content of 1200 x 1600 hanging from its centre, which
/// zooms up to 1.5.
class PinchTest : public UiTest {
protected:
    PinchTest() {
        RectTransform& view = RectTransform::create("View", &canvas->object());
        view.setSizeDelta({600, 800});
        view.object().add<Image>();
        view.object().add<RectMask>();
        RectTransform& area = RectTransform::create("Content", &view.object());
        area.setSizeDelta({1200, 1600});
        area.object().add<Image>();
        // The view is inactive while the scroll component is added and given its content, viewport
        // and limits, so that it is first active with all of them set.
        view.object().setActive(false);
        scroll = &view.object().add<PinchableScrollRect>();
        scroll->content = &area;
        scroll->viewport = &view;
        scroll->MaxZoom = 1.5f;
        scroll->movementType = ScrollRect::Movement::Unrestricted;
        view.object().setActive(true);
        content = &area;
        frames(1);
    }

    /// Two fingers around the design point, `from` apart, spread to `to` over ten frames; the second stays down.
    void spread(Vec2 centre, float from, float to) {
        // The fingers lie on a horizontal line, half the distance on either side of the centre.
        // From 100 to 300 around x = 420 they start at 370 and 470, stand 120 apart after the
        // first step and end at 270 and 570.
        down(0, centre - Vec2{from / 2, 0});
        down(1, centre + Vec2{from / 2, 0});
        for (int i = 1; i <= 10; ++i) {
            const float apart = from + (to - from) * static_cast<float>(i) / 10;
            Input::pushPointer({PointerEvent::Kind::Move, 0, screen(centre - Vec2{apart / 2, 0})});
            move(1, centre + Vec2{apart / 2, 0});
        }
    }
    void doubleTap(Vec2 at) {
        // The second tap lands about 3.6 units from the first, so a double tap must not depend on
        // hitting the same point twice.
        tap(at);
        tap(at + Vec2{3, 2});
    }
    float scale() const { return content->object().transform().localScale().x; }
    PinchableScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(PinchTest, AtFirstTheContentExactlyFillsTheViewsWidth) {
    // 600 / 1200 for the width; the height gives the same, 800 / 1600.
    EXPECT_FLOAT_EQ(scroll->minZoom(), 0.5f);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->zoom(), scroll->targetZoom());
}

TEST_F(PinchTest, APinchZoomsAroundTheFingersAndStopsWhereItIsWhenTheSecondFingerLifts) {
    const Vec2 centre{420, 640};
    spread(centre, 100, 300);
    EXPECT_TRUE(scroll->pinching());
    frames(60);
    const float zoomed = scroll->zoom();
    EXPECT_GT(zoomed, 0.7f) << "spreading the fingers zooms in";
    EXPECT_LE(zoomed, 1.5f);
    EXPECT_NEAR(scroll->targetZoom(), zoomed, PinchableScrollRect::kZoomRest);

    // Lifting the second finger keeps the zoom; the first may not pan until it is lifted too.
    up(1, centre + Vec2{150, 0});
    frames(2);
    EXPECT_FALSE(scroll->pinching());
    EXPECT_NEAR(scroll->targetZoom(), scroll->zoom(), PinchableScrollRect::kZoomRest);
    const Vec2 resting = content->anchoredPosition();
    // The first finger travels from 150 left of the centre to 50 right of it, and the position is
    // compared exactly, so even a slight pan would fail.
    for (int i = 1; i <= 10; ++i)
        move(0, centre + Vec2{-150 + 20.0f * static_cast<float>(i), 0});
    EXPECT_EQ(content->anchoredPosition(), resting) << "the remaining finger does not pan";
    EXPECT_TRUE(scroll->panBlocked());
    up(0, centre);
    frames(1);
    EXPECT_FALSE(scroll->panBlocked());
}

TEST_F(PinchTest, TheWheelAndThePinchNeverLeaveTheZoomRange) {
    struct Case {
        const char* label;
        float steps;
        float expected;
    };
    for (const Case& c : {Case{"far in", 40, 1.5f}, Case{"far out", -40, 0.5f}}) {
        // The cases share one scroll view: the second starts at the 1.5 that the first reached and
        // has to come down the whole range.
        for (int i = 0; i < 8; ++i) {
            Input::pushWheel(screen({360, 640}), c.steps);
            frames(1);
        }
        frames(120);
        EXPECT_FLOAT_EQ(scroll->targetZoom(), c.expected) << c.label;
        EXPECT_NEAR(scroll->zoom(), c.expected, PinchableScrollRect::kZoomRest) << c.label;
    }
    // The fingers spread to fourteen times their distance, far more than the threefold range
    // allows. They end at x = 10 and x = 710, which is where they are lifted before the opposite
    // pinch begins.
    spread({360, 640}, 50, 700);
    frames(60);
    EXPECT_LE(scroll->targetZoom(), 1.5f);
    up(1, {710, 640});
    up(0, {10, 640});
    spread({360, 640}, 700, 20);
    frames(60);
    EXPECT_GE(scroll->targetZoom(), 0.5f);
}

TEST_F(PinchTest, TheWheelZoomsAroundThePointer) {
    const Vec2 pointer{500, 500};
    const Vec2 under = Canvas::screenToDesign(screen(pointer));
    Input::pushWheel(screen(pointer), 3);
    frames(120);
    EXPECT_GT(scroll->zoom(), 0.6f);
    // The content point that was under the pointer is still there.
    const Vec2 pivotOnScreen = content->object().transform().localToWorld().apply({0, 0});
    // Design points count from the top left with y downwards, the canvas from its centre with y
    // upwards, hence the shift by half the size and the flipped y.
    const Vec2 pointerWorld = canvas->object().transform().localToWorld().apply(
        Vec2{under.x - Canvas::kDesignSize.x / 2, Canvas::kDesignSize.y / 2 - under.y});
    EXPECT_NEAR(pivotOnScreen.x, pointerWorld.x, 2);
    EXPECT_NEAR(pivotOnScreen.y, pointerWorld.y, 2);
}

TEST_F(PinchTest, ARoomZoomsOnlyOnceADoubleTapHasArmedIt) {
    scroll->SetMaxZoom(300, 400);
    frames(60);
    EXPECT_FLOAT_EQ(scroll->targetZoom(), 0.5f) << "not armed yet";

    doubleTap({360, 640});
    ASSERT_TRUE(scroll->zoomArmed());
    scroll->SetMaxZoom(300, 400);
    EXPECT_FLOAT_EQ(scroll->targetZoom(), 1.5f);
    frames(120);
    EXPECT_FALSE(scroll->centring());
    EXPECT_EQ(content->object().transform().localPosition(), (Vec2{0, 0})) << "the room is in the view's centre";
    // The room's offset from the content's centre becomes a pivot: 0.5 + 300 / 1200 = 0.75, and
    // 0.5 - 400 / 1600 = 0.25, as y counts downwards in the room's coordinates.
    EXPECT_NEAR(content->pivot().x, 0.75f, 1e-4f);
    EXPECT_NEAR(content->pivot().y, 0.25f, 1e-4f);

    // Above the threshold a room only centres; a double tap there disarms and stops a centring.
    scroll->SetMaxZoom(-300, 1200);
    EXPECT_FLOAT_EQ(scroll->targetZoom(), 1.5f);
    EXPECT_TRUE(scroll->centring());
    // Taken while the centring still runs, so that the double tap is compared with the zoom it
    // interrupted.
    const float zoom = scroll->zoom();
    doubleTap({360, 640});
    EXPECT_FALSE(scroll->zoomArmed());
    EXPECT_FALSE(scroll->centring());
    EXPECT_NEAR(scroll->zoom(), zoom, 0.02f) << "the double tap does not change the zoom";
}

TEST_F(PinchTest, MovingThePivotKeepsTheRectangleInPlace) {
    content->object().transform().setLocalScale(0.8f);
    const Vec2 corner = content->object().transform().localToWorld().apply({-600, -800});
    PinchableScrollRect::SetPivot(content, {0.2f, 0.9f});
    const Vec2 pivot = content->pivot();
    // The same corner, measured from the new pivot: a pivot of (0.2, 0.9) puts it at (-240, -1440)
    // instead of (-600, -800).
    const Vec2 after = content->object().transform().localToWorld().apply({-pivot.x * 1200, -pivot.y * 1600});
    EXPECT_NEAR(after.x, corner.x, 1e-3f);
    EXPECT_NEAR(after.y, corner.y, 1e-3f);
    // A null content must be accepted; the test passes by getting past this call.
    PinchableScrollRect::SetPivot(nullptr, {0, 0});
}

} // namespace
} // namespace tw::testing
