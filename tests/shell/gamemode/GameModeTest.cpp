#include "../popups/ScreenFixture.h"

#include "engine/storage/Preferences.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/gamemode/MiniGameMng.h"
#include "shell/gamemode/uiGameMode.h"
#include "shell/home/HomeScreens.h"
#include "shell/home/uiStart.h"

namespace tw::testing {
namespace {

class GameModeTest : public ScreenTest {
protected:
    GameModeTest() {
        MiniGameMng::inst = nullptr;
        Preferences::setInt("Opening", 1);
        Object::create("vqLangMng").add<vqLangMng>();
        main = &Object::create("Main").add<Main>();
        main->i_Player = player;
        buildHomeScreens(canvas(), canvas(), *main);
        list = &uiGameMode::build(canvas(), *main);
        frames(2);
    }

    GameTheme& lines() const { return *child(*list->mThemeGroup, "mgWickerlace").get<GameTheme>(); }

    Main* main = nullptr;
    uiGameMode* list = nullptr;
};

TEST_F(GameModeTest, TheTilesShowTheReportedLevelsAndStarsAndTheirTotal) {
    list->Open();
    EXPECT_EQ(list->TotalStarText->text, "0");
    EXPECT_EQ(lines().LvText->text, "Lv.0");

    Preferences::setInt("mgWickerlace_stars_earned", 5);
    Preferences::setInt("mgWickerlace_last_completed", 9);
    Preferences::setInt("mgBrambleslide_stars_earned", 7);
    list->RefreshGameList();
    EXPECT_EQ(list->TotalStarText->text, "12");
    EXPECT_EQ(lines().LvText->text, "Lv.9");
    back();
    EXPECT_FALSE(list->isVisible());
}

TEST_F(GameModeTest, ABackKeyPressedInAMiniGameNeverReachesTheListBeneathIt) {
    list->Open();
    main->StartUI->MiniGameStart();
    back();
    frames(2);
    main->MiniGameQuit();
    frames(2);
    EXPECT_TRUE(list->isVisible());
    back();
    EXPECT_FALSE(list->isVisible()) << "a press after the return is the list's";
}

TEST_F(GameModeTest, TheMainScenesBridgeRunsMiniGamesInsideAndFollowsTheTestMode) {
    ASSERT_TRUE(MiniGameMng::inst);
    EXPECT_FALSE(MiniGameMng::inst->IsDirectPlay());
    // A bridge that wakes later replaces the current one but does not change the decision.
    Object::create("Later").add<MiniGameMng>();
    EXPECT_FALSE(MiniGameMng::inst->IsDirectPlay());
    EXPECT_FALSE(MiniGameMng::inst->IsTestMode());
    main->mSceneTestMode = true;
    EXPECT_TRUE(MiniGameMng::inst->IsTestMode());
}

} // namespace
} // namespace tw::testing
