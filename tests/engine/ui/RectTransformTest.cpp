/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle, and how the
 * canvas fits the design on screens of other shapes. Local space has y up and rect() is measured
 * from the object's own pivot, so localPosition() has to be added to compare in the parent's
 * space. The last test changes the screen size for the whole program; the UiTest constructor sets
 * it back for the next test.
 */
#include "UiFixture.h"

namespace tw::testing {
namespace {

struct Placement {
    const char* what;
    // The table below fills these by position and they share one type, so another order here would
    // still compile and swap the meaning of the numbers.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    /// In the parent's local units, which has a 400 x 200 rectangle centred on its origin.
    Rect expected;
};

TEST_F(UiTest, AnchorsPivotAndSizePlaceARectangleInItsParent) {
    // In the last case the anchors span x from -200 to 0, which gives the width of 200. The
    // pivot's point in that span is -200 + 0.25 x 200 = -150, moved by 30 to -120, and the left
    // edge lies 0.25 x 200 before it, at -170.
    const Placement cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {-190, 30, 100, 50}},
        {"bottom right, pivot at its corner", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}, {115, -95, 80, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, 40, 400, 60}},
        {"half the width, pivot off centre", {0, 0}, {0.5f, 1}, {0.25f, 0.5f}, {0, 0}, {30, 0}, {-170, -100, 200, 200}},
    };
    RectTransform& parent = RectTransform::create("Parent", &canvas->object());
    parent.setSizeDelta({400, 200});
    for (const Placement& c : cases) {
        RectTransform& child = RectTransform::create(c.what, &parent.object());
        child.setAnchors(c.anchorMin, c.anchorMax);
        child.setPivot(c.pivot);
        child.setSizeDelta(c.sizeDelta);
        child.setAnchoredPosition(c.anchoredPosition);
        const Rect local = child.rect();
        const Vec2 position = child.object().transform().localPosition();
        const Rect inParent{position.x + local.x, position.y + local.y, local.width, local.height};
        EXPECT_EQ(inParent, c.expected) << c.what;
    }
}

TEST_F(UiTest, ChildrenFollowTheirParentsSize) {
    RectTransform& parent = RectTransform::create("Parent", &canvas->object());
    parent.setSizeDelta({400, 200});
    RectTransform& bar = RectTransform::create("Bar", &parent.object());
    bar.setAnchors({0, 1}, {1, 1});
    bar.setPivot({0.5f, 1});
    bar.setSizeDelta({-20, 50});
    RectTransform& corner = RectTransform::create("Corner", &bar.object());
    corner.setAnchors({1, 0}, {1, 0});
    corner.setSizeDelta({10, 10});

    // No refresh follows: the new size has to show in the child and the grandchild at the next
    // read. The bar becomes 600 - 20 wide and its top stands at 150, half the parent's height.
    parent.setSizeDelta({600, 300});
    EXPECT_EQ(bar.size(), (Vec2{580, 50}));
    EXPECT_EQ(bar.object().transform().localPosition(), (Vec2{0, 150}));
    EXPECT_EQ(corner.object().transform().localPosition(), (Vec2{290, -50})) << "the grandchild moved with the bar";

    // The opposite offset stays at (5, 5), so the width grows from 10 to 5 + 40 = 45.
    corner.setOffsetMin({-40, -5});
    EXPECT_EQ(corner.offsetMin(), (Vec2{-40, -5}));
    EXPECT_EQ(corner.size(), (Vec2{45, 10}));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& rect = RectTransform::create("Icon", &canvas->object());
    rect.setAnchors({0, 0}, {0, 0});
    const Vec2 start = rect.anchoredPosition();
    rect.object().transform().setLocalPosition(rect.object().transform().localPosition() + Vec2{12, 7});
    EXPECT_EQ(rect.anchoredPosition(), (start + Vec2{12, 7}));

    // Since the anchored position is kept, it is the rectangle that shifts: its lower left corner
    // now lies on the pivot.
    rect.setPivot({0, 0});
    EXPECT_EQ(rect.anchoredPosition(), (start + Vec2{12, 7})) << "a new pivot keeps the anchored position";
    EXPECT_EQ(rect.rect().min(), (Vec2{0, 0}));
}

