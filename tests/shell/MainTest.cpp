/*
 * Drives the game's main controller through pauses, ad requests, likes, stage-log codes, actions
 * and reminders. The shell fixture supplies the ads, which a test loads through their ready list
 * and closes by sending a Hidden event, and a journal of the calls that leave the game. Progress
 * and flags are written straight into Player::DB, where the controller reads them. Time moves
 * through the clock and run(), so waits of many seconds take no real time.
 */
#include "ShellFixture.h"

#include "engine/net/WebClient.h"
#include "engine/support/LoopbackServer.h"

#include <mutex>

#include "engine/ui/Canvas.h"
#include "framework/vqBase64.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "shell/popups/Popups.h"
#include "shell/popups/uiLoading.h"
#include "stage/ui/uiPause.h"

namespace tw::testing {
namespace {

class MainTest : public ShellTest {
protected:
    MainTest() { startGame(); }

    void progress(int cleared) { Player::DB->SetInt("Theme_default", cleared); }
    /// A paced stage-start request, with an interstitial ready or not.
    bool pacedRequest(bool adReady) {
        // Clearing first keeps an ad left over from an earlier request from counting as ready.
        ads->ready.clear();
        if (adReady)
            ads->ready.push_back(AdKind::Interstitial);
        const bool shown = main->ShowInterstitial(false, false);
        // Reports the ad as closed, and the half second that follows lets the controller deal with
        // it before the next request.
        if (shown)
            ads->send(AdKind::Interstitial, AdEventType::Hidden, "full-unit");
        run(0.5);
        return shown;
    }
};

/// The controller with its popups and the pause screen, as the main scene has them.
class ReturnTest : public MainTest {
protected:
    ReturnTest() {
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        buildPopups(canvas, *main);
        main->i_uiPause = &uiPause::build(canvas);
        frame();
    }
    /// Away for that long, then back; answers whether an interstitial came up within the return overlay's second.
    bool returnAfter(double awaySeconds) {
        const int before = ads->shown;
        world->applicationPause(true);
        // The clock moves without frames, as for a suspended game, so the controller must measure
        // the absence by the clock.
        clock->advance(awaySeconds);
        world->applicationPause(false);
        // Half a second falls inside the overlay's second; the full second run afterwards takes
        // the overlay away before the next absence.
        run(0.5);
        const bool shown = ads->shown > before;
        if (shown)
            ads->send(AdKind::Interstitial, AdEventType::Hidden, "full-unit");
        run(1);
        return shown;
    }
};

TEST_F(ReturnTest, TheOverlayShowsForASecondAndAnOpenPauseScreenKeepsTheStageStopped) {
    main->i_uiPause->open();
    ASSERT_EQ(Time::scale(), 0);
    world->applicationPause(true);
    clock->advance(2);
    world->applicationPause(false);
    run(0.5);
    EXPECT_TRUE(main->Loading3UI->isVisible());
    EXPECT_EQ(Time::scale(), 0) << "the stage must not run on behind the pause screen";
    // With the 0.5 s already run this makes 1.2 s, past the overlay's one second.
    run(0.7);
    EXPECT_FALSE(main->Loading3UI->isVisible());
    EXPECT_FALSE(main->pauseCheckDue());
    EXPECT_TRUE(main->i_uiPause->isVisible());
    EXPECT_EQ(Time::scale(), 0);

    // With the loading overlay up nothing comes over it, and no pause check is due.
    main->StartLoading(1);
    world->applicationPause(true);
    world->applicationPause(false);
    EXPECT_FALSE(main->Loading3UI->isVisible());
    EXPECT_FALSE(main->pauseCheckDue());
}

TEST_F(ReturnTest, AReturnAdNeedsALongAbsenceAndAGapSinceTheLastAttempt) {
    // 16 cleared stages are just above the threshold of 15, so progress does not hold the ads back
    // here.
    progress(16);
    ads->ready = {AdKind::Interstitial};
    EXPECT_FALSE(returnAfter(4.5)) << "a few seconds away are not long enough";
    EXPECT_TRUE(returnAfter(6));
    ads->ready = {AdKind::Interstitial};
    EXPECT_FALSE(returnAfter(40)) << "the ad itself took the player out of the game";
    // An attempt that finds no ad holds the next one back for 30 s.
    ads->ready.clear();
    EXPECT_FALSE(returnAfter(40));
    ads->ready = {AdKind::Interstitial};
    // About 11.5 s have passed since the failed attempt, the 1.5 s of frames in returnAfter()
    // included, which is still within the 30 s.
    EXPECT_FALSE(returnAfter(10));
    EXPECT_TRUE(returnAfter(31));
    EXPECT_FALSE(returnAfter(60));
    ads->ready = {AdKind::Interstitial};
    // This excuses the next return only: the first 60 s away bring no ad, the second do.
    main->OnClickBackground();
    EXPECT_FALSE(returnAfter(60)) << "the game sent the player out itself";
    EXPECT_TRUE(returnAfter(60));
}

TEST_F(MainTest, ALikeIsKeptAndToldToTheStageServiceWhateverItAnswers) {
    test::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> asked;
    server.server.Get("/stage", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        asked.push_back(request.target);
        response.status = 500;
    });
    // One request a connection, so that the server need not wait for the client to hang up.
    server.server.set_keep_alive_max_count(1);
    server.start();
    WebClient::setOffline(false);
    // The address already has a query, so the controller's own parameters must be joined on with
    // "&".
    main->mStageUrl = server.url("/stage?app=tw");
    main->SetLike(12, true);
    main->SetLike(12, false);
    WebClient& web = world->system<WebClient>();
    // Requests are answered on other threads, so frames run until none is pending, for at most 200
    // waits of 0.05 s.
    for (int i = 0; i < 200 && web.hasPending(); ++i) {
        web.waitForProgress(0.05);
        frame();
    }
    // Stopping the server first means no handler can still be writing to the list, which is read
    // below without the lock.
    server.stop();
    // The requests may arrive in either order; sorted, "-1" comes before "1", as "-" is the lower
    // character.
    std::ranges::sort(asked);
    EXPECT_EQ(asked, (std::vector<std::string>{"/stage?app=tw&mapver=20210702.01&:=LIKE&sidx=12&like=-1",
                                               "/stage?app=tw&mapver=20210702.01&:=LIKE&sidx=12&like=1"}));
    // The last call decides what is kept, although the server answered both with 500.
    EXPECT_FALSE(player->IsLike(12));
    EXPECT_EQ(journal.starting("attribution Like").size(), 1U) << "only a like is reported, not its undoing";
}

TEST_F(MainTest, StageLogCodesCountForTheNextDefaultStageWhateverThemeIsPlayed) {
    vqStageLogMng& stageLog = Object::create("vqStageLogMng").add<vqStageLogMng>();
    stageLog.SetEnable(true);
    stageLog.SetCategory("thema_02");
    // Four stages cleared in the default theme make 5 the next one, so the codes land on
    // "default~5" although the category is set to another theme.
    progress(4);
    main->StageLog("lb48", 1);
    main->StageLog("im3", 2);
    // A costume bought counts its place in the costume table, which the first costume, worn from the start, is not in.
    player->BuySkinItem("suit_pirate", false);
    EXPECT_EQ(stageLog.stageLog().ToText(), "default~5=lb48;im3:2;im1;\n");

    // The code would raise lb48 to 2 if it were counted, so the unchanged text shows that it is
    // dropped.
    main->mSceneTestMode = true;
    main->StageLog("lb48", 1);
    EXPECT_EQ(stageLog.stageLog().ToText(), "default~5=lb48;im3:2;im1;\n") << "test mode sends no codes";
}

TEST_F(MainTest, InterstitialsWaitForProgressAboveTheThresholdAndThenEveryThirdRequest) {
    progress(15);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pacedRequest(true)) << "15 cleared stages are not enough";
    // Requests below the threshold do not use up the counter, which still stands at 2 after three
    // of them.
    EXPECT_EQ(main->interstitialCounter(), 2);

