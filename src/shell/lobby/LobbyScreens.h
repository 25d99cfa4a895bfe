#pragma once

namespace tw {

class Main;
class Object;

/// Builds the lobby under `screens`; the theme selection with its stage lists and the system popups and the mini-game
/// list under `popups`; the developer panel on the home screen; and hands them to the controller and the home screen.
void buildLobbyScreens(Object& screens, Object& popups, Main& main);

} // namespace tw
