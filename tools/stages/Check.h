#pragma once

#include <optional>
#include <string>

namespace tw::stages {

/// Plays every shipped stage (of one theme, or one stage of it) in the real game with no window: its solution must
/// win it and its losing line must lose it. Prints one line a stage and returns the exit code.
int check(const std::optional<std::string>& theme, const std::optional<int>& stage, const std::string& assets);

} // namespace tw::stages
