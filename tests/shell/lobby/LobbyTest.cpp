/*
 * Runs the lobby's stage map, the theme cards and the theme stage list on a real controller, with
 * a stage list written to a temporary folder. Tests put progress straight into Player::DB, then
 * open a screen or refill a cell and check what it shows. Clicks on a theme card can raise the
 * shared spend dialog, which a helper answers before the test looks at gold or unlock state.
 * Resource folders and StageMng::inst are global, so whatever changes them has to put them back.
 */
#include "../popups/ScreenFixture.h"
#include "engine/support/TempFolder.h"

#include "engine/scene/Camera.h"
#include "engine/storage/Resources.h"
#include "engine/text/RichText.h"
#include "engine/ui/Selectable.h"
#include "meta/MetaScreens.h"
#include "meta/uiBuyConfirm.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/lobby/uiLobby.h"
#include "shell/lobby/uiThemeMode.h"
#include "shell/popups/Popups.h"
#include "shell/popups/uiConfirm.h"
#include "stage/StageMng.h"
#include "widgets/Kit.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace tw::testing {
namespace {

/// The controller, the common popups, the lobby and the theme selection over a stage list of our own: "default" has
/// twelve stages (3 and 11 rescue a woman, 4 and 11 are hard, 6 has no mission) and "thema_01" three.
class LobbyTest : public ScreenTest {
protected:
    // The order matters: the list is on disk and the search folder points at it before StageMng is
    // added, so the data is there whenever it loads. Main gets its player before any screen is
    // built on it.
    LobbyTest() {
        std::filesystem::create_directories(folder.path() / "Stages");
        // A row starts with the stage and its id, so [4,104,1,3] is stage 4 with id 104. A third
        // number of 3 marks a rescue and 0 no mission; a 3 in fourth place marks a hard stage.
        std::ofstream(folder.path() / "Stages/StageList.json")
            << R"({"default":[[1,101,1,1],[2,102,2,1],[3,103,3,1],[4,104,1,3],[5,105,5,1],[6,106,0,1],)"
               R"([7,107,1,1],[8,108,2,1],[9,109,1,1],[10,110,4,1],[11,111,3,3],[12,112,1,3]],)"
               R"("thema_01":[[1,201,1,1],[2,202,1,3],[3,203,1,1]]})";
        Resources::setSearchFolders(folder.path());
        stages = &Object::create("StageMng").add<StageMng>();
        Object::create("vqLangMng").add<vqLangMng>();
        main = &Object::create("Main").add<Main>();
        main->i_Player = player;
        buildPopups(canvas(), *main);
        lobby = &uiLobby::build(canvas(), *main);
        themes = &uiThemeMode::build(canvas(), *main);
        // The counter below is assigned after this call, so it holds even if building the screens
        // registers a goldshop action.
        buildMetaScreens(canvas(), *main);
        // Counted in place of the real shop.
        main->Actions["goldshop"] = [this] { ++goldShops; };
        frames(2);
    }
    // The body runs before the members are destroyed, so the search folders are reset while the
    // temporary folder still exists.
    ~LobbyTest() override { Resources::setSearchFolders(); }

    // The number is the last finished stage: 7 for "default" leaves 8 as the next one to play.
    void setProgress(std::string_view theme, int stage) { Player::DB->SetInt("Theme_" + std::string(theme), stage); }
    /// A cell of the map configured for that row, as the list shows it.
    btnMapStage& cell(int row) {
        // Each call makes a new cell and hangs it on the parent of the content, outside the list's
        // own cells. A test that changes state must call again to see it.
        Object& made =
            lobby->_recyclableScrollRect->makeCell(*lobby->_recyclableScrollRect->content->object().parent());
        // Rows count from zero, so stage 8 is row 7.
        lobby->SetCell(made, row);
        return *made.get<btnMapStage>();
    }
    StageTheme& card(std::string_view theme) { return *themes->GetTheme(theme); }
    /// Answers the spend dialog: "BtnBuy", "BtnOK" or the back key.
    void answerSpend(std::string_view button) {
        // Waits out the opening before looking for a button. The ASSERT below leaves just this
        // helper: if the dialog is missing, the failure is recorded but the calling test runs on.
        frames(30);
        ASSERT_TRUE(main->BuyConfirmUI->isVisible());
        if (button == "back")
            back();
        else
            tap(child(main->BuyConfirmUI->object(), button));
        frames(30);
    }

