#pragma once

namespace tw {

class Main;
class Object;

/// Builds the home screen under `screens` and the inventory popup under `popups`, and hands both to the
/// controller.
void buildHomeScreens(Object& screens, Object& popups, Main& main);

} // namespace tw
