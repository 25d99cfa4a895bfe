/*
 * Works the test panel: its resets, the download of the stage list and the way out of test mode.
 * The fixture builds the home screens and the popups on one canvas and hangs the panel on the home
 * screen. The panel's effects are read from what it shares with the game, which is Preferences,
 * the open profile, the data folder and Main's StartUI. Questions it raises are answered by a tap
 * on Main's confirmation popup.
 */
#include "../popups/ScreenFixture.h"

#include "engine/net/WebClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "engine/support/LoopbackServer.h"
#include "engine/support/TempFolder.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/home/HomeScreens.h"
#include "shell/home/uiStart.h"
#include "shell/popups/Popups.h"
#include "shell/popups/uiConfirm.h"
#include "shell/testpanel/uiTestMode.h"

namespace tw::testing {
namespace {

class TestPanelTest : public ScreenTest {
protected:
    TestPanelTest() {
        Preferences::setInt("Opening", 1);
        Object::create("vqLangMng").add<vqLangMng>();
        main = &Object::create("Main").add<Main>();
        main->i_Player = player;
        // The home screen under the popups, as on their two canvases in the game.
        buildHomeScreens(canvas(), canvas(), *main);
        buildPopups(canvas(), *main);
        // StartUI is dereferenced here, so the panel can be built only after the home screens.
        panel = &uiTestMode::build(main->StartUI->object(), *main->StartUI);
        frames(20);
    }
    // Gives the popup half a second to come up before tapping, since the tap goes to a place on
    // the screen and not to the button itself. A confirmation must already have been asked for.
    void answer(std::string_view button) {
        frames(30);
        tap(child(main->mConfirmUI->object(), button));
    }

    Main* main = nullptr;
    uiTestMode* panel = nullptr;
};

TEST_F(TestPanelTest, TheDataResetKeepsTheLikesAndEmptiesTheOpenProfileToo) {
    player->SetLike(7, true);
    Preferences::setInt("Opening", 1);
    Player::DB->SetInt("Theme_default", 12);
    panel->OnClickDataInit();
    EXPECT_TRUE(Preferences::hasKey("NormalLike"));
    EXPECT_FALSE(Preferences::hasKey("Opening"));
    EXPECT_EQ(Player::DB->GetInt("Theme_default", 0), 0);
    // The database in memory is written out once more, because a reset of the stored data alone
    // would be undone by the next save.
    vqDBMng::Save();
    EXPECT_EQ(Player::DB->GetInt("Theme_default", 0), 0) << "the profile must not write the old progress back";
    // The likes in Preferences and those the player holds in memory must still agree.
    EXPECT_EQ(Preferences::getString("NormalLike"), player->likes());
}

TEST_F(TestPanelTest, AConfirmationChangesSomethingOnlyWhenAnsweredYes) {
    player->SetLike(7, true);
    panel->OnClickLikeInit();
    // No comes first, while the like is still set; the same question is then asked again and
    // answered with yes.
    answer("BtnNo");
    EXPECT_TRUE(player->IsLike(7));
    panel->OnClickLikeInit();
    answer("BtnYes");
    EXPECT_FALSE(player->IsLike(7));
}

TEST_F(TestPanelTest, TheStageListLosesEveryMarkerOfTheListAction) {
    // The marker stands both before and after the list here, and both are removed.
    EXPECT_EQ(uiTestMode::stageListOf(":=LV_LIST`json={\"default\":[]}:=LV_LIST`json="), "{\"default\":[]}");
    EXPECT_EQ(uiTestMode::stageListUrl(""), "") << "no host, no request";
    EXPECT_TRUE(uiTestMode::stageListUrl("https://host/").starts_with("https://host/quenmarsh/"));
}

TEST_F(TestPanelTest, TheStageListDownloadWritesTheListAndAFailedOneKeepsTheFileThereIs) {
    test::TempFolder data;
    std::string error;
    ASSERT_TRUE(DataFolder::open(data.path(), &error)) << error;
    test::LoopbackServer server;
    int status = 200;
    server.server.Get("/quenmarsh/admin/__morrowtide/games/mw_tarrowick2/stage/server.php",
                      [&status](const httplib::Request& request, httplib::Response& response) {
                          response.status = status;
                          // The reply repeats the map parameter in front of the marker. The file
                          // "default{"n":1}" therefore shows that the request asked for "default"
                          // and that a marker in the middle is cut out too.
                          response.set_content(request.get_param_value("map") + ":=LV_LIST`json={\"n\":1}",
                                               "text/plain");
                      });
    server.start();
    WebClient::setOffline(false);
    // Kept so that the settings can be put back at the end, since the fixture does not restore
    // them.
    const Json before = Settings::document();
    Json settings = Json::object();
    settings["links"]["stageHost"] = server.url("");
    Settings::set(settings);
    // Starts a download and runs a frame after each wait until no request is pending. The bound of
    // 500 rounds makes a server that never answers fail the test instead of hanging it. A missing
    // file reads as an empty text.
    const auto download = [&] {
        panel->OnClickStageList();
        WebClient& web = world->system<WebClient>();
        for (int i = 0; i < 500 && web.hasPending(); ++i) {
            web.waitForProgress(0.05);
            frames(1);
        }
        frames(1);
        return files::read(data.path() / "Resources" / "Stages" / "stage_list.json").value_or("");
    };
    EXPECT_EQ(download(), "default{\"n\":1}");
    status = 500;
    EXPECT_EQ(download(), "default{\"n\":1}") << "a failed download must leave the old list alone";
    Settings::set(before);
    // The web client's open connection first, or the server waits for it to time out.
    world.reset();
    server.stop();
    // The folder is closed before the temporary directory, a local of this test, is removed.
    DataFolder::close();
}

TEST_F(TestPanelTest, ClosingThePanelEndsTheTestModeAndTheSwitchesFollowIt) {
    main->StartUI->OnClickTestMode();
    for (int i = 0; i < 10; ++i)
        main->StartUI->OnClickTestMode();
    // Eleven clicks have been made by now. The checks below mean nothing outside test mode, so the
    // test stops here if it is off.
    ASSERT_TRUE(main->StartUI->IsTestMode());
    // In test mode a plain switch keeps its parent and an inverse one hides it.
    Object& plain = Object::create("Plain");
    Object::create("TestMode", &plain).add<TestMode>();
    Object& inverse = Object::create("Inverse");
    Object::create("TestMode", &inverse).add<TestMode>().IsInverse = true;
    frames(2);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_FALSE(inverse.activeSelf());

    panel->OnClickTestModeOff();
    EXPECT_FALSE(main->StartUI->IsTestMode());
    Object& later = Object::create("Later");
    Object::create("TestMode", &later).add<TestMode>();
    Object& laterInverse = Object::create("LaterInverse");
    // The switch itself is kept at hand because, outside test mode, an inverse one leaves its
    // parent showing and hides only its own object.
    Object& inverseSwitch = Object::create("TestMode", &laterInverse);
    inverseSwitch.add<TestMode>().IsInverse = true;
    frames(2);
    EXPECT_FALSE(later.activeSelf());
    EXPECT_TRUE(laterInverse.activeSelf());
    EXPECT_FALSE(inverseSwitch.activeSelf());
}

} // namespace
} // namespace tw::testing
