/*
 * Checks the icons that fly from a reward to its counter, and the widgets that show the result. A
 * flight goes through the controller, which decides the number of icons, credits the wallet and
 * delays the notification until an icon lands. The fixture counts those notifications, so a test
 * can tell the moment of crediting from the moment of telling. The last tests build the gold
 * counter and the inventory by hand and drive them through the same player events.
 */
#include "../ShellFixture.h"

#include "engine/scene/Layers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/counters/btnGold.h"
#include "shell/counters/btnInventory.h"

namespace tw::testing {
namespace {

// Supplies a parent for the icons and a target for them to reach. Only Hint has a sprite, so any
// other item name serves as one without a picture.
class FlyInTest : public ShellTest {
protected:
    FlyInTest() {
        startGame();
        parent = &RectTransform::create("Counter", nullptr).object();
        target = &RectTransform::create("Coin", parent).object();
        // The flights start at the origin, so the target is placed elsewhere to give the icons a
        // way to cover.
        target->transform().setPosition({3, 6});
        main->ItemSpriteList = {{"Hint", "icon_hint"}};
        player->OnChangeGold += onNotiVoid(*main, [this] { ++goldHeard; });
        player->OnChangeMoney += onNotiVoid(*main, [this] { ++moneyHeard; });
        player->OnChangeItem += onNotiVoid(*main, [this] { ++itemsHeard; });
    }

    /// Every icon shows its picture, is drawn on the interface's layer, over any mask, and takes no taps.
    void expectFreeIcons() const {
        // Icons share the parent with the target, so children are told apart by name.
        for (Object* child : parent->children()) {
            if (child->name() != "FlyIcon")
                continue;
            const auto* image = child->get<Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->sprite) << "the built sheets are found by name, not drawn as blank squares";
            EXPECT_FALSE(image->maskable);
            EXPECT_FALSE(image->raycastTarget);
            EXPECT_EQ(child->layer(), Layers::byName("UI"));
        }
    }
    int icons() const {
        int count = 0;
        for (Object* child : parent->children())
            count += child->name() == "FlyIcon" && !child->isDestroying();
        return count;
    }
    /// Runs until the last icon is gone, at most a few seconds.
    void flyOut() {
        // The bound is 300 frames of 0.02 seconds, or 6 seconds, so an icon that never lands fails
        // the test's later checks instead of hanging it.
        for (int i = 0; i < 300 && icons() > 0; ++i)
            frame();
    }

