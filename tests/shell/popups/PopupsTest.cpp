/*
 * Opens the alert, the confirmation, the loading overlays, the input lock and the language picker
 * on the fixture's canvas and works them by taps, the back key and simulated frames. Callbacks
 * append to local lists or counters, so a test can tell a missing answer from a doubled or wrong
 * one. Timed behaviour depends on how many frames are run between opening a window and checking
 * it, so frame counts and step lengths are part of what is tested.
 */
#include "ScreenFixture.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "services/vqLangMng.h"
#include "shell/popups/uiAlert.h"
#include "shell/popups/uiConfirm.h"
#include "shell/popups/uiLanguage.h"
#include "shell/popups/uiLoading.h"
#include "shell/popups/uiLockScreen.h"

namespace tw::testing {
namespace {

class PopupsTest : public ScreenTest {};

// The delay of 1.5 s has to end after the first 60 frames and before 120. The tap made during it
// is dropped, not kept: the list holds a single "OK" after the second tap.
TEST_F(PopupsTest, AnAlertWithADelayWaitsBeforeItsButtonAnswersAfterClosing) {
    uiAlert& alert = uiAlert::build(canvas());
    std::vector<std::string> answers;
    alert.Open(
        "Saved.",
        [&](const std::string& answer) {
            // The alert is off the stack when its callback runs.
            answers.push_back(answer + (alert.isVisible() ? " while open" : ""));
        },
        std::nullopt, 1.5f);
    frames(30);
    Object& ok = child(alert.object(), "BtnOK");
    EXPECT_TRUE(child(ok, "Disabled").activeSelf());
    EXPECT_TRUE(child(ok, "Loading").activeSelf());
    // Kept as a number, to compare with the spinner's angle 30 frames later.
    const float turned = child(ok, "Loading").transform().localRotation();
    frames(30);
    EXPECT_NE(child(ok, "Loading").transform().localRotation(), turned) << "the spinner turns";
    tap(ok);
    EXPECT_TRUE(answers.empty()) << "the button does not work during the delay";

    frames(60);
    EXPECT_FALSE(child(ok, "Disabled").activeSelf());
    EXPECT_FALSE(child(ok, "Loading").activeSelf());
    tap(ok);
    EXPECT_EQ(answers, std::vector<std::string>{"OK"});
    EXPECT_FALSE(alert.isVisible());
    EXPECT_TRUE(played("alert"));
    EXPECT_TRUE(played("click"));
}

TEST_F(PopupsTest, AnAlertOpenedAgainIsOneWindowWithTheLatestCallbackAndTheBackKeyRunsNone) {
    uiAlert& alert = uiAlert::build(canvas());
    std::vector<std::string> answers;
    alert.Open("First", [&](const std::string&) { answers.emplace_back("first"); });
    // Opened over the first without closing it: the window is reused, and text and callback are
    // both replaced.
    alert.Open("Second", [&](const std::string&) { answers.emplace_back("second"); });
    EXPECT_EQ(windows(), 1u);
    EXPECT_EQ(textOf(alert.object(), "Content"), "Second");
    // Unlike the cross, which answers "Close" further down, the back key closes the alert without
    // calling anyone.
    back();
    EXPECT_FALSE(alert.isVisible());
    EXPECT_TRUE(answers.empty());

    alert.Open("Third", [&](const std::string& answer) { answers.push_back(answer); });
    frames(2);
    tap(child(alert.object(), "BtnClose"));
    EXPECT_EQ(answers, std::vector<std::string>{"Close"}) << "the cross answers as a refusal";
}

TEST_F(PopupsTest, AWalletAlertCreditsAtEachOpeningAndTheBoxReturnsToItsHeight) {
    uiAlert& alert = uiAlert::build(canvas());
    const int gold = player->Gold();
    // The last three arguments are the reward, the delay and the amount. The credit is made by
    // Open itself, before any button is pressed.
    alert.Open("#ACQUIRED_ALERT", {}, std::string("Gold"), 0, 1500);
    // The box is already stretched for the reward, so the extra is taken off to get the plain
    // height that the later checks build on.
    const float plain = RectTransform::of(*alert.mBoxImage).height() - uiAlert::kRewardExtraHeight;
    EXPECT_EQ(player->Gold(), gold + 1500);
    EXPECT_EQ(textOf(alert.object(), "Amount"), "1,500");
    EXPECT_TRUE(alert.ItemGroup->activeSelf());
    alert.OnClose();
    EXPECT_EQ(player->Gold(), gold + 1500) << "closing credits nothing";
    alert.Open("#ACQUIRED_ALERT", {}, std::string("Money"), 0, 20);
    // Compared with 20 itself and not with an earlier balance, so the test relies on the player
    // starting without money.
    EXPECT_EQ(player->Money(), 20);

    alert.Open("#ACQUIRED_ALERT", {}, std::string("suit_pirate"));
    // The costume's extra replaces the wallet reward's and is not added to it, although the
    // previous alert was never closed.
    EXPECT_FLOAT_EQ(RectTransform::of(*alert.mBoxImage).height(), plain + uiAlert::kCostumeExtraHeight);
    EXPECT_TRUE(alert.m_animSpy->object().activeSelf());
    EXPECT_TRUE(played("skin_get"));
    alert.Open("Plain");
    // A plain text after a costume must undo everything the costume switched on: height, figure
    // and item group.
    EXPECT_FLOAT_EQ(RectTransform::of(*alert.mBoxImage).height(), plain);
    EXPECT_FALSE(alert.m_animSpy->object().activeSelf());
    EXPECT_FALSE(alert.ItemGroup->activeSelf());
}

TEST_F(PopupsTest, AWalletRewardsIconAndAmountStandApartAndCentredTogether) {
    uiAlert& alert = uiAlert::build(canvas());
    // Just the horizontal centre is used, so it can be measured before the alert opens and its
    // height changes.
    const Rect panel = RectTransform::of(*alert.mBoxImage).screenRect(*Camera::main());
    for (const char* wallet : {"Gold", "Money"})
        for (int amount : {5, 550, 15000, 1234567}) {
            SCOPED_TRACE(std::string(wallet) + " " + std::to_string(amount));
            alert.Open("#ACQUIRED_ALERT", {}, std::string(wallet), 0, amount);
            frames(1);
            const Rect icon = RectTransform::of(alert.ItemImage->object()).screenRect(*Camera::main());
            Text& text = *alert.ItemText;
            // The bounds of the laid-out text, not of its rectangle, which may be wider than the
            // digits. They are relative to the layout origin, so that is added before converting
            // to the screen.
            const Rect laid = text.layout().bounds;
            const Vec2 origin = text.layoutOrigin();
            const RectTransform& rect = RectTransform::of(text.object());
            const Vec2 a = rect.localToScreen({origin.x + laid.x, origin.y + laid.y}, *Camera::main());
            const Vec2 b =
                rect.localToScreen({origin.x + laid.x + laid.width, origin.y + laid.y + laid.height}, *Camera::main());
            // Takes the smaller and larger x, so the result does not depend on which corner lands
            // on the left.
            const float inkLeft = std::min(a.x, b.x);
            const float inkRight = std::max(a.x, b.x);
            EXPECT_FALSE(text.layout().overflows);
            EXPECT_GE(inkLeft, icon.max().x) << "the amount begins right of the icon";
            // The middle of the pair lies halfway between the icon's left edge and the text's
            // right edge: 300 and 500 would give 400. It may be off by up to 8.
            EXPECT_NEAR((icon.min().x + inkRight) / 2, panel.centre().x, 8) << "the pair stands in the middle";
        }
}

TEST_F(PopupsTest, OnlyTheAlertReadsKeysBehindItsPrefixes) {
    Object::create("Language").add<vqLangMng>();
    frames(1);
    const std::string jewels = vqLangMng::inst->GetText("MISSION1", "");
    // An empty text here would make a found key look the same as the unknown key below, which
    // shows nothing.
    ASSERT_FALSE(jewels.empty());
    uiAlert& alert = uiAlert::build(canvas());
    uiConfirm& confirm = uiConfirm::build(canvas());
    // Either prefix makes the rest a key. Without one the text is shown as given, even if it
    // matches a key.
    const std::pair<const char*, std::string> cases[] = {
        {"#MISSION1", jewels}, {":MISSION1", jewels}, {"MISSION1", "MISSION1"}, {"#NO_SUCH_KEY", ""}, {"", ""}};
    for (const auto& [given, shown] : cases) {
        alert.Open(given);
        EXPECT_EQ(alert.mContentText->text, shown) << given;
    }
    // The confirmation does no lookup, so callers must pass it the finished text.
    confirm.Open("#MISSION1", [](const std::string&) {});
    EXPECT_EQ(confirm.mContentText->text, "#MISSION1");
}

TEST_F(PopupsTest, AConfirmationAnswersWithTheButtonsOwnText) {
    uiConfirm& confirm = uiConfirm::build(canvas());
    std::vector<std::string> answers;
    confirm.Open("Reset everything?", [&](const std::string& answer) { answers.push_back(answer); });
    frames(2);
    tap(child(confirm.object(), "BtnYes"));
    confirm.Open("Again?", [&](const std::string& answer) { answers.push_back(answer); });
    frames(2);
    tap(child(confirm.object(), "BtnNo"));
    // The third opening is ended by the back key and adds no answer, so the list stays at two.
    confirm.Open("Once more?", [&](const std::string& answer) { answers.push_back(answer); });
    back();
    EXPECT_EQ(answers, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(confirm.isVisible());
}

// The two overlays start differently: the dark one fades from clear to the opacity asked for,
// while the curtain opened at 1 is opaque from the start. The curtain's callback still comes once,
// within the 20 frames.
TEST_F(PopupsTest, LoadingOverlaysFadeInHoldTouchesIgnoreTheBackKeyAndCloseThemselves) {
    uiLoading& dark = uiLoading::build(canvas());
    uiLoading2& curtain = uiLoading2::build(canvas());
    dark.Open(0.85f);
    EXPECT_FLOAT_EQ(dark.i_imgBackground->color.a, 0);
    frames(20);
    EXPECT_NEAR(dark.i_imgBackground->color.a, 0.85f, 1e-4);
    EXPECT_EQ(dark.i_imgBackground->color.r, 0) << "black";
    dark.Close();

    int up = 0;
    curtain.Open(1, [&] { ++up; });
    EXPECT_FLOAT_EQ(curtain.i_imgBackground->color.a, 1) << "a full curtain is up at once";
    EXPECT_EQ(curtain.i_imgBackground->color.r, 1) << "white";
    frames(20);
    EXPECT_EQ(up, 1) << "its callback runs when the fade ends";
    back();
    EXPECT_TRUE(curtain.isVisible());

    // Two openings schedule two self-closes; the first closes it 10 s after the first opening and cancels the other.
    frames(300, 0.02f);
    curtain.Open(1, {});
    EXPECT_TRUE(curtain.isVisible());
    // Adds 4 s to the 6 s before the second opening; with the 20 frames run earlier that passes 10
    // s since the first opening, but is just 4 s after the second.
    frames(200, 0.02f);
    EXPECT_FALSE(curtain.isVisible());
    curtain.Open(1, {});
    frames(250, 0.02f);
    EXPECT_TRUE(curtain.isVisible()) << "the second self-close was cancelled";
}

TEST_F(PopupsTest, TheInputLockHoldsTouchesForAtMostTenSeconds) {
    // Built before the lock on the same canvas, so the lock comes after it and can take its
    // touches.
    Button& under = kit::button(canvas(), "Under", {.text = "Play"});
    int clicks = 0;
    under.onClick.add([&] { ++clicks; });
    uiLockScreen& lock = uiLockScreen::build(canvas());
    lock.Open();
    frames(2);
    tap(under.object());
    EXPECT_EQ(clicks, 0);
    back();
    EXPECT_TRUE(lock.isVisible());
    // 520 steps of 0.02 s make 10.4 s, just past the limit.
    frames(520, 0.02f);
    EXPECT_FALSE(lock.isVisible());
    tap(under.object());
    // One click, not two: the tap made under the lock was not stored for later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupsTest, ThePickerMovesItsTickAndStaysOpen) {
    Object::create("Language").add<vqLangMng>();
    frames(1);
    // A copy, for the language changes below.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::string current = vqLangMng::inst->GetCurrentLanguage();
    // Gives a language different from the current one in every case: English if it is Korean,
    // otherwise Korean.
    const std::string other = current == "Korean" ? "English" : "Korean";
    uiLanguage& picker = uiLanguage::build(canvas());
    picker.open();
    frames(2);
    // The buttons are named after their languages, so the language string also finds the button.
    Object& currentButton = child(picker.object(), current);
    Object& otherButton = child(picker.object(), other);
    EXPECT_TRUE(child(currentButton, "imgCheck").activeSelf());
    EXPECT_FALSE(currentButton.get<Button>()->interactable);
    // The current language's button is disabled, so the handler is called directly to show that
    // choosing the same language changes nothing.
    picker.onClickChangeLanguage(current);
    EXPECT_EQ(vqLangMng::inst->GetCurrentLanguage(), current);

    tap(otherButton);
    EXPECT_EQ(vqLangMng::inst->GetCurrentLanguage(), other);
    EXPECT_TRUE(child(otherButton, "imgCheck").activeSelf());
    EXPECT_FALSE(child(currentButton, "imgCheck").activeSelf());
    // The old button must work again, or the player could not switch back while the picker stays
    // open.
    EXPECT_TRUE(currentButton.get<Button>()->interactable);
    EXPECT_TRUE(picker.isVisible());
}

} // namespace
} // namespace tw::testing