    test::TempFolder folder;
    StageMng* stages = nullptr;
    Main* main = nullptr;
    uiLobby* lobby = nullptr;
    uiThemeMode* themes = nullptr;
    int goldShops = 0;
};

TEST_F(LobbyTest, TheMapOpensUpToTheNextStageAndMarksItsStages) {
    setProgress("default", 7);
    // The rescued stages are a list with a comma at both ends. Stage 3 is in it and loses its gift
    // mark, while 11 keeps one.
    Player::DB->SetString("FemaleRescue", ",3,");
    // Likes go by the id, not the stage number: 104 is stage 4.
    player->SetLike(104, true);
    lobby->open();
    ASSERT_EQ(lobby->GetItemCount(), 12);
    EXPECT_EQ(lobby->centredStage(), 7);

    // With progress 7, stages up to 8 are open and 8 is selected. Stage 6 lies within that range
    // but stays shut because it has no mission.
    const struct {
        int stage;
        bool open, selected, gift, hard, liked;
    } cases[] = {{1, true, false, false, false, false}, {3, true, false, false, false, false},
                 {4, true, false, false, true, true},   {6, false, false, false, false, false},
                 {8, true, true, false, false, false},  {9, false, false, false, false, false},
                 {11, false, false, true, true, false}};
    for (const auto& one : cases) {
        btnMapStage& shown = cell(one.stage - 1);
        EXPECT_EQ(shown.mButton->interactable, one.open) << one.stage;
        EXPECT_EQ(shown.mStageTxt->color == Color::white(), one.open) << one.stage;
        EXPECT_EQ(shown.mLockImage->activeSelf(), !one.open) << one.stage << ": not by its colour alone";
        EXPECT_EQ(shown.mSelectImage->activeSelf(), one.selected) << one.stage;
        EXPECT_EQ(shown.GiftImage->activeSelf(), one.gift) << one.stage;
        EXPECT_EQ(shown.mHardImage->activeSelf(), one.hard) << one.stage;
        EXPECT_EQ(shown.mLikeImage->activeSelf(), one.liked) << one.stage;
    }

    // The content provider's test mode opens every stage that has a mission.
    stages->mTestMode = true;
    EXPECT_TRUE(cell(11).mButton->interactable);
    EXPECT_FALSE(cell(5).mButton->interactable) << "a stage without a mission stays shut";
}

TEST_F(LobbyTest, AMapNeverShownYetAnswersWhichStagesAreHard) {
    // In the game the map is made before the content provider has woken, and wakes itself only when first opened.
    StageMng* const provider = std::exchange(StageMng::inst, nullptr);
    Object& hidden = RectTransform::create("Hidden", &canvas()).object();
    // The parent is switched off before the map is built under it, so the map is not woken by
    // being created.
    hidden.setActive(false);
    uiLobby& unopened = uiLobby::build(hidden, *main);
    StageMng::inst = provider;
    // Asked before GetItemCount, so this call has to obtain the stage list by itself.
    EXPECT_TRUE(unopened.IsHardStage(4));
    EXPECT_EQ(unopened.GetItemCount(), 12);
    EXPECT_FALSE(unopened.IsHardStage(3));
}

// With twelve stages the cut falls on 11 and 12, though both rows are marked hard. The map cell of
// stage 11 still shows its hard image; the exception belongs to IsHardStage.
TEST_F(LobbyTest, TheLastTwoStagesNeverReportHard) {
    EXPECT_TRUE(lobby->IsHardStage(4));
    EXPECT_FALSE(lobby->IsHardStage(3));
    EXPECT_FALSE(lobby->IsHardStage(11)) << "one of the last two";
    EXPECT_FALSE(lobby->IsHardStage(12));
}

TEST_F(LobbyTest, BackGoesHomeAndClosesTheLobby) {
    int homes = 0;
    // Replaces the controller's home action, so the test counts the call instead of leaving the
    // lobby for another screen.
    main->Actions["start"] = [&] { ++homes; };
    lobby->open();
    frames(1);
    back();
    EXPECT_FALSE(lobby->isVisible());
    EXPECT_EQ(homes, 1);
    EXPECT_TRUE(played("click"));
}

TEST_F(LobbyTest, AGoldThemeUnlocksOnlyWithEnoughGold) {
    themes->Open();
    frames(1);
    // AddGold takes a difference, so this sets the balance to exactly 1799, one short of the price
    // of 1800.
    player->AddGold(1799 - player->Gold(), false);
    card("thema_01").OnClickStartStage();
    answerSpend("BtnBuy");
    EXPECT_EQ(goldShops, 1);
    EXPECT_FALSE(card("thema_01").isUnLock());
    EXPECT_EQ(player->Gold(), 1799);
    // The dialog is still up after the failed purchase and has to be dismissed before the card is
    // clicked again.
    answerSpend("back");

    // Now the balance is exactly the price, so the purchase below must succeed and leave 0.
    player->AddGold(1, false);
    card("thema_01").OnClickStartStage();
    answerSpend("back");
    EXPECT_FALSE(card("thema_01").isUnLock()) << "a refusal buys nothing";
    card("thema_01").OnClickStartStage();
    answerSpend("BtnBuy");
    EXPECT_TRUE(card("thema_01").isUnLock());
    EXPECT_EQ(player->Gold(), 0);
    EXPECT_FALSE(card("thema_01").LockImage->activeSelf());
}

TEST_F(LobbyTest, TheSpendDialogNamesTheThemeInAColourThatReadsOnItsPaper) {
    themes->Open();
    frames(1);
    card("thema_01").OnClickStartStage();
    frames(30);
    ASSERT_TRUE(main->BuyConfirmUI->isVisible());
    const RichText shown = RichText::parse(main->BuyConfirmUI->i_txtContent->text, 30);
    // The theme's name is found as the first run with a colour of its own.
    const auto named = std::ranges::find_if(shown.runs, [](const StyleRun& run) { return run.color.has_value(); });
    ASSERT_NE(named, shown.runs.end()) << shown.text;
    // Relative luminance and contrast as the web's accessibility guidelines measure them: 3 to 1 for bold text.
    auto luminance = [](Color c) {
        auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    // The paper is on top of the fraction, so it is taken to be the lighter one; a name lighter
    // than the paper gives less than 1 and fails. On pure white, 1.05 / 3 - 0.05 lets the name's
    // luminance reach 0.30.
    const float contrast = (luminance(kit::palette::paper) + 0.05f) / (luminance(*named->color) + 0.05f);
    EXPECT_GE(contrast, 3.0f) << shown.text.substr(named->begin, named->end - named->begin);
}

TEST_F(LobbyTest, AnOwnedCostumeUnlocksItsThemeAndDressesTheHeroAtEveryTap) {
    StageTheme* costumeCard = nullptr;
    // Takes the last card that names a costume; which one it is does not matter to the test.
    for (StageTheme* one : themes->cards())
        if (!one->CheckSpy.empty())
            costumeCard = one;
    ASSERT_TRUE(costumeCard);
    themes->Open();
    EXPECT_FALSE(costumeCard->CheckUnLock()) << "without the costume it asks for it";
    answerSpend("back");
    player->BuySkinItem(costumeCard->CheckSpy, false);
    // Puts on a different costume, so that the change made by CheckUnLock can be seen. It is
    // repeated below to show that a later tap dresses the hero again, not just the first.
    player->SkinName("suit_001");
    EXPECT_TRUE(costumeCard->CheckUnLock());
    EXPECT_EQ(player->SkinName(), costumeCard->CheckSpy);
    player->SkinName("suit_001");
    EXPECT_TRUE(costumeCard->CheckUnLock());
    EXPECT_EQ(player->SkinName(), costumeCard->CheckSpy);
}

TEST_F(LobbyTest, ACompletedThemeOpensItsStageListWithEveryStageOpen) {
    // Sets the stored unlock flag directly, so no spend dialog comes between the click and the
    // stage list.
    Player::DB->SetInt("thema_01_UnLock", 1);
    setProgress("thema_01", 1);
    themes->Open();
    card("thema_01").Check();
    EXPECT_EQ(card("thema_01").mTxtStage->text, "<color=yellow>1</color>/3");
    EXPECT_FALSE(card("thema_01").RewardCheckImage->activeSelf());

    // Three of three stages are finished, so no stage is left to be locked.
    setProgress("thema_01", 3);
    card("thema_01").OnClickStartStage();
    uiThemeMap& map = *themes->mThemeMapUI;
    ASSERT_TRUE(map.isVisible());
    frames(1);
    const std::vector<Object*> buttons = map.mContentGroup->children();
    ASSERT_EQ(buttons.size(), 3u);
    for (Object* button : buttons)
        EXPECT_TRUE(button->get<btnThemeStage>()->mButton->interactable);
    EXPECT_TRUE(buttons[1]->get<btnThemeStage>()->mHardImage->activeSelf());

    setProgress("thema_01", 0);
    map.Close();
    map.Open("thema_01");
    frames(1);
    const std::vector<Object*> again = map.mContentGroup->children();
    ASSERT_GE(again.size(), 3u);
    // Counted from the end, because buttons of the earlier opening may still be among the
    // children. The second of three new buttons is next to last, whether the group holds 3 or 6.
    const btnThemeStage& second = *again[again.size() - 2]->get<btnThemeStage>();
    EXPECT_FALSE(second.mButton->interactable);
    EXPECT_TRUE(second.DisableImage->activeSelf());
    const Camera& camera = *Camera::main();
    const Rect padlock = RectTransform::of(child(*second.DisableImage, "Lock")).screenRect(camera);
    const Rect number = RectTransform::of(second.mStageTxt->object()).screenRect(camera);
    EXPECT_FALSE(padlock.overlaps(number)) << "the padlock leaves the stage's number to be read";
}

TEST_F(LobbyTest, TheThemeRewardComesFromTheRewardIcon) {
    themes->Open();
    for (StageTheme* one : themes->cards()) {
        const std::string sprite = one->RewardImage->sprite.name();
        // Compares both ways: a gold reward needs a gold icon, and a gold icon needs a gold
        // reward.
        EXPECT_EQ(one->RewardGold > 0, sprite.find("gold") != std::string::npos) << one->mTheme;
        EXPECT_EQ(one->RewardMoney > 0, sprite.find("money") != std::string::npos) << one->mTheme;
    }
    EXPECT_EQ(themes->cards().size(), 15u);
}

} // namespace
} // namespace tw::testing
