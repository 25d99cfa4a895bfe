/*
 * Builds the lobby first, then the popups, and links the home screen to the lobby when Main has a
 * StartUI.
 */
#include "shell/lobby/LobbyScreens.h"

#include "shell/Main.h"
#include "shell/gamemode/uiGameMode.h"
#include "shell/home/uiStart.h"
#include "shell/lobby/uiLobby.h"
#include "shell/lobby/uiThemeMode.h"
#include "shell/system/SystemPopups.h"
#include "shell/testpanel/uiTestMode.h"

namespace tw {

void buildLobbyScreens(Object& screens, Object& popups, Main& main) {
    uiLobby& lobby = uiLobby::build(screens, main);
    uiThemeMode::build(popups, main);
    buildSystemPopups(popups, main);
    uiGameMode::build(popups, main);
    if (main.StartUI) {
        // Captures the lobby by reference, so the lobby must outlive the home screen's use of this
        // callback.
        main.StartUI->IsHardStage = [&lobby](int stage) { return lobby.IsHardStage(stage); };
        uiTestMode::build(main.StartUI->object(), *main.StartUI);
    }
}

} // namespace tw
