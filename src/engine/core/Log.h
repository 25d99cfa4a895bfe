#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class LogLevel { Debug, Info, Warning, Error };

/// Every line goes to standard error, and to the sinks that are set, on the thread that logs it.
namespace log {

void write(LogLevel level, std::string_view line);

template <typename... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Lines below this level are dropped: Info by default, or TARROWICK_LOG=debug|info|warning|error.
void setLevel(LogLevel level);

using Sink = std::function<void(LogLevel, std::string_view)>;
/// Gets every line that is not dropped; returns an id for `removeSink`.
int addSink(Sink sink);
void removeSink(int id);

/// An exception that escaped a callback: logged as an error, then passed to every exception hook.
void exception(std::string_view where, const std::exception& error);
void exception(std::string_view where, std::string_view what);
using ExceptionHook = std::function<void(std::string_view where, std::string_view what)>;
int addExceptionHook(ExceptionHook hook);
void removeExceptionHook(int id);
/// How many exceptions were reported since the start, for the driver's verdict.
int exceptionCount();

/// Content asked for by name that the build lacks, so that an empty stand-in is shown or nothing is heard: `kind` is
/// "sprite", "template", "figure", "skin", "animation" or "sound". Logged as a warning the first time for each name.
void missing(std::string_view kind, std::string_view name);
/// Every distinct missing name since the start, as `kind "name"`, in the order first reported.
std::vector<std::string> missingContent();

} // namespace log

/// Runs `body`, and reports an exception that leaves it instead of letting it through.
template <typename Body>
void guarded(std::string_view where, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        log::exception(where, error);
    } catch (...) {
        log::exception(where, "unknown exception");
    }
}

} // namespace tw
