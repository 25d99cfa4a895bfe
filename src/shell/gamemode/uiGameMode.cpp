/*
 * Shows how far the player has come in the mini-games and launches the chosen one. Opening the
 * list makes its tiles read their levels and stars from the preferences again, and the stars they
 * return add up to the total. Starting a game leaves the home screen first, then launches the
 * scene and last starts the loading display.
 */
#include "shell/gamemode/uiGameMode.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/gamemode/MiniGameMng.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

namespace tw {

int GameTheme::UpdateGame() {
    const int stars = Preferences::getInt(GameName + "_stars_earned", 0);
    if (LvText)
        LvText->text = "Lv." + std::to_string(Preferences::getInt(GameName + "_last_completed", 0));
    if (StarText)
        StarText->text = std::to_string(stars);
    return stars;
}

void GameTheme::OnClickStartStage() {
    GameSnd::Play("click");
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->MiniGameStart();
    if (MiniGameMng::inst)
        MiniGameMng::inst->Launch(SceneName, GameName);
    if (Main::inst)
        Main::inst->StartLoading(MiniGameMng::kLoadingAlpha);
}

void uiGameMode::onCreate() {
    if (mThemeGroup)
        for (Object* child : mThemeGroup->children())
            if (auto* tile = child->get<GameTheme>())
                tile->Set(*this);
}

void uiGameMode::Open() {
    show();
    popups::breadcrumb("uiGameMode::Open");
    RefreshGameList();
    popups::popIn(object());
}

void uiGameMode::Close() {
    // A repeated close stops here, so the home screen's check runs only when a visible list goes
    // away.
    if (!isVisible())
        return;
    popups::breadcrumb("uiGameMode::Close");
    hide();
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->CheckGameMode();
}

void uiGameMode::OnClose() {
    GameSnd::Play("click");
    Close();
}

// The sum uses what UpdateGame returns, so a tile without a StarText still counts: 12 and 30 stars
// show 42.
void uiGameMode::RefreshGameList() {
    int total = 0;
    if (mThemeGroup)
        for (Object* child : mThemeGroup->children())
            if (auto* tile = child->get<GameTheme>())
                total += tile->UpdateGame();
    if (TotalStarText)
        TotalStarText->text = std::to_string(total);
}

} // namespace tw
