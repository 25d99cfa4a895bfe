#pragma once

namespace tw {

/// Registers the game's scenes: "Start", the first, and "Tarrowick", the main scene with the controller, the profile,
/// the stage and every screen. Before a session opens, which checks the scene it is asked for.
void registerScenes();

} // namespace tw
