#pragma once

#include "Script.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tw::drive {

class Driver;

/// What a line does. It returns why it failed, or an empty text when it did what it says.
struct LineHandler {
    /// The line as the help shows it: "until NAME [S]".
    std::string usage;
    std::size_t minArguments = 0;
    std::size_t maxArguments = 0;
    std::function<std::string(Driver&, const Line&)> run;
};

/// The lines a script may hold, by their first word. The engine's lines are in `addEngineLines`; the game's go in
/// beside them.
class LineTable {
public:
    void add(std::string command, LineHandler handler);
    const LineHandler* find(std::string_view command) const;
    /// Checks the line's words, then runs it; empty when it did what it says.
    std::string run(Driver& driver, const Line& line) const;
    /// One usage a line, sorted.
    std::string help() const;

private:
    std::map<std::string, LineHandler, std::less<>> m_handlers;
};

/// How long `until` waits by default, in seconds of simulated time.
inline constexpr double kDefaultPatienceSeconds = 30;
/// How long `quit` waits for the game to end, in seconds of simulated time.
inline constexpr double kQuitPatienceSeconds = 10;

/// wait, until, expect, tap, swipe, type, back, background, foreground, quit, monkey, tree, texts and shot.
void addEngineLines(LineTable& table);

/// Whether an object of that name is visible, found as the lines find it ("Pin2/PinSprite" by the end of its path).
bool isVisible(std::string_view name);
/// Whether it is visible and a touch on its centre would reach it: nothing covers it.
bool isTouchable(std::string_view name);
/// A tap on the first visible object of that name that a touch on its centre would reach, of all that bear the name
/// (several popups have a "BtnClose"); false, without a tap, when there is none.
bool tapTouchable(Driver& driver, std::string_view name);
/// A tap on the centre of the visible object of that name; it fails, without a tap, when the object is not visible
/// or something else would get the touch.
std::string tapVisible(Driver& driver, std::string_view name);

/// What the monkey holds the game to. Each rule returns how the game broke it, or an empty text.
struct MonkeyRules {
    /// Checked after every input.
    std::function<std::string()> afterInput;
    /// Brings the game back to its first screen by real input; asked every `kMonkeyHomeEvery` inputs and at the end.
    std::function<std::string(Driver&)> backHome;
};
inline constexpr long long kMonkeyHomeEvery = 500;

/// `count` random inputs and host events: taps, swipes, the back key, trips to the background (some of them over a
/// change of date), and the network lost and found again, so that ads fail to load. It stops early when the game
/// quits, and prints one line of what it did.
std::string runMonkey(Driver& driver, long long count, const MonkeyRules& rules);

} // namespace tw::drive
