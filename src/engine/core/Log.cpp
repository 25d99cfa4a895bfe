/*
 * Sends each line that passes the level to standard error and to the registered sinks, and reports
 * escaped exceptions and absent content through that same path. One State, guarded by one mutex,
 * holds the level, callbacks, exception count and missing names. Functions that call out copy what
 * they need under the lock and release it first, because the mutex is not recursive and write, or
 * a callback that logs, locks it again.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace tw::log {
namespace {

struct State {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    std::map<int, Sink> sinks;
    std::map<int, ExceptionHook> hooks;
    // Sinks and hooks draw ids from this one counter, and the maps are sorted by id, so callbacks
    // run in the order they were added.
    int nextId = 1;
    int exceptions = 0;
    // The set detects repeats; the vector beside it keeps the order of first report, which a
    // sorted set would lose.
    std::set<std::string, std::less<>> missingSeen;
    std::vector<std::string> missing;

    State() {
        if (const char* wanted = std::getenv("TARROWICK_LOG")) {
            const std::string name = wanted;
            // The match is exact and case-sensitive; other text, "info" included, leaves the
            // default.
            if (name == "debug")
                level = LogLevel::Debug;
            else if (name == "warning")
                level = LogLevel::Warning;
            else if (name == "error")
                level = LogLevel::Error;
        }
    }
};

State& state() {
    // Built on first use, so the environment is read once and logging already works while other
    // globals are being constructed.
    static State instance;
    return instance;
}

constexpr std::string_view prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug: ";
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

} // namespace

void write(LogLevel level, std::string_view line) {
    State& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.level)
            return;
        sinks = s.sinks;
    }
    fmt::print(stderr, "{}{}\n", prefix(level), line);
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

void setLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}

int addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    const int id = state().nextId++;
    state().sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    std::lock_guard lock(state().mutex);
    state().sinks.erase(id);
}

void exception(std::string_view where, const std::exception& error) {
    exception(where, std::string_view(error.what()));
}

void exception(std::string_view where, std::string_view what) {
    std::map<int, ExceptionHook> hooks;
    {
        std::lock_guard lock(state().mutex);
        ++state().exceptions;
        hooks = state().hooks;
    }
    // Error is the highest level, so no setLevel value filters this line out.
    write(LogLevel::Error, fmt::format("exception in {}: {}", where, what));
    for (auto& [id, hook] : hooks) {
        try {
            hook(where, what);
        } catch (...) { // NOLINT(bugprone-empty-catch)
            // A hook that fails must not take the others, or the frame, with it; there is nowhere left to report it.
        }
    }
}

int addExceptionHook(ExceptionHook hook) {
    std::lock_guard lock(state().mutex);
    const int id = state().nextId++;
    state().hooks.emplace(id, std::move(hook));
    return id;
}

void removeExceptionHook(int id) {
    std::lock_guard lock(state().mutex);
    state().hooks.erase(id);
}

int exceptionCount() {
    std::lock_guard lock(state().mutex);
    return state().exceptions;
}

void missing(std::string_view kind, std::string_view name) {
    // The kind is part of the key: one name missing as both a sprite and a sound is reported
    // twice.
    std::string entry = fmt::format("{} \"{}\"", kind, name);
    {
        std::lock_guard lock(state().mutex);
        if (!state().missingSeen.insert(entry).second)
            return;
        state().missing.push_back(entry);
    }
    write(LogLevel::Warning, fmt::format("the build has no {}", entry));
}

std::vector<std::string> missingContent() {
    std::lock_guard lock(state().mutex);
    return state().missing;
}

} // namespace tw::log
