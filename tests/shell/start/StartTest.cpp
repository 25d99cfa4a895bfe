/*
 * Drives the screens that come before the main scene: the choice of route, the preload, the
 * opening, the consent scenes and the download of the terms. The scenes that may follow are
 * registered as markers that add their name to a list, and a test runs enough frames and then
 * reads the route from that list. Static state in cStart, as well as Preferences and Settings,
 * outlives a world, so a test with several rounds either clears it between them or relies on it.
 */
#include "../popups/ScreenFixture.h"

#include "engine/host/Application.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "shell/start/OpeningHelperScript.h"
#include "shell/start/StartScenes.h"
#include "shell/start/cStart.h"
#include "shell/start/uiGDPR.h"
#include "shell/start/vqScenePreLoad.h"
#include "shell/start/vqTermsPolicyDownload.h"

namespace tw::testing {
namespace {

/// The first scene on its own: every scene it may go to is a marker that only says it was built.
class StartTest : public ScreenTest {
protected:
    StartTest() {
        // The static state would otherwise carry over from an earlier test and change what the
        // first start waits for.
        cStart::reset();
        // The markers hold this fixture, so they may be built only while it lives. The captured
        // names are literals and stay valid.
        for (const char* name : {"Start", "GDPR", "Agreement", "Opening", "Tarrowick"})
            World::addScene(name, [this, name] { built.emplace_back(name); });
        // The cases below reach the Agreement scene only in Korean, so English keeps it out of the
        // other tests.
        Application::setLocale(*Locale::named("English"));
    }
    ~StartTest() override {
        cStart::reset();
        Application::setLocale(*Locale::named("English"));
    }

    /// The director of the first scene, over its splash.
    cStart& firstScene() {
        // The director belongs to the current world. A reference from here is dead after fresh,
        // and each new world needs its own call.
        Object& director = Object::create("cStart");
        director.add<vqScenePreLoad>();
        cStart& start = director.add<cStart>();
        start.BackgroundImage = &RectTransform::create("Splash", nullptr).object().add<Image>();
        return start;
    }
    /// A new world, as a scene change leaves it, with nothing of the fixture's in it.
    void fresh() {
        // The old world is destroyed before the new one is made, so the two never exist together.
        // From here on player and canvas() point at destroyed objects, and tap has no camera until
        // a scene brings one.
        world.reset();
        world = std::make_unique<World>();
    }
    /// The scene the game went to, once it has gone there.
    std::string wentTo() const { return built.empty() ? "" : built.back(); }

