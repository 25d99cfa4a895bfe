#include "Play.h"

#include "Driver.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace tw::drive {

std::string play(Driver& driver, const LineTable& lines, const Script& script) {
    // Every exception the log hears of counts; the first one's text goes with the verdict.
    const int exceptionsBefore = log::exceptionCount();
    std::string firstException;
    const int hook = log::addExceptionHook([&](std::string_view where, std::string_view what) {
        if (firstException.empty())
            firstException = fmt::format("{}: {}", where, what);
    });
    const auto exceptionLogged = [&] { return log::exceptionCount() > exceptionsBefore; };

    std::string verdict;
    for (const Line& line : script.lines) {
        std::string failure = driver.finished() ? "the game has quit" : lines.run(driver, line);
        if (failure.empty() && exceptionLogged())
            failure = "the game logged an exception: " + firstException;
        if (!failure.empty()) {
            verdict = fmt::format("{}: {}: {}", line.number, line.text, failure);
            break;
        }
    }
    // The game is closed as the window would be, also after a failure, so that it saves what it keeps.
    const bool quit = driver.finished() || driver.quit(kQuitPatienceSeconds);
    if (verdict.empty() && !quit)
        verdict = fmt::format("the game did not quit within {} s", kQuitPatienceSeconds);
    if (verdict.empty() && exceptionLogged())
        verdict = "the game logged an exception: " + firstException;
    log::removeExceptionHook(hook);
    return verdict;
}

} // namespace tw::drive
