#pragma once

namespace tw {

class Main;
class Object;

/// Builds the lobby under `screens`, the theme selection and its stage lists under `popups`, and hands them to the
/// controller and the home screen.
void buildLobbyScreens(Object& screens, Object& popups, Main& main);

} // namespace tw