    // Duplicates are kept, so comparing the whole list or its size also proves that no second
    // choice was made.
    std::vector<std::string> built;
};

TEST_F(StartTest, TheFirstSceneChoosesTheFirstRouteThatApplies) {
    // Zero means not yet agreed or not yet seen. The first row stops at the agreement, the second
    // has agreed but not seen the opening, the third shows that English skips the agreement
    // although it is 0, and the fourth has nothing left before the main scene.
    const struct {
        const char* language;
        int agreement;
        int opening;
        const char* route;
    } cases[] = {
        {"Korean", 0, 1, "Agreement"},
        {"Korean", 1, 0, "Opening"},
        {"English", 0, 0, "Opening"},
        {"English", 0, 1, "Tarrowick"},
    };
    for (const auto& one : cases) {
        fresh();
        cStart::reset();
        built.clear();
        // This also removes what the previous round stored, so it has to come before the two
        // values of this round are set.
        Preferences::deleteAll();
        Application::setLocale(*Locale::named(one.language));
        Preferences::setInt("Agreement", one.agreement);
        Preferences::setInt("Opening", one.opening);
        // The shipped configuration has the opening switched on.
        Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
        firstScene();
        // Twelve seconds at sixty frames a second, which is longer than the main scene may wait
        // for an ad.
        frames(60 * 12);
        EXPECT_EQ(built, std::vector<std::string>{one.route}) << one.language << " " << one.agreement << one.opening;
    }
}

TEST_F(StartTest, TheMainSceneWaitsForTheAppOpenAdAtMostTenSeconds) {
    Preferences::setInt("Opening", 1);
    firstScene();
    // Nine seconds are still inside the wait and the eleven reached below are past it, so the
    // limit lies between the two.
    frames(60 * 9);
    EXPECT_TRUE(built.empty()) << "no ads object answers: the scene waits";
    frames(60 * 2);
    EXPECT_EQ(wentTo(), "Tarrowick");
    EXPECT_EQ(built.size(), 1u);
}

TEST_F(StartTest, TheChoiceIsMadeOnceAfterBothTheStartAndTheConsentAnswer) {
    Json settings = Json::object();
    settings["service"]["eeaCheck"] = true;
    Settings::set(settings);
    Preferences::setInt("Opening", 1);

    // The question goes outside and its answer comes in a later frame: still one choice.
    Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
    firstScene();
    frames(60 * 12);
    EXPECT_EQ(built, std::vector<std::string>{"Tarrowick"});

    // A player known to be in the EEA and not yet agreed is answered at once, and sees the consent scene.
    fresh();
    cStart::reset();
    built.clear();
    // Preferences survive a new world, so Opening is still 1 from above. The consent scene
    // therefore wins over a main scene that would otherwise be next.
    Preferences::setInt("EEAUser", static_cast<int>(EEAUserState::Yes));
    Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
    firstScene();
    // One second is enough, because this route does not wait for the ad.
    frames(60);
    EXPECT_EQ(built, std::vector<std::string>{"GDPR"});
    // The fixture does not restore Settings, so the test has to empty them for the next one.
    Settings::set(Json::object());
}

TEST_F(StartTest, BackFromAConsentSceneTheChoiceIsMadeAtOnceWithoutTheSplash) {
    firstScene();
    frames(60 * 11);
    ASSERT_EQ(built.size(), 1u);
    // There is no cStart::reset here: the static count left by the first start is the very state
    // under test.
    fresh();
    built.clear();
    cStart& again = firstScene();
    frames(2);
    EXPECT_FALSE(again.BackgroundImage->object().activeSelf());
    EXPECT_LT(cStart::m_nRefStartCnt, 0) << "nothing is awaited again";
    // This runs past the ad limit once more, to show that no late timer adds a second scene. The
    // list was cleared, so the one entry belongs to the second start.
    frames(60 * 11);
    EXPECT_EQ(built.size(), 1u);
}

TEST_F(StartTest, APreloadLetsTheSceneInOnlyAtItsSecondRelease) {
    Object& owner = Object::create("Owner");
    vqScenePreLoad& preload = owner.add<vqScenePreLoad>();
    // Two releases are needed. The load gives the first by itself and leaves 1; Show gives the
    // second, and only then is the scene built.
    preload.Load("Tarrowick");
    frames(60);
    EXPECT_EQ(preload.releasesLeft(), 1) << "the load released once it was nearly done";
    EXPECT_TRUE(built.empty());
    preload.Show();
    frames(2);
    EXPECT_EQ(built, std::vector<std::string>{"Tarrowick"});
}

TEST_F(StartTest, TheOpeningEndsOnceHoweverManyWaysItIsEnded) {
    Object& director = Object::create("OpeningHelperScript");
    ScenePreLoad& preload = director.add<ScenePreLoad>();
    OpeningHelperScript& opening = director.add<OpeningHelperScript>();
    frames(2);
    // Three ways of ending follow each other with no long wait between them. If each released, the
    // count would run out and the scene would come in before its load was done.
    opening.OnClickOpeningEnd();
    opening.OnEvent("OpeningEnd");
    back();
    EXPECT_TRUE(opening.ended());
    EXPECT_EQ(preload.releasesLeft(), 1) << "one release from the owner, whatever ended it";
    // Here the order is turned round: the owner has released first, and the load gives the second
    // release during these frames.
    frames(60);
    EXPECT_EQ(built, std::vector<std::string>{"Tarrowick"});
    EXPECT_EQ(Preferences::getInt("Opening", 0), 0) << "the controller marks the opening as seen, not this";

    // The other form goes on at its stop event and marks the opening itself.
    Object& other = Object::create("OpeningHelperScript_cs");
    other.add<OpeningHelperScript_cs>().OnEvent("SpyStop");
    // This form is given no preload, and its scene is there after two frames.
    frames(2);
    EXPECT_EQ(built.size(), 2u);
    EXPECT_EQ(Preferences::getInt("Opening", 0), 1);
}

TEST_F(StartTest, TheConsentButtonsDoNothingUntilTheirTogglesAreOn) {
    Object& gdprObject = RectTransform::create("uiGDPR", nullptr).object();
    vqScenePreLoad& gdprLoad = gdprObject.add<vqScenePreLoad>();
    uiGDPR& gdpr = gdprObject.add<uiGDPR>();
    gdpr.AcceptToggle = &RectTransform::create("Accept", &gdprObject).object().add<Toggle>();
    gdpr.OkButton = &RectTransform::create("Ok", &gdprObject).object().add<Button>();
    gdpr.DisableImage = &Object::create("Disable", &gdprObject);
    // The load uses up its own release in this time, so the one left is the button's and any
    // change in the count comes from a click.
    frames(60);
    ASSERT_EQ(gdprLoad.releasesLeft(), 1);
    // The toggle is still off, so this click must neither release the scene nor store an answer.
    gdpr.OnClickOk();
    EXPECT_EQ(gdprLoad.releasesLeft(), 1);
    gdpr.AcceptToggle->setIsOn(true);
    gdpr.OnToggleAccept();
    EXPECT_TRUE(gdpr.OkButton->interactable);
    EXPECT_FALSE(gdpr.DisableImage->activeSelf());
    gdpr.OnClickOk();
    EXPECT_EQ(Preferences::getInt("EEAUser", 0), 3);
    frames(2);
    // Accepting leads back to Start, where the route is chosen anew, and not straight on to the
    // main scene.
    EXPECT_EQ(built, std::vector<std::string>{"Start"});

    fresh();
    built.clear();
    Object& agreeObject = Object::create("uiAgreement");
    vqScenePreLoad& agreeLoad = agreeObject.add<vqScenePreLoad>();
    uiAgreement& agreement = agreeObject.add<uiAgreement>();
    agreement.TermsToggle = &Object::create("Terms", &agreeObject).add<Toggle>();
    agreement.PrivacyToggle = &Object::create("Privacy", &agreeObject).add<Toggle>();
    frames(60);
    // One toggle of the two is not enough: the release stays unspent and nothing is stored until
    // both are on.
    agreement.TermsToggle->setIsOn(true);
    agreement.OnToggleOK();
    EXPECT_EQ(agreeLoad.releasesLeft(), 1);
    EXPECT_EQ(Preferences::getInt("Agreement", 0), 0);
    agreement.PrivacyToggle->setIsOn(true);
    agreement.OnToggleOK();
    EXPECT_EQ(Preferences::getInt("Agreement", 0), 1);
    EXPECT_EQ(agreeLoad.releasesLeft(), 0);
}

TEST_F(StartTest, TheConsentTextOpensThePrivacyPageFromItsThreeWordsOnly) {
    Json settings = Json::object();
    settings["links"]["makerWeb"] = "https://maker.example";
    Settings::set(settings);
    EXPECT_EQ(uiGDPR::LinkOf("privacy"), "https://maker.example/mobile/privacypolicy_gdpr_en.html");
    EXPECT_EQ(uiGDPR::LinkOf("policy"), uiGDPR::LinkOf("privacy"));
    // The word is compared whole, backtick included: without its ending it leads nowhere, as the
    // next check shows.
    EXPECT_EQ(uiGDPR::LinkOf("Varnoq`s"), uiGDPR::LinkOf("privacy"));
    EXPECT_EQ(uiGDPR::LinkOf("Varnoq"), "");
    EXPECT_EQ(uiGDPR::LinkOf("data"), "");
    settings["links"]["makerWeb"] = "";
    Settings::set(settings);
    EXPECT_EQ(uiGDPR::LinkOf("privacy"), "") << "no host, no page";
    Settings::set(Json::object());
}

} // namespace
} // namespace tw::testing

