/*
 * Drives a ScrollRect and a RecyclingList and checks where their content stands. Each touch step
 * of the fixture runs one frame, so the number of steps in a drag sets its speed. The content's
 * anchored y tells how far it is scrolled, from 0 at the top to 2000 - 600 = 1400 at the bottom,
 * while the normalised position runs the other way, from 1 to 0. The list test moves its content
 * directly and lets a frame pass before it looks at the cells.
 */
#include "UiFixture.h"

#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"

namespace tw::testing {
namespace {

/// A view of 400 x 600 over a content of 400 x 2000 hanging from its top.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        RectTransform& view = place("View", {100, 100, 400, 600});
        view.object().add<Image>();
        view.object().add<RectMask>();
        scroll = &view.object().add<ScrollRect>();
        scroll->horizontal = false;
        RectTransform& area = RectTransform::create("Content", &view.object());
        area.setAnchors({0, 1}, {1, 1});
        area.setPivot({0.5f, 1});
        area.setSizeDelta({0, 2000});
        scroll->content = &area;
        content = &area;
    }

    /// A fling: a drag upwards of `distance` design pixels in `steps` frames of a sixtieth of a second.
    void fling(float distance, int steps) {
        // The press has to land inside the view, which spans y from 100 to 700. A negative
        // distance drags downwards, as the clamped case does.
        down(0, {300, 600});
        for (int i = 1; i <= steps; ++i)
            move(0, {300, 600 - distance * static_cast<float>(i) / static_cast<float>(steps)});
        // The release comes where the last move ended, so it adds no movement of its own.
        up(0, {300, 600 - distance});
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, AFlingGlidesOnAndSlowsDown) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "it starts at the top";
    fling(200, 10);
    const float released = content->anchoredPosition().y;
    EXPECT_NEAR(released, 200, 25) << "the content followed the finger";
    // 200 pixels in ten frames are 20 a frame, or 1200 a second; the check leaves wide room below
    // that.
    EXPECT_GT(scroll->velocity().y, 500);

    frames(10);
    const float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released + 50) << "inertia carries it on after the release";
    const float speedAfter = scroll->velocity().y;
    frames(10);
    EXPECT_LT(scroll->velocity().y, speedAfter) << "and it slows";
    frames(600);
    // The speed must reach exactly 0 and not just a small remainder, or the content would creep
    // on.
    EXPECT_EQ(scroll->velocity().y, 0);
    const float rest = content->anchoredPosition().y;
    frames(10);
    EXPECT_EQ(content->anchoredPosition().y, rest) << "at rest it stays";
}

TEST_F(ScrollTest, PulledPastItsEndItSpringsBack) {
    down(0, {300, 300});
    for (int i = 1; i <= 10; ++i)
        move(0, {300, 300 + 30.0f * static_cast<float>(i)});
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, -20) << "the top may be pulled down";
    EXPECT_GT(pulled, -300) << "but less than the finger went";
    up(0, {300, 600});
    frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    scroll->movementType = ScrollRect::Movement::Clamped;
    // This pulls down while the content is at its top end, the same pull that moved it past the
    // end before.
    fling(-300, 10);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f) << "clamped, it never leaves its ends";
}

TEST_F(ScrollTest, TheWheelAndTheNormalisedPositionMoveIt) {
    std::vector<float> reported;
    scroll->onValueChanged.add([&](Vec2 position) { reported.push_back(position.y); });
    Input::pushWheel(screen({300, 400}), -2);
    frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2 * scroll->wheelStep) << "a step down shows what lies below";
    ASSERT_FALSE(reported.empty());
    // 120 is two wheel steps of 60, written out: another default for wheelStep would pass the
    // check above and fail here.
    EXPECT_FLOAT_EQ(reported.back(), 1 - 120.0f / 1400);

    scroll->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1400) << "the bottom end: 2000 - 600";
    // A turn of +3 would scroll up from the bottom end, so any reaction would show.
    Input::pushWheel(screen({50, 50}), 3);
    frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1400) << "a wheel outside the view does nothing";
}

