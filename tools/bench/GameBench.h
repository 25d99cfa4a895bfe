#pragma once

#include <filesystem>
#include <string_view>

namespace tw {

/// The parts of the game's benchmark. Each runs in a process of its own, so that none inherits another's memory,
/// caches or loaded stages; `benchGame` starts them one after the other and each prints its figures, one
/// "name value unit" a line.
namespace gamebench {

/// Plays the opening once on a new profile in `data`, then makes it rich: the main sequence cleared, every theme open,
/// every costume owned (a full hotel), and Gold and Money to spend.
int prepare(const std::filesystem::path& data);
/// The work from this process's start to the home screen drawn, in processor time; and in wall-clock time from `since`
/// (the steady clock's nanoseconds, taken before this process was started).
int start(const std::filesystem::path& data, long long since);
/// Builds every stage and finds the heaviest; plays it and the full hotel, and takes the tour of the screens. With
/// `only` ("default:244"), that stage stands for the heaviest.
int play(const std::filesystem::path& data, std::string_view only = {});
/// Memory without a GL context: the peak over the tour, and the growth over a thousand stage starts.
int memory(const std::filesystem::path& data);

/// Runs the parts above as programs of their own, through this program at `self`, on a new data folder.
int run(const std::filesystem::path& self);

} // namespace gamebench
} // namespace tw
