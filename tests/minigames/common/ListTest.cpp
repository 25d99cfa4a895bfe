/*
 * Checks the scrolling lists against a real layout: a canvas, a viewport 300 high and a content
 * object that the handlers fill with placeholders. Rows are built from templates, sit in the
 * placeholders that are in view and return to a pool when they leave it. The fixture builds this
 * scene anew for each test, and the row classes record the calls they get so that reuse and
 * collapsing can be checked. Frames and scroll changes are driven by hand.
 */
#include "minigames/common/ExpandableList.h"
#include "minigames/common/RecyclableList.h"

#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::minigame {
namespace {

// The journal separates the two calls: Initialize comes when a row is first made, Setup each time
// it is given data.
class Row final : public RecyclableListItem<int> {
public:
    std::vector<std::string> journal;
    void Initialize(const int& data) override { journal.push_back("init " + std::to_string(data)); }
    void Setup(const int& data) override { journal.push_back("setup " + std::to_string(data)); }
    void Removed() override { journal.push_back("removed"); }
};

class Panel final : public ExpandableListItem<int> {
public:
    int collapses = 0;
    void Initialize(const int&) override {}
    void Setup(const int&, bool) override {}
    void Collapsed() override { ++collapses; }
    void Removed() override {}
};

/// A view 300 high over rows of 100, stacked from the top.
class ListTest : public ::testing::Test {
protected:
    // The clock and world are set by their member initialisers, which run before this body, so the
    // objects created here already have a world to live in.
    ListTest() {
        Time::setClock(clock);
        Time::reset();
        // The fixture is constructed once per test but the templates outlast it, so a static
        // initialiser registers them a single time.
        static const bool templates = [] {
            Templates::add("Test/ListRow", [](Object& root) {
                RectTransform::of(root).setSize({300, 100});
                root.add<Row>();
            });
            Templates::add("Test/Panel", [](Object& root) {
                RectTransform::of(root).setSize({300, 100});
                root.add<Panel>();
            });
            return true;
        }();
        (void)templates;
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        RectTransform& view = RectTransform::create("View", &canvas);
        view.setSize({300, 300});
        scroll = &view.object().add<ScrollRect>();
        scroll->viewport = &view;
        content = &RectTransform::create("Content", &view.object());
        // Anchored and pivoted at the top edge, the content grows downwards, and a positive y
        // moves it up. The scroll offset divided by the row height is then the index of the top
        // row.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 0});
        auto& stack = content->object().add<VerticalLayoutGroup>();
        // Heights are left to the children, so that an expanding placeholder can become taller
        // than its neighbours.
        stack.childControlHeight = stack.childForceExpandHeight = false;
        content->object().add<ContentSizeFitter>();
        scroll->content = content;
    }
    void frame() {
        clock->advance(0.02);
        world->frame(0.02f);
    }
    void scrollTo(float y) { content->setAnchoredPosition({0, y}); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<World> world = std::make_unique<World>();
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ListTest, RowsSitOnlyInTheVisiblePlaceholdersAndComeFromThePool) {
    std::vector<int> data(30);
    for (int i = 0; i < 30; ++i)
        data[static_cast<std::size_t>(i)] = i;
    RecyclableListHandler<int> list(data, "Test/ListRow", {300, 100}, *content, *scroll);
    list.OnListItemClicked = [](const int&) {};
    list.Setup();
    // Three rows of 100 fill the view of 300, so rows 0 to 2 are present.
    EXPECT_EQ(list.TopItemIndex(), 0);
    EXPECT_EQ(list.BottomItemIndex(), 2);
    Row* first = dynamic_cast<Row*>(list.ItemOf(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->journal, (std::vector<std::string>{"init 0", "setup 0"}));

    // A jump past the whole window finds the rows near the new place.
    scrollTo(1500);
    // Moving the content does not by itself tell the handler here, as no frame runs, so the event
    // is raised by hand. Its zero argument does not matter: the place comes from the content, 1500
    // / 100 = 15, with 17 as the last of three rows.
    scroll->onValueChanged(Vec2{});
    EXPECT_EQ(list.TopItemIndex(), 15);
    EXPECT_EQ(list.BottomItemIndex(), 17);
    EXPECT_EQ(list.ItemOf(0), nullptr);
    // The old pointer is still good because the row went back to the pool and was not destroyed.
    EXPECT_EQ(first->journal.back(), "setup 15") << "a returned row is used again, with only a setup";

    list.UpdateDataObjects(std::vector<int>(data.begin(), data.begin() + 20));
    // With 20 items the 30 placeholders are kept, not trimmed, and the list goes back to its top.
    EXPECT_EQ(list.PlaceholderCount(), 30u);
    EXPECT_EQ(list.TopItemIndex(), 0);
    EXPECT_EQ(content->anchoredPosition().y, 0);

    // With no data both indexes stay at 0, although no item 0 exists, and a refresh has to cope
    // with that.
    RecyclableListHandler<int> empty({}, "Test/ListRow", {300, 100}, *content, *scroll);
    empty.Setup();
    EXPECT_EQ(empty.TopItemIndex(), 0);
    EXPECT_EQ(empty.BottomItemIndex(), 0);
    empty.Refresh();
}

TEST_F(ListTest, AnExpandedRowGrowsAndOnlyOneStaysExpanded) {
    ExpandableListHandler<int> list({0, 1, 2, 3, 4, 5}, "Test/Panel", {300, 100}, *content, *scroll, 0.2f);
    list.Setup();
    list.ExpandListItem(1, 100);
    EXPECT_TRUE(list.IsExpandingOrCollapsing());
    list.ExpandListItem(2, 100);
    EXPECT_EQ(list.ExpandedItemIndex(), 1) << "no second expansion while one runs";
    // Twenty frames of 0.02 make 0.4 seconds, twice the 0.2 the animation takes.
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_FALSE(list.IsExpandingOrCollapsing());
    // The item's parent is the placeholder, which is what changes height: 100 + 100 = 200. The
    // pointer is kept to measure the same row again after it has collapsed to 100.
    Object* placeholder = list.ItemOf(1)->object().parent();
    EXPECT_NEAR(RectTransform::of(*placeholder).height(), 200, 0.01f);
    EXPECT_TRUE(scroll->isEnabled());

    list.ExpandListItem(2, 50);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(list.ExpandedItemIndex(), 2);
    EXPECT_NEAR(RectTransform::of(*placeholder).height(), 100, 0.01f);
    int collapses = 0;
    // Adds up over every panel in the world, so the sum of 1 also shows that no other panel was
    // told.
    for (Object* object : world->allObjects())
        if (auto* panel = object->get<Panel>())
            collapses += panel->collapses;
    EXPECT_EQ(collapses, 1) << "the row that gave way is told";
}

} // namespace
} // namespace tw::minigame
