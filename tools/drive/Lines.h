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

} // namespace tw::drive
