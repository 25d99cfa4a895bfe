/*
 * Drives the in-stage overlay, the start banner and the item choice over the fixture's stage
 * controller, and checks what they leave behind: active flags, texts, the player's gold and the
 * stage's state. A test first fills in the stage's missions, theme or the player's data, then
 * opens a screen, and advances frames where tweens or layout need time. The overlay and the banner
 * both fill their mission lists with uiGameMission counters, so several tests read those counters
 * through one small snapshot. Stage, player and alert are shared within a test, so its later steps
 * build on the state left by its earlier ones.
 */
#include "StageScreenFixture.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/effects/LoopEffects.h"
#include "services/vqLangMng.h"
#include "stage/ui/uiGame.h"
#include "stage/ui/uiGameMission.h"
#include "stage/ui/uiSelectItem.h"
#include "stage/ui/uiStageStart.h"

namespace tw::testing {
namespace {

class OverlayTest : public StageScreenTest {
protected:
    uiGame& overlay() { return *stage->mGameUI; }

    // Looks only at the overlay's direct children, in child order. A coin whose destruction has
    // begun no longer counts, even if it is still in the list.
    std::vector<Object*> flyingCoins() {
        std::vector<Object*> found;
        for (Object* child : overlay().object().children())
            if (child->name() == "FlyingCoin" && !child->isDestroying())
                found.push_back(child);
        return found;
    }
};

// What a counter displays at one moment. The text is copied even when its object is hidden, so it
// means something only together with the number flag.
struct Shown {
    bool number;
    std::string text;
    bool tick;
};

Shown shown(const uiGameMission& counter) {
    return {counter.mNumText->object().activeSelf(), counter.mNumText->text, counter.mCheckImage->activeSelf()};
}

// Works on counters alone, without the overlay or a stage's mission map.
TEST_F(OverlayTest, AMissionCounterCountsDownToATickAndAGreyIcon) {
    uiGameMission& one = *uiGameMission::instantiate(uiGameMission::kTemplate, canvas());
    one.SetMission("Key", 1);
    EXPECT_FALSE(shown(one).number) << "a single thing to reach shows no number";
    EXPECT_FALSE(shown(one).tick);

    uiGameMission& three = *uiGameMission::instantiate(uiGameMission::kTemplate, canvas());
    three.SetMission("Jewel", 3);
    // The icon group holds one child for each kind of icon, and the name given to SetMission picks
    // the child that is active.
    Object& icon = child(*three.mMissionImageGroup, "Jewel");
    EXPECT_TRUE(icon.activeSelf());
    EXPECT_FALSE(child(*three.mMissionImageGroup, "Key").activeSelf());
    EXPECT_EQ(shown(three).text, "3");
    EXPECT_EQ(three.SubMission(), 2);
    EXPECT_EQ(shown(three).text, "2");
    EXPECT_EQ(three.SubMission(), 1);
    EXPECT_EQ(shown(three).text, "1");
    // One left of three still shows its "1", whereas a mission that starts at one shows no number
    // at all.
    EXPECT_TRUE(shown(three).number);
    // The third subtraction, 3 to 2 to 1 to 0, is the step that swaps the number for the tick and
    // tints the icon.
    EXPECT_EQ(three.SubMission(), 0);
    EXPECT_FALSE(shown(three).number);
    EXPECT_TRUE(shown(three).tick);
    EXPECT_EQ(icon.get<Graphic>()->color, uiGameMission::kReachedTint);
    EXPECT_EQ(three.SubMission(), 0) << "a reached mission stays reached";
}

TEST_F(OverlayTest, TheOverlayCountsTheStagesMissionsOnlyAndNamesTheSafeByTheTheme) {
    // Each entry pairs a mission with the amount to reach: two jewels and one safe.
    stage->m_dicMission = {{Mission::Jewel, {2, Mission::Jewel}}, {Mission::Safe, {1, Mission::Safe}}};
    // The theme comes before the list is built, because the safe's icon depends on it: "Treasure"
    // under this theme, "Safe" under "default".
    stage->SetTheme("thema_02");
    overlay().Open();
    overlay().SetMissionList();
    ASSERT_EQ(overlay().missions().size(), 2u);
    uiGameMission& safe = *overlay().missions().at(Mission::Safe);
    EXPECT_TRUE(child(*safe.mMissionImageGroup, "Treasure").activeSelf());
    EXPECT_FALSE(child(*safe.mMissionImageGroup, "Safe").activeSelf());
    // The result is the same 0 that a finished mission gives, so a caller can't tell the two apart
    // by it.
    EXPECT_EQ(overlay().SubMission(Mission::Key), 0) << "a mission the stage does not count";
    EXPECT_EQ(overlay().SubMission(Mission::Jewel), 1);
    EXPECT_EQ(overlay().SubMission(Mission::Jewel), 0);
    EXPECT_EQ(uiGameMission::iconName(Mission::Safe, "default"), "Safe");
}

TEST_F(OverlayTest, AStageWithNothingToCountShowsTheGoalInTheOverlayAndTheBanner) {
    stage->m_dicMission.clear();
    overlay().Open();
    overlay().SetMission(0);
    overlay().SetMissionList();
    uiStageStart& banner = *stage->StageStartUI;
    stage->object().setActive(true);
    banner.Open();
    banner.onStageStart();
    // The overlay and the banner fill separate lists, and both must fall back to the goal in the
    // same way. Inactive children are passed over, since a list may hold objects it does not show.
    for (Object* list : {overlay().mMissionList, banner.mMissionList}) {
        std::vector<uiGameMission*> counters;
        for (Object* counter : list->children())
            if (counter->activeSelf())
                counters.push_back(counter->get<uiGameMission>());
        // A fatal check, since the lines below index the first counter.
        ASSERT_EQ(counters.size(), 1u) << list->name();
        EXPECT_TRUE(child(*counters[0]->mMissionImageGroup, uiGameMission::kGoalIcon).activeSelf());
        EXPECT_FALSE(shown(*counters[0]).number);
        EXPECT_FALSE(shown(*counters[0]).tick);
    }
    EXPECT_TRUE(overlay().missions().empty()) << "the goal is no mission to count down";
}

/// The screen rectangle of a local one of the object.
Rect onScreen(Object& object, const Rect& local) {
    // Converts two opposite corners and sorts them, so the size is never negative whichever way an
    // axis runs: corners (10, 50) and (30, 20) give x 10, y 20, width 20, height 30. Two corners
    // are enough only while the object is not rotated.
    const RectTransform& rect = RectTransform::of(object);
    const Vec2 a = rect.localToScreen(local.min(), *Camera::main());
    const Vec2 b = rect.localToScreen(local.max(), *Camera::main());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Tries 6 mission kinds with 0 to 11 counters, which makes 72 layouts for each language, and
// compares screen rectangles in each.
TEST_F(OverlayTest, TheMissionPillKeepsItsCountersAndItsTextApartForEveryMissionCountAndLanguage) {
    Object::create("Language").add<vqLangMng>();
    // Measured once, before the loops, so the check below relies on the button staying in place
    // for every language and count.
    const Rect giveUp = RectTransform::of(child(overlay().object(), "BtnGiveUp")).screenRect(*Camera::main());
    overlay().Open();
    for (const std::string& language : vqLangMng::Languages()) {
        vqLangMng::inst->SetLanguage(language, true);
        for (int kind = 0; kind <= 5; ++kind)
            for (int counters = 0; counters <= 11; ++counters) {
                // Names the combination in any failure message, as the same checks run for all of
                // them.
                SCOPED_TRACE(language + ", mission " + std::to_string(kind) + ", " + std::to_string(counters) +
                             " counters");
                stage->m_dicMission.clear();
                for (int i = 0; i < counters; ++i) {
                    const auto mission = static_cast<Mission>(i);
                    // The amounts cycle through 1, 2, 3, so counters without a number stand among
                    // counters with one.
                    stage->m_dicMission[mission] = {i % 3 + 1, mission};
                }
                overlay().SetMission(kind);
                overlay().SetMissionList();
                // The new text and counters get a frame to settle before their rectangles are
                // read.
                frames(1);
                Text& text = *overlay().mMissionTxt;
                // Text that overflows its box would make the ink rectangle below meaningless, so
                // the test stops here.
                ASSERT_FALSE(text.layout().overflows);
                const Rect laid = text.layout().bounds;
                const Vec2 origin = text.layoutOrigin();
                // The layout's bounds are relative to its origin, so the origin is added before
                // the conversion to the screen. This is the area of the laid-out text, not of its
                // whole box.
                const Rect ink =
                    onScreen(text.object(), {origin.x + laid.x, origin.y + laid.y, laid.width, laid.height});
                const Rect pill = RectTransform::of(*overlay().mMissionList->parent()).screenRect(*Camera::main());
                EXPECT_FALSE(pill.overlaps(giveUp));
                EXPECT_TRUE(pill.contains(ink.min()) && pill.contains(ink.max()));
                // Every counter shown, or the goal's icon alone when there is nothing to count.
                int shownCounters = 0;
                for (Object* shownCounter : overlay().mMissionList->children()) {
                    if (!shownCounter->activeSelf())
                        continue;
                    ++shownCounters;
                    auto* counter = shownCounter->get<uiGameMission>();
                    Object* icon = nullptr;
                    for (Object* candidate : counter->mMissionImageGroup->children())
                        if (candidate->activeSelf())
                            icon = candidate;
                    // The loop below dereferences the icon, so a counter without an active one
                    // ends the test.
                    ASSERT_NE(icon, nullptr);
                    // A reached mission's tick reaches furthest right.
                    counter->mCheckImage->setActive(true);
                    for (Object* part : {counter->mCheckImage, icon}) {
                        const Rect shown = RectTransform::of(*part).screenRect(*Camera::main());
                        EXPECT_FALSE(shown.overlaps(ink)) << part->name();
                        EXPECT_TRUE(pill.contains(shown.min()) && pill.contains(shown.max())) << part->name();
                    }
                }
                EXPECT_EQ(shownCounters, std::max(counters, 1));
            }
    }
}

TEST_F(OverlayTest, TheGoldCounterJumpsOverSmallChangesAndEasesOverLargeOnes) {
    // Adding the difference brings the player to exactly 1,000 whatever the starting amount: with
    // 300 gold it adds 700.
    player->AddGold(1000 - player->Gold(), true);
    overlay().Open();
    EXPECT_EQ(overlay().mGoldText->text, "1,000");
    player->AddGold(50, true);
    frames(1);
    EXPECT_EQ(overlay().mGoldText->text, "1,050");

    player->AddGold(1000, true);
    // Early enough to catch the count on its way: the text must have left the old amount without
    // having reached the new one.
    frames(2);
    const std::string between = overlay().mGoldText->text;
    EXPECT_NE(between, "1,050");
    EXPECT_NE(between, "2,050") << "a large change is counted up over frames";
    frames(60);
    EXPECT_EQ(overlay().mGoldText->text, "2,050");

    // Closed in the middle of a count, it shows the full amount when it comes back.
    player->AddGold(1000, true);
    // The player already holds 3,050 here; only the displayed amount lags behind.
    frames(2);
    overlay().Close();
    overlay().Open();
    EXPECT_EQ(overlay().mGoldText->text, "3,050");
}

TEST_F(OverlayTest, AFlyingCoinStartsBySizeAndPaysOnceWhetherItLandsOrIsCutShort) {
    overlay().Open();
    const int gold = player->Gold();
    // The coin's target scale serves as the unit for the starting scales checked below.
    const Vec2 landing = overlay().CoinPos->transform().localScale();
    overlay().AddGold(0, 0, 10);
    overlay().AddGold(0, 0, 1);
    // Taken while both coins are in the air; the order of the list is the order in which they were
    // added.
    const std::vector<Object*> coins = flyingCoins();
    ASSERT_EQ(coins.size(), 2u);
    // A coin worth 10 starts at twice the landing scale, one worth 1 at two thirds of it.
    EXPECT_FLOAT_EQ(coins[0]->transform().localScale().x, landing.x * 2);
    EXPECT_FLOAT_EQ(coins[1]->transform().localScale().x, landing.x * 2 / 3);
    frames(20);
    EXPECT_EQ(player->Gold(), gold) << "Gold is credited when the coin lands";
    frames(40);
    // Both have landed after 60 frames in all, and pay 10 + 1.
    EXPECT_EQ(player->Gold(), gold + 11);
    EXPECT_TRUE(played("coin_get"));
    frames(30);
    EXPECT_EQ(player->Gold(), gold + 11) << "the landed coins are gone without paying again";
    EXPECT_TRUE(flyingCoins().empty());

    // A stage start or close kills every tween: the coin in the air still pays, once.
    overlay().AddGold(0, 0, 10);
    frames(5);
    Tweens::killAll();
    frames(2);
    EXPECT_EQ(player->Gold(), gold + 21);
    // One that has landed and is still flashing goes too, rather than staying over the counter.
    overlay().AddGold(0, 0, 10);
    // The wait must fall between landing and the end of the flash. The fatal check on the gold
    // proves the landing, so retime this number if the flight or the flash changes.
    frames(46);
    ASSERT_EQ(player->Gold(), gold + 31);
    Tweens::killAll();
    frames(2);
    EXPECT_TRUE(flyingCoins().empty());
    overlay().AddGold(0, 0, 10);
    frames(5);
    // Destroying the overlay takes the coin with it in mid-air, and its 10 must still arrive: 31 +
    // 10 = 41. Nothing after this may call overlay().
    overlay().object().destroy();
    frames(2);
    EXPECT_EQ(player->Gold(), gold + 41);
}

TEST_F(OverlayTest, TheBannerStartsPlayAndKeepsItsIconsForTheSameThemeAndStageOnly) {
    stage->m_dicMission = {{Mission::Jewel, {3, Mission::Jewel}}};
    uiStageStart& banner = *stage->StageStartUI;
    // One full pass of the banner, from opening to the stage closing again. It returns the icons
    // as pointers, so comparing two runs tells whether the same objects were reused. GoogleTest's
    // fatal checks need a void function, so only EXPECT is used inside.
    auto run = [&] {
        stage->object().setActive(true);
        banner.Open();
        EXPECT_FALSE(banner.mMissionList->activeSelf());
        banner.onStageStart();
        EXPECT_TRUE(banner.mMissionList->activeSelf());
        std::vector<Object*> icons;
        for (Object* icon : banner.mMissionList->children())
            if (icon->activeSelf())
                icons.push_back(icon);
        // The whole show lasts 1.3 s, or 78 frames at sixty a second, which lies between the two
        // checks at 60 and 90 frames.
        frames(60);
        EXPECT_TRUE(banner.isVisible()) << "still in, or held";
        frames(30);
        EXPECT_FALSE(banner.isVisible()) << "out after 0.5 + 0.5 + 0.3 s";
        EXPECT_EQ(stage->state(), Stage::StageType::Start) << "and play has begun";
        stage->Close();
        return icons;
    };
    const auto first = run();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(run(), first) << "a retry keeps the icons";
    stage->SetTheme("thema_02");
    // The stage number is left alone, so only the theme and the missions differ from the first
    // run.
    stage->m_dicMission = {{Mission::Safe, {1, Mission::Safe}}};
    const auto other = run();
    ASSERT_EQ(other.size(), 1u);
    EXPECT_NE(other, first) << "another theme's stage of the same number builds its own";
    EXPECT_TRUE(child(*other[0], "Treasure").activeSelf());

    // The back key ends the banner at once.
    stage->object().setActive(true);
    banner.Open();
    banner.onStageStart();
    frames(2);
    back();
    EXPECT_FALSE(banner.isVisible());
    EXPECT_EQ(stage->state(), Stage::StageType::Start);
}

/// Hears the item that the choice sends to the hero.
class ItemListener final : public Component {
public:
    std::vector<std::string> items;
    void onSelectItemOk(const std::string& item) { items.push_back(item); }
};

TEST_F(OverlayTest, TheItemChoiceOffersTheBagsItemsAndHandsThePickToTheHero) {
    // Play must already be under way; otherwise the later check that the stage waits would prove
    // nothing.
    play();
    ItemListener& hero = Object::create("Hero").add<ItemListener>();
    // The choice reaches the hero only through this named notification, so the listener has to be
    // registered before the pick.
    GameNoti::add("onSelectItemOk", onNotiString(hero, &ItemListener::onSelectItemOk));
    uiSelectItem& choice = *stage->SelectItemUI;
    choice.Open("key,gasmask");
    frames(20);
    std::vector<std::string> offered;
    for (Object* button : choice.GrpItem->children())
        if (button->activeSelf())
            offered.push_back(button->name());
    // The order is that of the buttons in the group, not that of the bag's list, which names the
    // key first.
    EXPECT_EQ(offered, (std::vector<std::string>{"btnGasmask", "btnKey"}));
    EXPECT_FALSE(stage->isPlaying()) << "the stage waits while the player chooses";

    // Giving up does nothing meanwhile.
    overlay().Open();
    overlay().OnClickButton("fail");
    EXPECT_EQ(stage->state(), Stage::StageType::Start);

    tap(child(choice.object(), "btnGasmask"));
    EXPECT_FALSE(choice.isVisible());
    // Comparing the whole list also proves that the pick is sent just once.
    EXPECT_EQ(hero.items, std::vector<std::string>{"gasmask"});
    EXPECT_TRUE(stage->isPlaying());
}

TEST_F(OverlayTest, TheWinButtonOutsideTestModeOnlyHidesTheTrail) {
    play();
    overlay().Open();
    // The trail has to be showing first, or the check that the button hides it would pass by
    // itself.
    blade->setActive(true);
    overlay().OnClickButton("result");
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_EQ(stage->state(), Stage::StageType::Start);

    main->mSceneTestMode = true;
    overlay().OnClickButton("result");
    EXPECT_EQ(stage->state(), Stage::StageType::Success);
}

TEST_F(OverlayTest, TheButtonsWaitForPlayAndTheBadgesShowOwnedItems) {
    // Stored before the overlay opens, so that the badge has an amount to show.
    Player::DB->SetInt("Hint", 2);
    overlay().Open();
    overlay().SetStage(kStage);
    EXPECT_FALSE(overlay().mHintButton->activeSelf());
    EXPECT_FALSE(overlay().mRetryButton->object().activeSelf());
    play();
    EXPECT_FALSE(overlay().mHintButton->activeSelf()) << "this stage has no hint";
    EXPECT_TRUE(overlay().mSkipButton->activeSelf());
    EXPECT_TRUE(overlay().mRetryButton->object().activeSelf());
    // activeSelf reads the object's own flag, so the badge can be checked although the hint button
    // is hidden.
    EXPECT_TRUE(overlay().mHintNum->activeSelf());
    EXPECT_EQ(overlay().mHintNumText->text, "2");
    EXPECT_FALSE(overlay().mSkipNum->activeSelf());

    // A retry asks first; "OK" starts the stage again.
    tap(overlay().mRetryButton->object());
    EXPECT_TRUE(main->mAlertUI->isVisible());
    tap(child(main->mAlertUI->object(), "BtnOK"));
    EXPECT_FALSE(overlay().mRetryButton->object().activeSelf()) << "hidden until the stage plays again";
}

TEST_F(OverlayTest, ARetryAnsweredOnlyAfterItsStageWasLostRestartsNothing) {
    overlay().Open();
    play();
    tap(overlay().mRetryButton->object());
    ASSERT_TRUE(main->mAlertUI->isVisible());
    // The spy walks on while the question is up, and the stage ends under it.
    stage->setFail(true);
    // Whether a restart is still allowed must be decided when the answer comes, not when the
    // question was asked: the stage was playing then and has failed since.
    tap(child(main->mAlertUI->object(), "BtnOK"));
    EXPECT_EQ(stage->state(), Stage::StageType::Fail) << "the lost stage goes on to its fail screen";
    EXPECT_TRUE(stage->object().activeSelf());
}

} // namespace
} // namespace tw::testing