    Object* parent = nullptr;
    Object* target = nullptr;
    int goldHeard = 0;
    int moneyHeard = 0;
    int itemsHeard = 0;
};

TEST_F(FlyInTest, IconCountFollowsTheAmountWithinItsBoundsTimesTheMultiplier) {
    // The counts fit one icon per hundred, rounded up and held between 3 and 15, then multiplied:
    // 301 gives 4, 99999 gives 15, and 250 gives 3, doubled to 6.
    const struct {
        int amount;
        int multiplier;
        int icons;
    } cases[] = {{50, 1, 3}, {300, 1, 3}, {301, 1, 4}, {-1500, 1, 15}, {99999, 1, 15}, {250, 2, 6}};
    for (const auto& one : cases) {
        // The amount is made negative in every case, which flies the same icons but leaves the
        // wallet untouched.
        main->AddGold(*parent, "icon_gold", {0, 0}, *target, -std::abs(one.amount), {}, one.multiplier);
        EXPECT_EQ(icons(), one.icons) << one.amount << " x" << one.multiplier;
        expectFreeIcons();
        flyOut();
    }
    // Zero makes no icons at all; the lower bound of 3 does not apply to it.
    main->AddGold(*parent, "icon_gold", {0, 0}, *target, 0);
    EXPECT_EQ(icons(), 0);
}

TEST_F(FlyInTest, APositiveAmountIsCreditedAtOnceAndToldWhenTheFirstIconArrives) {
    const int before = player->Gold();
    main->AddGold(*parent, "icon_gold", {0, 0}, *target, 250);
    EXPECT_EQ(player->Gold(), before + 250);
    EXPECT_EQ(player->GoldReal(), before + 250);
    // The wallet already holds the 250 while no listener has been told, so a counter does not
    // change before the coins reach it.
    EXPECT_EQ(goldHeard, 0) << "nobody is told before an icon lands";
    flyOut();
    // An amount of 250 flies three icons, yet the event comes once, with the first.
    EXPECT_EQ(goldHeard, 1);

    main->AddMoney(*parent, "icon_money", {0, 0}, *target, 40);
    EXPECT_EQ(moneyHeard, 0);
    flyOut();
    EXPECT_EQ(moneyHeard, 1);
    EXPECT_EQ(player->MoneyReal(), player->Money());
}

TEST_F(FlyInTest, TheCallbackDecidesAtTheFirstArrivalAndANegativeAmountCreditsNothing) {
    const int before = player->Gold();
    int asked = 0;
    // A callback lets the caller decide what happens on arrival. It is asked once although three
    // icons land, and false keeps the event from being raised.
    main->AddGold(*parent, "icon_gold", {0, 0}, *target, -50, [&] {
        ++asked;
        return false;
    });
    flyOut();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(player->Gold(), before);
    EXPECT_EQ(goldHeard, 0) << "a full bag credits nothing and tells nobody";

    // A positive amount is paid whatever the callback answers.
    main->AddGold(*parent, "icon_gold", {0, 0}, *target, 100, [] { return false; });
    flyOut();
    EXPECT_EQ(player->Gold(), before + 100);
    EXPECT_EQ(goldHeard, 1);
}

TEST_F(FlyInTest, ItemIconsFlyOnlyForNamesWithASpriteAndCreditNothing) {
    const int hints = player->GetItem("Hint");
    main->AddItem(*parent, {0, 0}, *target, "Hint=3\nCrown=2");
    // Items fly one icon per unit, without the lower bound that gold has. Crown is skipped because
    // it has no sprite.
    EXPECT_EQ(icons(), 3);
    flyOut();
    EXPECT_EQ(player->GetItem("Hint"), hints);
    // The arrival is told once even though the flight itself adds no item; crediting is left to
    // the caller.
    EXPECT_EQ(itemsHeard, 1);

    main->AddItem(*parent, {0, 0}, *target, "Hint=2", {}, 2);
    EXPECT_EQ(icons(), 4);
    // Icons of a screen that hides go with it.
    parent->setActive(false);
    // The frame lets the icons be removed before the parent is shown again.
    frame();
    parent->setActive(true);
    EXPECT_EQ(icons(), 0);
}

TEST_F(FlyInTest, TheCounterShowsASmallChangeAtOnceAndCountsUpALargeOne) {
    Object& widget = RectTransform::create("GoldInfo", nullptr).object();
    // The widget is inactive while its text is attached, so that it wakes with the field already
    // set.
    widget.setActive(false);
    btnGold& counter = widget.add<btnGold>();
    counter.mGoldText = &RectTransform::create("Amount", &widget).object().add<Text>();
    // Adding the difference brings the balance to exactly 1000, whatever it was before, and
    // silently.
    player->AddGold(1000 - player->Gold(), false);
    widget.setActive(true);
    EXPECT_EQ(counter.mGoldText->text, "1,000");

    player->AddGold(20, true);
    frame();
    EXPECT_EQ(counter.mGoldText->text, "1,020");

    player->AddGold(3980, true);
    std::vector<std::string> shown;
    // From 1,020 the addition of 3980 leads to 5,000. The text is collected each frame, for at
    // most 200 frames, to see the steps between.
    for (int i = 0; i < 200 && counter.countingUp(); ++i) {
        frame();
        shown.push_back(counter.mGoldText->text);
    }
    EXPECT_GT(shown.size(), 10u);
    EXPECT_EQ(shown.back(), "5,000");
    EXPECT_NE(shown.front(), "5,000");

    // Switched off, it stops listening; switched on, it shows the value at once.
    widget.setActive(false);
    // The hidden counter misses this event, so it must read the balance anew on waking: 5000 -
    // 4000 leaves 1,000.
    player->AddGold(-4000, true);
    widget.setActive(true);
    EXPECT_EQ(counter.mGoldText->text, "1,000");
}

TEST_F(FlyInTest, OpeningTheInventoryClearsTheBadgeThatANewItemSets) {
    Object& button = RectTransform::create("InventoryInfo", nullptr).object();
    button.setActive(false);
    btnInventory& inventory = button.add<btnInventory>();
    inventory.NewImage = &Object::create("New", &button);
    // Stored before the button wakes, so the badge comes from the saved mark and not from an
    // event.
    Preferences::setInt("ItemNew", 1);
    button.setActive(true);
    EXPECT_TRUE(inventory.NewImage->activeSelf());

    Object& popup = RectTransform::create("uiInventory", nullptr).object();
    popup.setActive(false);
    uiInventory& list = popup.add<uiInventory>();
    list.ItemList = &Object::create("ItemList", &popup);
    // The list finds the row by the item's name and the number by the name "&amount", so both
    // names must match exactly.
    Object& hint = Object::create("Hint", list.ItemList);
    Text& amount = RectTransform::create("&amount", &hint).object().add<Text>();
    // The silent addition sets the stored mark again, so the zero seen after opening is the work
    // of Open().
    player->AddItem("Hint", 4 - player->GetItem("Hint"), false);

    list.Open();
    EXPECT_EQ(amount.text, "4");
    EXPECT_FALSE(inventory.NewImage->activeSelf());
    EXPECT_EQ(Preferences::getInt("ItemNew", 0), 0);

    player->AddItem("Hint", 1, true);
    EXPECT_TRUE(inventory.NewImage->activeSelf());
    list.OnClose();
    EXPECT_FALSE(list.isVisible());
}

} // namespace
} // namespace tw::testing
