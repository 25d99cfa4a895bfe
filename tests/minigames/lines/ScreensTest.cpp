/*
 * Tests the screens and popups of the real scene: the scroll position of the level list, star
 * icons, paging between bundles, the gift animation and the banner of the small result popup. The
 * fixture loads the scene into its own world and data folder and then picks up the managers
 * through their instances. Most steps are followed by run(), because slides, popups and
 * destruction need frames to take effect. The scroll test needs no scene and calls a static
 * function.
 */
#include "minigames/lines/Screens.h"
#include "minigames/lines/Scene.h"

#include "engine/core/Time.h"
#include "engine/scene/Input.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/support/TempFolder.h"
#include "services/vqAdsBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::WL::Wickerlace {
namespace {

TEST(LevelListScrollTest, OpensOnThePacksNextLevelAndNeverDividesByNothing) {
    const struct {
        int level;
        float content, view, position;
    } cases[] = {
        {0, 4740, 830, 1},
        {5, 4740, 830, 1},
        {99, 4740, 830, 1 - 23 * 170.0f / 3910},
        {48, 4740, 830, 1 - 11 * 170.0f / 3910},
        {100, 4740, 830, 0},
        {12, 830, 830, 1},
        {12, 300, 830, 1},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LevelListScreenWickerlace::ScrollPosition(c.level, c.content, c.view), c.position) << c.level;
}

/// Remembers whether the medium-rectangle banner is up.
class BannerAds final : public vqAdsMediation {
public:
    bool banner = false;
    void ShowRectBanner(bool show) override { banner = show; }
};

/// The line game's own scene, on a data folder of its own.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        Time::setClock(clock);
        Time::reset();
        Input::reset();
        Preferences::deleteAll();
        std::string error;
        DataFolder::open(data.path(), &error);
        // The scene is registered once for this fixture's tests; the static keeps later
        // constructions from adding it again.
        static const bool added = [] {
            addLinesScene();
            return true;
        }();
        (void)added;
        world->loadScene(kSceneName);
        // The scene gets a second of frames to wake before the instances are read. The pointers
        // belong to this world and are dead once it is reset.
        run(1);
        game = GameManagerWickerlace::Instance();
        screens = ScreenManagerWickerlace::Instance();
        popups = PopupManagerWickerlace::Instance();
    }
    ~ScreensTest() override {
        world.reset();
        DataFolder::close();
        Preferences::deleteAll();
        Input::reset();
    }
    void run(float seconds) {
        // Steps in frames of 0.02 seconds, so run(0.02f) is exactly one frame: the sum then equals
        // the limit and the loop ends.
        for (float t = 0; t < seconds; t += 0.02f) {
            clock->advance(0.02);
            world->frame(0.02f);
        }
    }
    PackInfoWickerlace& firstPack() { return *game->BundleInfosWickerlace().front()->packInfos.front(); }
    LevelDataWickerlace& level(int index) { return *firstPack().LevelDatas()[static_cast<std::size_t>(index)]; }
    // Leaves the result popup open, so the test itself decides when it closes. The half second
    // after the start lets the game screen settle before the completion is sent.
    void complete(int index, int moves) {
        ASSERT_TRUE(game->StartLevel(firstPack(), level(index)));
        run(0.5f);
        GameEventManagerWickerlace::Instance()->SendEvent(GameEventManagerWickerlace::kActiveLevelCompleted, {moves});
        run(0.1f);
    }
    LevelCompletePopupWickerlace& result() {
        return *dynamic_cast<LevelCompletePopupWickerlace*>(popups->GetPopupById("game_complete"));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    test::TempFolder data;
    std::unique_ptr<World> world = std::make_unique<World>();
    GameManagerWickerlace* game = nullptr;
    ScreenManagerWickerlace* screens = nullptr;
    PopupManagerWickerlace* popups = nullptr;
};