    progress(16);
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i)
        shown.push_back(pacedRequest(true));
    // The counter falls with each request and an ad may show once it reaches 0: 2 to 1 no, 1 to 0
    // yes and back to 3, then 2, 1 and 0, where the second ad shows.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(ads->shown, 2);

    // Without an ad every request tries again, and the counter keeps falling until one shows.
    EXPECT_FALSE(pacedRequest(false));
    EXPECT_FALSE(pacedRequest(false));
    EXPECT_FALSE(pacedRequest(false));
    EXPECT_FALSE(pacedRequest(false));
    // Four requests without an ad take the counter from 3 to 2, 1, 0 and -1; it goes back to 3
    // only when an ad is shown.
    EXPECT_EQ(main->interstitialCounter(), -1);
    EXPECT_TRUE(pacedRequest(true));
    EXPECT_EQ(main->interstitialCounter(), 3);

    // A forced request ignores the counter, but not the no-ads flag.
    ads->ready = {AdKind::Interstitial};
    // The counter was just set back to 3, so a paced request would be refused here.
    EXPECT_TRUE(main->ShowInterstitial(true, false));
    ads->send(AdKind::Interstitial, AdEventType::Hidden, "full-unit");
    run(0.5);
    Player::DB->SetInt("NoAds", 1);
    ads->ready = {AdKind::Interstitial};
    EXPECT_FALSE(main->ShowInterstitial(true, false));
}