namespace tw::testing {
namespace {

TEST_F(StartTest, TheTermsAreFetchedOnlyByAnActiveDownloaderAndAFailureGivesNoText) {
    Object& owner = Object::create("vqTermsPolicyDownload");
    vqTermsPolicyDownload& download = owner.add<vqTermsPolicyDownload>();
    download.setService("https://maker.example/");
    // The service address ends in a slash and the path follows it without a second one.
    EXPECT_EQ(download.PolicyURL, "https://maker.example/quenmarsh/_morrowtide/privacy_policy.txt");

    std::vector<std::optional<std::string>> answers;
    download.setEnabled(false);
    download.DownloadTerms([&](std::optional<std::string> text) { answers.push_back(std::move(text)); });
    frames(30);
    EXPECT_TRUE(answers.empty()) << "switched off, it asks nothing and never answers";

    download.setEnabled(true);
    download.TermsURL = "not an address";
    download.DownloadTerms([&](std::optional<std::string> text) { answers.push_back(std::move(text)); });
    frames(30);
    // Exactly one answer also shows that the request made while switched off was not kept and
    // answered after the switch went on.
    ASSERT_EQ(answers.size(), 1u);
    // A failure arrives as an empty optional, which a caller can tell from a text that happens to
    // be empty.
    EXPECT_FALSE(answers.front());
}

} // namespace
} // namespace tw::testing

