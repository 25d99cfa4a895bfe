/*
 * Opens the quit, settings, review and share popups beside a Main and checks what they show, when
 * they close and what they ask of the platform. Requests reach a journal installed in Sdk, which
 * writes opened pages and shared texts to one list in the order of the calls. The link addresses
 * come from Settings, which the fixture fills before it builds the popups. Some popups are opened
 * through Main's actions and others directly, after the fixture has run two frames.
 */
#include "../popups/ScreenFixture.h"

#include "engine/sdk/AndroidBridge.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "shell/Main.h"
#include "shell/system/SystemPopups.h"
#include "shell/system/uiOption.h"
#include "shell/system/uiQuit.h"
#include "shell/system/uiReview.h"
#include "shell/system/uiShare.h"

namespace tw::testing {
namespace {

/// Writes down the pages opened and the texts shared; sharing fails when told to.
class PlatformJournal final : public PlatformProvider {
public:
    explicit PlatformJournal(std::vector<std::string>& lines) : m_lines(lines) {}
    bool openUrl(std::string_view url) override {
        m_lines.push_back("open " + std::string(url));
        return true;
    }
    bool shareText(std::string_view subject, std::string_view text) override {
        // The line is written before the result is known to the caller, so a share that fails is
        // listed as well.
        m_lines.push_back("share " + std::string(subject) + " | " + std::string(text));
        return shares;
    }
    bool shares = true;

private:
    std::vector<std::string>& m_lines;
};

class SystemPopupsTest : public ScreenTest {
protected:
    SystemPopupsTest() {
        Json settings = Json::object();
        settings["links"]["storePage"] = "https://store.example/tarrowick";
        settings["links"]["moreGames"] = "https://store.example/maker";
        settings["links"]["promotion"] = "https://store.example/other";
        Settings::set(settings);
        auto provider = std::make_unique<PlatformJournal>(platform);
        // The pointer is taken before the move empties the owner. Sdk owns the journal from then
        // on, and the pointer is good until Sdk::reset.
        journal = provider.get();
        Sdk::install(std::move(provider));
        main = &Object::create("Main").add<Main>();
        // Main gets its player before the popups are built and before its first frame.
        main->i_Player = player;
        buildSystemPopups(canvas(), *main);
        frames(2);
    }
    ~SystemPopupsTest() override {
        // The popups go first, while the provider and the settings they work with are still there.
        // The base destructor then finds the world already empty.
        world.reset();
        Sdk::reset();
        Settings::set(Json::object());
    }
    // The name must exist, or child throws, and the object must carry a Screen, because the
    // pointer is dereferenced at once.
    template <typename Screen>
    Screen& find(std::string_view name) {
        return *child(canvas(), name).get<Screen>();
    }

