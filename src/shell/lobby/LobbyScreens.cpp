#include "shell/lobby/LobbyScreens.h"

#include "shell/Main.h"
#include "shell/home/uiStart.h"
#include "shell/lobby/uiLobby.h"
#include "shell/lobby/uiThemeMode.h"

namespace tw {

void buildLobbyScreens(Object& screens, Object& popups, Main& main) {
    uiLobby& lobby = uiLobby::build(screens, main);
    uiThemeMode::build(popups, main);
    if (main.StartUI)
        main.StartUI->IsHardStage = [&lobby](int stage) { return lobby.IsHardStage(stage); };
}

} // namespace tw