/// Rows of text numbered by their item; it counts how often it is asked for a cell.
class Rows : public ListDataSource {
public:
    int count = 100;
    int configured = 0;
    int itemCount() override { return count; }
    void configureCell(Object& cell, int index) override {
        cell.setName("Row" + std::to_string(index));
        ++configured;
    }
};

TEST_F(ScrollTest, ARecyclingListMakesOnlyTheVisibleRows) {
    Object& view = place("List", {0, 0, 400, 500}).object();
    view.add<Image>();
    auto& list = view.add<RecyclingList>();
    RectTransform& area = RectTransform::create("Cells", &view);
    list.content = &area;
    list.cellSize = {400, 100};
    list.spacing = {0, 25};
    list.makeCell = [](Object& parent) -> Object& { return RectTransform::create("Cell", &parent).object(); };
    Rows rows;
    list.setScroll(50);
    // The list keeps this address: reloadData() further down takes the new count from the same
    // object, so `rows` has to stay alive while the list is in use.
    list.setDataSource(&rows);

    EXPECT_EQ(area.height(), 100 * 100 + 99 * 25);
    // Row 50 stands in the middle: rows 48 to 52 overlap the 500 pixels of the view.
    EXPECT_EQ(list.cellCount(), 5);
    ASSERT_TRUE(list.cellFor(50));
    EXPECT_EQ(list.cellFor(50)->name(), "Row50");
    // Rows start 125 apart, so row 50 spans 6250 to 6350 and the view, centred on it, 6050 to
    // 6550. Row 47 ends at 5975 and row 53 begins at 6625, both outside.
    EXPECT_FALSE(list.cellFor(47));
    EXPECT_FALSE(list.cellFor(53));

    // Half a screen down: the cells that leave at the top come back at the bottom.
    const std::vector<Object*> before{list.cellFor(48), list.cellFor(49)};
    area.setAnchoredPosition(area.anchoredPosition() + Vec2{0, 250});
    frames(1);
    EXPECT_FALSE(list.cellFor(48));
    // The view now covers 6300 to 6800, which rows 50 to 54 overlap.
    EXPECT_TRUE(list.cellFor(54));
    EXPECT_LE(list.cellCount(), 6) << "no new cells for rows that replace others";
    int reused = 0;
    // Addresses are compared, not names, because a cell is renamed when it is given another row.
    for (int i = 50; i <= 55; ++i)
        for (Object* old : before)
            reused += list.cellFor(i) == old;
    EXPECT_EQ(reused, 2);

    // Back up past the start: the cells taken from the spares are drawn in the rows' order, first row first, as
    // every shown one is.
    area.setAnchoredPosition(area.anchoredPosition() - Vec2{0, 1000});
    frames(1);
    std::vector<std::string> order;
    for (Object* child : area.object().children())
        if (child->activeSelf())
            order.push_back(child->name());
    // The view covers 5300 to 5800 now. None of the rows 50 to 54 is left in it, so all five cells
    // were given new rows.
    EXPECT_EQ(order, (std::vector<std::string>{"Row42", "Row43", "Row44", "Row45", "Row46"}));

    rows.count = 3;
    // Three rows take 3 x 100 + 2 x 25 = 350 pixels, less than the view's 500, so all of them must
    // show although the list stood at row 42 before.
    list.reloadData();
    EXPECT_TRUE(list.cellFor(0));
    EXPECT_TRUE(list.cellFor(2));
    EXPECT_FALSE(list.cellFor(3));
    int shown = 0;
    // Cells put aside remain children of the content but inactive, so counting the children alone
    // would give too many.
    for (Object* child : area.object().children())
        shown += child->activeSelf();
    EXPECT_EQ(shown, 3) << "the others are put aside";
}

} // namespace
} // namespace tw::testing