TEST_F(UiTest, AnObjectMovedToAnotherParentStaysPutAndTakesItsSize) {
    RectTransform& from = place("From", {0, 0, 200, 200});
    RectTransform& to = place("To", {300, 500, 400, 100});
    RectTransform& icon = RectTransform::create("Icon", &from.object());
    icon.setSizeDelta({20, 20});
    RectTransform& fill = RectTransform::create("Fill", &from.object());
    fill.stretch();
    const Vec2 world = icon.object().transform().position();

    // The world position is kept across the move, so the anchored position has to be worked out
    // anew from the new parent's anchors. A stretched object takes its size from the parent
    // instead.
    icon.object().setParent(&to.object());
    fill.object().setParent(&to.object());
    canvas->refresh();
    EXPECT_NEAR(Vec2::distance(icon.object().transform().position(), world), 0, 1e-4f);
    EXPECT_EQ(icon.size(), (Vec2{20, 20}));
    EXPECT_EQ(fill.size(), (Vec2{400, 100})) << "stretched over its new parent";

    const Vec2 anchored = icon.anchoredPosition();
    to.setSizeDelta({500, 100});
    EXPECT_EQ(icon.anchoredPosition(), anchored) << "measured from its new anchors, which it then follows";
}

TEST_F(UiTest, TheCanvasShowsTheWholeDesignOnEveryScreen) {
    EXPECT_EQ(Canvas::visibleSize({1080, 1920}), (Vec2{720, 1280}));
    // The smaller scale decides, so that nothing of the design is cut off: 1080 / 720 = 1.5
    // against 2340 / 1280 = 1.83, and 2340 / 1.5 = 1560.
    const Vec2 tall = Canvas::visibleSize({1080, 2340});
    EXPECT_FLOAT_EQ(tall.x, 720);
    EXPECT_NEAR(tall.y, 1560, 0.01f);
    const Vec2 wide = Canvas::visibleSize({1536, 2048});
    EXPECT_NEAR(wide.x, 960, 0.01f);
    EXPECT_FLOAT_EQ(wide.y, 1280);

    Camera::setScreenSize({1536, 2048});
    frames(1);
    EXPECT_NEAR(canvas->object().get<RectTransform>()->width(), 960, 0.01f);
    // 960 visible pixels are 240 more than the design's 720, so 120 lie on each side, and 120 x
    // 1.6 = 192. Screen y points up, which puts the design's top at 2048.
    const Vec2 corner = Canvas::designToScreen({0, 0});
    EXPECT_NEAR(corner.x, 192, 0.01f) << "the extra width is shared by both sides";
    EXPECT_NEAR(corner.y, 2048, 0.01f);
    EXPECT_NEAR(Canvas::screenToDesign(corner).x, 0, 0.01f);

    // place() measures from the canvas's edge and not from the design's corner. On this wider
    // screen the two differ: (0, 0) gave 192 above and gives 0 here.
    RectTransform& topLeft = place("TopLeft", {0, 0, 100, 100});
    const Rect onScreen = topLeft.screenRect(*camera);
    EXPECT_NEAR(onScreen.x, 0, 0.05f) << "the canvas spans the whole visible area";
    EXPECT_NEAR(onScreen.y + onScreen.height, 2048, 0.05f);
    EXPECT_NEAR(onScreen.width, 160, 0.05f) << "1.6 screen pixels a design pixel";
    const Rect centred = RectTransform::create("Centred", &canvas->object()).screenRect(*camera);
    EXPECT_NEAR(centred.x + centred.width / 2, 768, 0.05f);
}

} // namespace
} // namespace tw::testing
