#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw::stages {

/// An idea as the sequence sees it.
struct IdeaSummary {
    std::string name;
    std::string mission;
    int level = 1;
    int moves = 0;
};

/// One stage of the composed sequence.
struct PlannedStage {
    int number = 0;
    std::string idea;
    unsigned long long seed = 1;
    bool hard = false;
    bool operator==(const PlannedStage&) const = default;
};

/// How hard the sequence wants stage `number` of `first` to `last`: rising from 1 to about 3.5 in waves of about 25
/// stages; stages whose number ends in 0 are hard and want 4 or more.
int wantedLevel(int number, int first, int last);

/// Lays the ideas out over stages `first` to `last`: near the wanted level, never three of one mission in a row,
/// an idea not again within six stages, and the ideas used as evenly as that allows. Each use of an idea takes the
/// next seed, unless `kept` already gives that stage that idea, whose seed then stays. Deterministic.
std::vector<PlannedStage> planSequence(const std::vector<IdeaSummary>& ideas, int first, int last,
                                       const std::vector<PlannedStage>& kept);

/// `plan`: reads every idea of `ideas`, lays out stages `first` to `last`, and rewrites those rows of the sequence
/// file, keeping its comments, its scenery and its other rows. The exit code.
int planFile(const std::filesystem::path& ideas, const std::filesystem::path& sequence, int first, int last);

} // namespace tw::stages
