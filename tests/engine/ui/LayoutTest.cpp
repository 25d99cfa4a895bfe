/*
 * Checks the layout components by the rectangles their children end up with. Each test builds a
 * parent with place(), adds a group or fitter, and calls canvas->refresh() before it checks a
 * result, again after each change of a field or size. fromTopLeft() turns a child's y-up local
 * rectangle into the y-down form of the expected values, and sized() makes children with given
 * preferred and flexible sizes.
 */
#include "UiFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace tw::testing {
namespace {

/// A child's rectangle in its parent's local units, as (left, top) from the parent's top left, y down, and size.
Rect fromTopLeft(const RectTransform& child) {
    const Rect parent = child.parentRect();
    const Rect local = child.rect();
    const Vec2 at = child.object().transform().localPosition();
    // `at` is the child's pivot in the parent's space and `local` is measured from that pivot, so
    // their sum gives the child's edges. Subtracting top edge from top edge turns y over: with the
    // parent's top at 0 and the child's at -30 the result is 30.
    return {at.x + local.x - parent.x, parent.y + parent.height - (at.y + local.y + local.height), local.width,
            local.height};
}

// Without a `flexible` argument both weights are 0, so the child asks for no share of the room
// left over.
RectTransform& sized(std::string_view name, Object& parent, Vec2 preferred, Vec2 flexible = {}) {
    RectTransform& rect = RectTransform::create(name, &parent);
    auto& element = rect.object().add<LayoutElement>();
    element.preferredWidth = preferred.x;
    element.preferredHeight = preferred.y;
    element.flexibleWidth = flexible.x;
    element.flexibleHeight = flexible.y;
    return rect;
}

TEST_F(UiTest, AVerticalGroupStacksItsChildrenFromTheTop) {
    RectTransform& column = place("Column", {0, 0, 300, 500});
    auto& group = column.object().add<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 300 - 10 - 20 leaves a width of 270, and the first
    // child starts 30 down.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.childForceExpandHeight = false;
    RectTransform& a = sized("A", column.object(), {100, 50});
    RectTransform& b = sized("B", column.object(), {100, 80});
    // Were inactive children counted, the preferred height below would be 1005 more than its 205:
    // this height and one more spacing.
    RectTransform& hidden = sized("Hidden", column.object(), {100, 1000});
    hidden.object().setActive(false);
    RectTransform& c = sized("C", column.object(), {100, 60});
    c.object().get<LayoutElement>()->ignoreLayout = true;
    const Rect cBefore = fromTopLeft(c);

    canvas->refresh();
    EXPECT_EQ(fromTopLeft(a), (Rect{10, 30, 270, 50})) << "forced to the width left by the padding";
    EXPECT_EQ(fromTopLeft(b), (Rect{10, 85, 270, 80}));
    EXPECT_EQ(fromTopLeft(c), cBefore) << "an element that ignores layout is left alone";

    const LayoutSizes sizes = group.sizes();
    EXPECT_EQ(sizes.preferred.y, 30 + 50 + 5 + 80 + 40);
    EXPECT_EQ(sizes.preferred.x, 10 + 100 + 20);
}

TEST_F(UiTest, AHorizontalGroupSharesTheRestByFlexibleWeights) {
    RectTransform& row = place("Row", {0, 0, 600, 100});
    auto& group = row.object().add<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = ChildAlignment::MiddleCenter;
    RectTransform& fixed = sized("Fixed", row.object(), {100, 40});
    RectTransform& one = sized("One", row.object(), {100, 40}, {1, 0});
    RectTransform& three = sized("Three", row.object(), {100, 40}, {3, 0});

    canvas->refresh();
    // 600 - 2 x 10 - 300 preferred = 280 left over: a quarter and three quarters.
    EXPECT_EQ(fromTopLeft(fixed), (Rect{0, 30, 100, 40})) << "centred across the row";
    // One gets 100 + 70 and Three 100 + 210; Three starts one spacing after One, at 110 + 170 + 10
    // = 290.
    EXPECT_EQ(fromTopLeft(one), (Rect{110, 30, 170, 40}));
    EXPECT_EQ(fromTopLeft(three), (Rect{290, 30, 310, 40}));

    row.setSizeDelta({200, 100});
    canvas->refresh();
    // 200 - 2 x 10 leaves 180 for a preferred total of 300, so each child gets 60 and the flexible
    // weights play no part.
    EXPECT_FLOAT_EQ(fromTopLeft(three).width, 60) << "less room than preferred: each shrinks towards its minimum";
}

TEST_F(UiTest, AGridFillsRowsFromItsStartCorner) {
    RectTransform& grid = place("Grid", {0, 0, 350, 400});
    auto& group = grid.object().add<GridLayoutGroup>();
    group.cellSize = {100, 50};
    group.spacing = {10, 20};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&RectTransform::create("Cell", &grid.object()));

    canvas->refresh();
    EXPECT_EQ(fromTopLeft(*cells[0]), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(fromTopLeft(*cells[2]), (Rect{220, 0, 100, 50})) << "three columns fit in 350";
    EXPECT_EQ(fromTopLeft(*cells[3]), (Rect{0, 70, 100, 50}));

    group.startCorner = GridLayoutGroup::Corner::UpperRight;
    group.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    group.constraintCount = 2;
    canvas->refresh();
    // Counted from the right, the first cell takes the second column, x = 100 + 10. The fifth cell
    // opens the third row in that same column, y = 2 x (50 + 20).
    EXPECT_EQ(fromTopLeft(*cells[0]), (Rect{110, 0, 100, 50}));
    EXPECT_EQ(fromTopLeft(*cells[4]), (Rect{110, 140, 100, 50}));
    EXPECT_EQ(group.sizes().preferred, (Vec2{210, 190}));
}

TEST_F(UiTest, AFitterSizesItsObjectToItsContent) {
    RectTransform& list = place("List", {0, 0, 400, 10});
    auto& group = list.object().add<VerticalLayoutGroup>();
    group.spacing = 10;
    list.object().add<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 4; ++i)
        sized("Row", list.object(), {0, 90});
    canvas->refresh();
    EXPECT_EQ(list.height(), 4 * 90 + 3 * 10);

    RectTransform& label = place("Label", {0, 0, 200, 10});
    auto& text = label.object().add<Text>("Drag the pins to free the way", 30);
    auto& fitter = label.object().add<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    canvas->refresh();
    EXPECT_GT(label.height(), 60) << "the wrapped text is several lines tall";
    // The text is measured at the label's own width of 200, since its height depends on where the
    // lines wrap.
    EXPECT_FLOAT_EQ(label.height(), text.preferredSize(200).y);
}

} // namespace
} // namespace tw::testing