TEST_F(MainTest, ActionsAreMatchedExactlyAndUnknownOnesDoNothing) {
    std::vector<std::string> opened;
    for (const char* name : {"goldshop", "NoAds", "help"})
        main->Actions[name] = [&opened, name] { opened.emplace_back(name); };
    // "GoldShop" and "Help" differ from registered names in case alone and must not match; the
    // empty and the unknown name must pass without effect.
    for (const char* name : {"goldshop", "GoldShop", "Help", "", "NoAds", "nothing"})
        main->onAction(name);
    EXPECT_EQ(opened, (std::vector<std::string>{"goldshop", "NoAds"}));
}

TEST_F(MainTest, GoingToTheBackgroundSavesAndRemindsOnceAChange) {
    // Leaves an unsaved change behind, so that the checks below can tell whether going away wrote
    // it out.
    Player::DB->SetInt("Gold", 77);
    journal.lines.clear();
    world->applicationFocus(false);
    // Losing focus and being paused both report the same departure, so the second must not cancel
    // the reminders again; the way back adds one more "cancel" for its two events.
    world->applicationPause(true);
    EXPECT_TRUE(main->inBackgroundMode());
    // Two steps are checked: the database has handed over its changes, and the preferences have
    // been saved.
    EXPECT_FALSE(Player::DB->changed());
    EXPECT_FALSE(Preferences::hasUnsavedChanges());
    EXPECT_EQ(journal.starting("cancel").size(), 1U);

    world->applicationPause(false);
    world->applicationFocus(true);
    EXPECT_FALSE(main->inBackgroundMode());
    EXPECT_EQ(journal.starting("cancel").size(), 2U);
    EXPECT_TRUE(journal.starting("remind").empty()) << "reminders exist only while the game is away";
}

TEST_F(MainTest, RemindersRunThroughTheBodiesFromTheLastOneDayEach) {
    vqLangMng& texts = Object::create("vqLangMng").add<vqLangMng>();
    frame();
    // Without the texts every body would be the same empty default and the order below would prove
    // nothing, so the test is skipped.
    if (texts.GetText("LPUSH_BODY6", "").size() < 2)
        GTEST_SKIP() << "the built texts are not found from here";
    vqQuenmarshMng& config = Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
    auto remindersFor = [&](int days) {
        // The reply is encoded as the service sends it, so the number of days goes through the
        // component's own reading of it. The doubled braces are fmt's way to write single ones.
        ASSERT_TRUE(config.ApplyReply(
            vqBase64::EncodeCrypt(fmt::format(R"({{"result": 1, "ver": 2, "localpush_day": {}}})", days))));
        journal.lines.clear();
        main->SetLocalPush();
    };
    std::vector<std::string> bodies;
    // The keys count from 1 and the list from 0, so bodies[5] holds LPUSH_BODY6.
    for (int n = 1; n <= 6; ++n)
        bodies.push_back("remind " + texts.GetText(fmt::format("LPUSH_BODY{}", n), ""));

    remindersFor(0);
    EXPECT_TRUE(journal.starting("remind").empty());
    // Ten days outrun the six bodies: 6 down to 1 fill the first six days, then the round starts
    // again with 6, 5, 4 and 3.
    remindersFor(10);
    EXPECT_EQ(journal.starting("remind"),
              (std::vector<std::string>{bodies[5], bodies[4], bodies[3], bodies[2], bodies[1], bodies[0], bodies[5],
                                        bodies[4], bodies[3], bodies[2]}));
}

} // namespace
} // namespace tw::testing
