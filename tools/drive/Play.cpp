#include "Play.h"

#include "Driver.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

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
    // So does content that the game asked for and the build lacks: a blank picture or a silent effect is a fault.
    const std::size_t missingBefore = log::missingContent().size();
    const auto missingAsked = [&] {
        const std::vector<std::string> all = log::missingContent();
        if (all.size() <= missingBefore)
            return std::string();
        return "the game asked for content that the build lacks: " +
               fmt::format("{}", fmt::join(all.begin() + static_cast<std::ptrdiff_t>(missingBefore), all.end(), ", "));
    };

    std::string verdict;
    for (const Line& line : script.lines) {
        std::string failure = driver.finished() ? "the game has quit" : lines.run(driver, line);
        if (failure.empty() && exceptionLogged())
            failure = "the game logged an exception: " + firstException;
        if (failure.empty())
            failure = missingAsked();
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
    if (verdict.empty())
        verdict = missingAsked();
    log::removeExceptionHook(hook);
    return verdict;
}

} // namespace tw::drive
