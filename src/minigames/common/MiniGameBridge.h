#pragma once

#include <functional>

namespace tw::minigame {

/// What a mini-game asks of the main game that hosts it. The host sets the calls when it loads a mini-game's
/// scene; a scene that runs on its own has none, and then quitting ends the program.
struct MiniGameBridge {
    static inline std::function<void()> quitGame;
    static inline std::function<bool()> isTestMode;

    /// Leaves the mini-game (its scene is unloaded, and the saves are written).
    static void QuitGame();
    /// Developer test mode: every level of an open pack is open.
    static bool IsTestMode() { return isTestMode && isTestMode(); }
};

} // namespace tw::minigame