    std::vector<std::string> platform;
    PlatformJournal* journal = nullptr;
    Main* main = nullptr;
};

TEST_F(SystemPopupsTest, ThePromotionIsPickedByWeightWithTheFirstWinningADrawOfZero) {
    // The results fit weights summed along the list, where the first sum that reaches the draw
    // wins. The sums are 0 and 10, so a draw of 0 takes the first entry despite its zero weight,
    // and 1 to 10 take the second.
    const Json list = *Json::parse(R"([{"adrate":0,"adlink":"https://a"},{"adrate":10,"adlink":"https://b"}])");
    EXPECT_EQ((*uiQuit::pick(list, 0))["adlink"].asString(), "https://a");
    for (int draw : {1, 5, 10})
        EXPECT_EQ((*uiQuit::pick(list, draw))["adlink"].asString(), "https://b") << draw;
    // Without a list there is no entry to give, and the result is empty.
    EXPECT_FALSE(uiQuit::pick(Json(), 0));
}

TEST_F(SystemPopupsTest, TheExitBoxFitsTheAdItHolds) {
    const Vec2 screen{720, 1280};
    EXPECT_EQ(uiQuit::boxSize(screen, {300, 250}, true), (Vec2{640, 960})) << "no ads: the fixed box";
    EXPECT_EQ(uiQuit::boxSize(screen, {}, false), (Vec2{480, 850})) << "no rectangle: the least box";
    // The box adds 115 to the width and 522 to the height of the ad: 400 by 500 gives 515 by 1022.
    // In the next case 815 by 1422 is cut to the screen's 720 by 1280.
    EXPECT_EQ(uiQuit::boxSize(screen, {400, 500}, false), (Vec2{515, 1022}));
    EXPECT_EQ(uiQuit::boxSize(screen, {700, 900}, false), (Vec2{720, 1280})) << "never beyond the screen";
}

TEST_F(SystemPopupsTest, WithoutAPromotionTheBannerOpensTheFallbackAndTheBackKeyCloses) {
    uiQuit& quit = find<uiQuit>("uiQuit");
    main->onAction("quit");
    frames(2);
    ASSERT_TRUE(quit.isVisible());
    EXPECT_FALSE(quit.InAd);
    quit.OnClickBanner();
    quit.OnClickMore();
    EXPECT_EQ(platform,
              (std::vector<std::string>{"open https://store.example/other", "open https://store.example/maker"}));
    EXPECT_TRUE(main->IsBackground());
    // Neither click closed the box, so it is still there for the back key to close.
    back();
    EXPECT_FALSE(quit.isVisible());
}

TEST_F(SystemPopupsTest, APromotionLinkThatIsNoWebAddressIsNotOpened) {
    uiQuit& quit = find<uiQuit>("uiQuit");
    quit.open();
    // The promotion is set after the opening, so that the click meets exactly this one. The
    // refused link does not lead to the fallback page either: the list stays empty.
    quit.InAd = *Json::parse(R"({"adrate":1,"adlink":"file:///etc/passwd","adimgurl":"ftp://x"})");
    quit.OnClickBanner();
    EXPECT_TRUE(platform.empty());
}

TEST_F(SystemPopupsTest, TheSettingsVersionLineStartsWithItsWordAndTheEffectsSwitchClicksOnlyWhenTurningOff) {
    uiOption& option = find<uiOption>("uiOption");
    // The switch is set before the popup opens, so that its image starts from a known state.
    GameSnd::SetSound(1);
    main->onAction("option");
    EXPECT_TRUE(option.CopyrightText->text.starts_with("Ver ")) << "the version line starts with its word";
    EXPECT_FALSE(option.SoundOffImage->activeSelf());
    // Sounds made by the opening are dropped, so a click found below comes from the switch.
    sounds.clear();
    option.OnClickSound();
    EXPECT_TRUE(option.SoundOffImage->activeSelf());
    EXPECT_TRUE(played("click")) << "heard before the switch goes off";
    sounds.clear();
    option.OnClickSound();
    EXPECT_FALSE(option.SoundOffImage->activeSelf());
    EXPECT_FALSE(played("click"));

    GameSnd::SetMusic(1);
    option.OnClickMusic();
    EXPECT_FALSE(GameSnd::IsMusic());
    EXPECT_TRUE(option.MusicOffImage->activeSelf());
    option.OnClickMusic();
    EXPECT_TRUE(GameSnd::IsMusic());
    EXPECT_FALSE(option.MusicOffImage->activeSelf());
    back();
    EXPECT_FALSE(option.isVisible());
}

TEST_F(SystemPopupsTest, FewStarsLeadToTheFormAndManyToTheStorePage) {
    uiReview2& review = find<uiReview2>("uiReview2");
    uiReview2Send& form = *review.Review2SendUI;
    review.Open();
    EXPECT_TRUE(review.DisableButton->activeSelf()) << "no star chosen yet";
    // The border lies between three and four stars: three lead to the form here, four to the store
    // page below.
    review.OnClickStar(3);
    EXPECT_FALSE(review.DisableButton->activeSelf());
    // Index 3 is the fourth child, the first one beyond the three chosen, and it stays black.
    EXPECT_EQ(review.StarGroup->children()[3]->get<Image>()->color, Color::black());
    review.OnClickReview();
    EXPECT_FALSE(review.isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(platform.empty());
    form.Close();

    review.Open();
    EXPECT_EQ(review.stars(), 0) << "every opening starts with no star";
    review.OnClickStar(4);
    review.OnClickReview();
    EXPECT_FALSE(form.isVisible());
    // The list holds one line for the whole test, so the first pass through the form opened no
    // page.
    EXPECT_EQ(platform, (std::vector<std::string>{"open https://store.example/tarrowick"}));
}

TEST_F(SystemPopupsTest, TheFormSendsItsTextClosesAfterTheThanksAndShowsItsInputAgain) {
    uiReview2Send& form = *find<uiReview2>("uiReview2").Review2SendUI;
    form.Open(2);
    EXPECT_TRUE(form.DisableImage->activeSelf()) << "nothing typed yet";
    // Setting the text is enough to lift the block; no other call is needed before sending.
    form.ReviewText->setText("Stage 9 is too hard");
    EXPECT_FALSE(form.DisableImage->activeSelf());
    form.OnClickSendReview();
    EXPECT_FALSE(form.SendPopup->activeSelf());
    EXPECT_TRUE(form.SendOkText->object().activeSelf());
    frames(60, 1.0f / 60);
    EXPECT_TRUE(form.isVisible()) << "the thanks grows for two seconds";
    // Sixty and eighty frames make 140, about 2.3 seconds, which is just past the two seconds of
    // the thanks.
    frames(80, 1.0f / 60);
    EXPECT_FALSE(form.isVisible());

    form.Open(2);
    EXPECT_TRUE(form.SendPopup->activeSelf()) << "the input comes back at the next opening";
    EXPECT_FALSE(form.SendOkText->object().activeSelf());
    // The typed text survives the closing, which is why the form can be sent at once this time.
    EXPECT_EQ(form.ReviewText->text(), "Stage 9 is too hard");
    EXPECT_FALSE(form.DisableImage->activeSelf());
}

TEST_F(SystemPopupsTest, ASuccessfulShareClosesThePopupAndAFailedOneKeepsIt) {
    uiShare& share = find<uiShare>("uiShare");
    main->onAction("share");
    journal->shares = false;
    share.OnClickShare();
    EXPECT_TRUE(share.isVisible());
    journal->shares = true;
    share.OnClickShare();
    EXPECT_FALSE(share.isVisible());
    // The failed share is the first line and the successful one the second, so the text is checked
    // at index 1.
    ASSERT_EQ(platform.size(), 2u);
    EXPECT_TRUE(platform[1].ends_with("| https://store.example/tarrowick?showAllReviews=true")) << platform[1];
}

} // namespace
} // namespace tw::testing