namespace tw::testing {
namespace {

// Records each address asked for and reports success, so nothing leaves the test. The list belongs
// to the test and is held by reference, so it must outlive the installed provider.
class OpenedPages final : public PlatformProvider {
public:
    explicit OpenedPages(std::vector<std::string>& opened) : m_opened(opened) {}
    bool openUrl(std::string_view url) override {
        m_opened.emplace_back(url);
        return true;
    }
    bool shareText(std::string_view, std::string_view) override { return false; }

private:
    std::vector<std::string>& m_opened;
};

TEST_F(StartTest, ATapOnPrivacyInTheConsentSceneOpensThePrivacyPage) {
    Json settings = Json::object();
    settings["links"]["makerWeb"] = "https://maker.example";
    Settings::set(settings);
    std::vector<std::string> opened;
    Sdk::install(std::make_unique<OpenedPages>(opened));
    Object::create("vqLangMng").add<vqLangMng>();
    buildGDPRScene();
    frames(3);
    Object* found = world->find("#GDPR_TEXT");
    ASSERT_TRUE(found);
    Text& statement = *found->get<Text>();
    // Taps the middle of the first character of the word's first occurrence, going from text to
    // screen coordinates through the camera. The assertion inside returns from the lambda only, so
    // after a missing word the test goes on without that tap.
    auto tapWord = [&](std::string_view word) {
        const int at = static_cast<int>(statement.shownText().find(word));
        ASSERT_GE(at, 0) << word;
        const Rect cell = statement.characterRect(at);
        tapScreen(RectTransform::of(statement.object())
                      .localToScreen({cell.x + cell.width / 2, cell.centre().y}, *Camera::main()));
    };
    // An ordinary word of the statement serves as the control: a tap on the text alone must open
    // nothing.
    tapWord("little");
    EXPECT_TRUE(opened.empty());
    tapWord("privacy policy");
    EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example/mobile/privacypolicy_gdpr_en.html"});
    // The provider writes into a local list, so it is removed before that list goes out of scope.
    Sdk::reset();
    Settings::set(Json::object());
}

} // namespace
} // namespace tw::testing