TEST_F(ScreensTest, TheLevelListShowsANewStarAlsoWhenOpenedForward) {
    screens->Show("bundles");
    GameEventManagerWickerlace::Instance()->SendEvent(GameEventManagerWickerlace::kPackSelected, {&firstPack()});
    screens->Show("pack_levels");
    // The list is shown once before the star exists, so its tiles have already been filled without
    // it.
    run(0.5f);
    complete(0, 1);
    result().Hide(false);
    run(0.5f);
    screens->BackTo("bundles");
    run(0.5f);
    // The list is opened with Show and not by going back, and the tile of level 0 must pick up the
    // star on this way too.
    screens->Show("pack_levels");
    run(0.5f);
    auto* list = dynamic_cast<LevelListScreenWickerlace*>(screens->GetScreenById("pack_levels"));
    ASSERT_NE(list, nullptr);
    auto* tile = dynamic_cast<LevelListItemWickerlace*>(list->ListHandler()->ItemOf(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->starIcon->object().activeSelf());
}

TEST_F(ScreensTest, APageOfPacksHoldsItsOwnBundlesRowsAloneAfterSlidesAndNewShows) {
    auto* pager = dynamic_cast<BundleScreenWickerlace*>(screens->GetScreenById("bundles"));
    ASSERT_NE(pager, nullptr);
    const auto& bundles = game->BundleInfosWickerlace();
    ASSERT_GE(bundles.size(), 2u);
    // Collects the names of active pack rows in child order, so rows left over from another
    // bundle, doubled or out of order would make the comparison fail.
    const auto rows = [](RectTransform* page) {
        std::vector<std::string> names;
        for (Object* child : page->object().children())
            if (child->activeSelf() && child->get<PackListItemWickerlace>())
                names.push_back(child->name());
        return names;
    };
    const auto packsOf = [&](std::size_t bundle) {
        std::vector<std::string> names;
        for (const auto& pack : bundles[bundle]->packInfos)
            names.push_back("Pack_" + pack->packId);
        return names;
    };
    screens->Show("bundles");
    run(0.5f);
    Button* leftEnd = pager->leftBundleButton.get();
    Button* rightEnd = pager->rightBundleButton.get();
    ASSERT_TRUE(leftEnd && rightEnd);
    pager->OnRightButtonClicked();
    // Comes in the same frame as the click to the right. Had it counted, the index would be back
    // at 0.
    pager->OnLeftButtonClicked();
    EXPECT_EQ(pager->CurrentBundleIndex(), 1) << "a click during the slide is ignored";
    run(1);
    EXPECT_EQ(rows(pager->ActivePackListContainer()), packsOf(1));
    EXPECT_FALSE(rightEnd->interactable) << "nothing lies beyond the last page";
    pager->OnLeftButtonClicked();
    run(1);
    EXPECT_FALSE(leftEnd->interactable) << "nor before the first";
    EXPECT_TRUE(rightEnd->interactable);
    screens->Show("main");
    run(0.5f);
    // Showing the screen a second time fills the page again; it must hold the first bundle's rows
    // once, not twice.
    screens->Show("bundles");
    run(0.5f);
    EXPECT_EQ(pager->CurrentBundleIndex(), 0);
    EXPECT_EQ(rows(pager->ActivePackListContainer()), packsOf(0));
}

TEST_F(ScreensTest, AGiftCutShortLeavesNoLayerAndNoGiftIntervalShowsNoProgress) {
    // With an interval of 1, each newly completed level brings a gift, so both completions below
    // lead to the animation.
    game->numLevelsForGift = 1;
    complete(0, 1);
    ASSERT_TRUE(result().giftAnimContainer);
    run(2.5f);
    EXPECT_TRUE(result().giftAnimContainer->object().activeSelf()) << "the gift is opening";
    // Closes the popup while the gift is still opening, so the animation never reaches its own end
    // and the layer has to be put away another way.
    result().Hide(false);
    run(0.5f);
    complete(1, 1);
    EXPECT_FALSE(result().giftAnimContainer->object().activeSelf()) << "the next opening starts without the layer";
    result().Hide(false);
    run(0.5f);

    // With an interval of 0 there is no next gift to count towards: the popup still opens and the
    // progress text stays empty.
    game->numLevelsForGift = 0;
    complete(2, 1);
    EXPECT_NE(result().CurrentState(), PopupWickerlace::State::Hidden);
    EXPECT_EQ(result().giftProgressText->text, "");
}

TEST_F(ScreensTest, TheReducedResultPopupTakesItsBannerDownWhenItCloses) {
    // In place of the ads object that the scene made.
    if (vqAdsBase::inst)
        vqAdsBase::inst->object().destroy();
    // One frame lets the destruction take effect, so the shared instance is empty before the
    // test's own ads object is added.
    run(0.02f);
    ASSERT_EQ(vqAdsBase::inst, nullptr);
    auto& ads = Object::create("Ads").add<BannerAds>();
    auto& popup = Object::create("uiMiniResult").add<uiMiniResultWickerlace>();
    popup.Initialize(nullptr);
    bool closed = false;
    // The popup is opened directly, without the popup manager. The callback writes to a local,
    // which is fine as it has run before the test ends.
    ASSERT_TRUE(popup.Show(nullptr, [&](bool, const minigame::PopupData*) { closed = true; }));
    popup.ShowMREC();
    EXPECT_TRUE(ads.banner);
    // No frame runs between closing and the checks, so the callback and the banner's removal must
    // both happen within this call.
    popup.Hide(true);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ads.banner);
    ads.object().destroy();
}

} // namespace
} // namespace tw::WL::Wickerlace
