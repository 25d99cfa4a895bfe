#pragma once

namespace tw {

class Main;
class Object;

/// Builds the meta-game's screens under the popup canvas, hands them to the controller and registers their
/// openings by action name.
void buildMetaScreens(Object& popups, Main& main);

} // namespace tw
