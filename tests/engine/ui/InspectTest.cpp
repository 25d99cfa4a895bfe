/*
 * Builds small scenes through the UiTest fixture and asks the inspect functions what can be seen
 * and touched in them. The first test takes one snapshot with visibleObjects() and looks objects
 * up in it by name; the second asks touchTarget() and touchReaches() about single points. Points
 * and rectangles are in design pixels from the top left, while the coin stands in world units.
 */
#include "UiFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Inspect.h"
#include "engine/ui/Text.h"

namespace tw::testing {
namespace {

// The result points into `all`, so the vector must outlive it. Null means that no entry has the
// name; of several entries with one name the first wins.
const inspect::VisibleObject* seen(const std::vector<inspect::VisibleObject>& all, std::string_view name) {
    for (const auto& one : all)
        if (one.object->name() == name)
            return &one;
    return nullptr;
}

TEST_F(UiTest, TheDriverSeesWhatIsShownWithItsRectangleAndText) {
    Object& screen = place("uiResult", {0, 0, 720, 1280}).object();
    Button& next = button("Next", {200, 1000, 320, 100}, &screen);
    RectTransform& label = RectTransform::create("Label", &next.object());
    label.stretch();
    label.object().add<Text>("<b>Next</b>");
    place("Faded", {0, 0, 100, 100}, &screen).object().add<CanvasGroup>().alpha = 0;
    place("Off", {0, 0, 100, 100}, &screen).object().setActive(false);
    place("Away", {800, 0, 100, 100}, &screen);
    Object& coin = Object::create("Coin");
    coin.add<SpriteRenderer>(Sprite::disc());
    coin.transform().setPosition({1, 2});

    const auto all = inspect::visibleObjects();
    ASSERT_TRUE(seen(all, "uiResult")) << "a screen's root counts though it draws nothing";
    // From here on this local hides the fixture's button(), so further buttons have to be made
    // above it.
    const auto* button = seen(all, "Next");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->path, "Canvas/uiResult/Next");
    EXPECT_NEAR(button->rect.x, 200, 0.01f);
    EXPECT_NEAR(button->rect.y, 1000, 0.01f);
    EXPECT_NEAR(button->rect.width, 320, 0.01f);
    EXPECT_EQ(button->text, "Next") << "a control shows the text below it, without mark-up";
    EXPECT_TRUE(button->interface);
    EXPECT_FALSE(seen(all, "Faded"));
    EXPECT_FALSE(seen(all, "Off"));
    EXPECT_FALSE(seen(all, "Away")) << "off the screen";
    const auto* world = seen(all, "Coin");
    ASSERT_TRUE(world);
    EXPECT_FALSE(world->interface);
    // World y points up and design y down: the coin at (1, 2) lies 100 right of and 200 above the
    // centre (360, 640), at (460, 440).
    EXPECT_NEAR(inspect::centreOf(*world).x, 360 + 100, 0.5f) << "one world unit is 100 design pixels";
    EXPECT_NEAR(inspect::centreOf(*world).y, 640 - 200, 0.5f);
}

TEST_F(UiTest, TheDriverKnowsWhatATouchWouldReach) {
    Button& play = button("Play", {200, 600, 300, 100});
    RectTransform& label = RectTransform::create("Label", &play.object());
    label.object().add<Text>("Play");
    Object& coin = Object::create("Coin");
    coin.add<SpriteRenderer>(Sprite::disc());

    EXPECT_EQ(inspect::touchTarget({350, 650}), &play.object()) << "the label's press goes up to the button";
    EXPECT_TRUE(inspect::touchReaches(play.object(), {350, 650}));
    EXPECT_FALSE(inspect::touchReaches(coin, {360, 640})) << "the button covers the coin";
    EXPECT_TRUE(inspect::touchReaches(coin, {360, 900}));
    // Null stands for "no interface object here": the button ends at y = 700.
    EXPECT_EQ(inspect::touchTarget({360, 900}), nullptr);

    Button& cover = button("Lock", {0, 0, 720, 1280});
    EXPECT_EQ(inspect::touchTarget({350, 650}), &cover.object());
    EXPECT_FALSE(inspect::touchReaches(play.object(), {350, 650})) << "something else would get the touch";
}

} // namespace
} // namespace tw::testing
