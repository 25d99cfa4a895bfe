#pragma once

#include "engine/host/Locale.h"

#include <functional>
#include <string>

namespace tw {

/// What the game may ask of the program around it: to end, and how fast to run. The host reads it every frame.
class Application {
public:
    /// Asks the host to end the program after this frame. The quit hook may refuse; the game may then ask again.
    static void quit();
    /// Answers a quit request: false keeps the program running. Without a hook every request is granted.
    static void setQuitHook(std::function<bool()> hook);

    /// Frames a second the frame limiter aims at; 0 or less leaves the pace to the display. 60 at the start.
    static void setTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
    /// Whether showing a frame waits for the display's refresh. On at the start.
    static void setVSync(bool on);
    static bool vSync();

    /// The window lost its focus or was hidden: the game is paused as a phone's game is in the background.
    static bool inBackground();

    /// The player's language and region: the system's locale, unless the program set another.
    static const Locale& locale();
    static void setLocale(Locale locale);
    /// The program's version, "1.0.0"; empty until the program sets it at its start.
    static const std::string& version();
    static void setVersion(std::string version);

    // The host's side.
    /// Takes the pending quit request; true when there was one.
    static bool takeQuitRequest();
    /// Asks the quit hook; true when the program may end. What the hook throws is logged and counts as yes.
    static bool mayQuit();
    static void setInBackground(bool background);
    /// Back to the start, for tests.
    static void reset();
};

} // namespace tw
