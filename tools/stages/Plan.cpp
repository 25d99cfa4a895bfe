#include "Plan.h"

#include "Compose.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

namespace tw::stages {
namespace {

/// An idea comes back no sooner than this many stages later.
constexpr int kIdeaDistance = 6;
constexpr int kHardLevel = 4;
constexpr double kWaveLength = 25;
constexpr double kWaveHeight = 1.2;

bool isHardNumber(int number) {
    return number % 10 == 0;
}

std::string readText(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

} // namespace

int wantedLevel(int number, int first, int last) {
    const double progress = last > first ? static_cast<double>(number - first) / (last - first) : 0;
    const double wave = kWaveHeight * std::sin(2 * std::numbers::pi * (number - first) / kWaveLength);
    int level = static_cast<int>(std::lround(1 + 2.5 * progress + wave));
    if (isHardNumber(number))
        level = std::max(level + 1, kHardLevel);
    return std::clamp(level, 1, 5);
}

std::vector<PlannedStage> planSequence(const std::vector<IdeaSummary>& ideas, int first, int last,
                                       const std::vector<PlannedStage>& kept) {
    std::vector<PlannedStage> plan;
    if (ideas.empty() || last < first)
        return plan;
    const int slots = last - first + 1;
    const int fairShare = (slots + static_cast<int>(ideas.size()) - 1) / static_cast<int>(ideas.size());
    std::map<std::string, int> uses;
    std::map<std::string, int> lastAt;
    std::map<std::string, unsigned long long> nextSeed;
    std::map<int, const PlannedStage*> keptAt;
    std::map<std::string, std::string> missionOf;
    for (const IdeaSummary& idea : ideas)
        missionOf[idea.name] = idea.mission;
    for (const PlannedStage& stage : kept)
        keptAt[stage.number] = &stage;

    for (int number = first; number <= last; ++number) {
        const int wanted = wantedLevel(number, first, last);
        const std::size_t count = plan.size();
        const std::string lastMission = count >= 1 ? missionOf[plan[count - 1].idea] : std::string();
        const bool twoAlike = count >= 2 && lastMission == missionOf[plan[count - 2].idea];
        const IdeaSummary* best = nullptr;
        double bestScore = 0;
        for (const IdeaSummary& idea : ideas) {
            double score = std::abs(idea.level - wanted) * 3.0 + uses[idea.name] * 2.0;
            if (twoAlike && idea.mission == lastMission)
                score += 1000; // three of one mission in a row
            if (lastAt.contains(idea.name) && number - lastAt[idea.name] < kIdeaDistance)
                score += 100;
            if (uses[idea.name] >= fairShare + 1)
                score += 50;
            if (idea.mission == lastMission)
                score += 1;
            // A hard stage with an easy idea is worse than an idea come back too soon.
            if (isHardNumber(number) && idea.level < kHardLevel - 1)
                score += 200;
            // A fixed, even spread of ties: the same ideas always give the same plan.
            score +=
                static_cast<double>(
                    (std::hash<std::string>{}(idea.name) + static_cast<std::size_t>(number) * 2654435761u) % 1000) /
                100000.0;
            if (!best || score < bestScore) {
                best = &idea;
                bestScore = score;
            }
        }
        PlannedStage stage{number, best->name, 0, isHardNumber(number)};
        if (const auto found = keptAt.find(number); found != keptAt.end() && found->second->idea == best->name)
            stage.seed = found->second->seed;
        else
            stage.seed = ++nextSeed[best->name];
        nextSeed[best->name] = std::max(nextSeed[best->name], stage.seed);
        ++uses[best->name];
        lastAt[best->name] = number;
        plan.push_back(stage);
    }
    return plan;
}

int planFile(const std::filesystem::path& ideasFolder, const std::filesystem::path& sequence, int first, int last) {
    std::vector<IdeaSummary> ideas;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(ideasFolder, error))
        if (entry.path().extension() == ".idea")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int faults = 0;
    for (const auto& file : files) {
        bool ok = false;
        const std::string text = readText(file, ok);
        const Composed probe = compose(text, file.string(), {.stage = first, .seed = 1});
        for (const SourceError& fault : probe.errors)
            fmt::print(stderr, "{}\n", fault.text());
        if (!ok || !probe.errors.empty()) {
            ++faults;
            continue;
        }
        ideas.push_back({probe.idea, probe.mission, probe.level, probe.moves});
    }
    if (faults > 0)
        return 1;
    if (ideas.empty()) {
        fmt::print(stderr, "tarrowick-stages: there are no ideas in {}\n", ideasFolder.string());
        return 1;
    }

    bool ok = false;
    const std::string old = readText(sequence, ok);
    std::vector<std::string> kept;
    std::vector<PlannedStage> keptStages;
    std::istringstream lines(old);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        int number = 0;
        if (words >> number) {
            PlannedStage stage{number, {}, 1, false};
            std::string flag;
            words >> stage.idea >> stage.seed >> flag;
            if (number >= first && number <= last) {
                keptStages.push_back(stage);
                continue;
            }
        }
        kept.push_back(line);
    }
    const std::vector<PlannedStage> plan = planSequence(ideas, first, last, keptStages);
    std::ofstream out(sequence, std::ios::binary);
    for (const std::string& line : kept)
        out << line << '\n';
    std::map<std::string, std::string> missionOf;
    for (const IdeaSummary& idea : ideas)
        missionOf[idea.name] = idea.mission;
    std::map<std::string, int> perMission;
    for (const PlannedStage& stage : plan) {
        out << fmt::format("{} {} {}{}\n", stage.number, stage.idea, stage.seed, stage.hard ? " hard" : "");
        ++perMission[missionOf[stage.idea]];
    }
    if (!out) {
        fmt::print(stderr, "tarrowick-stages: cannot write {}\n", sequence.string());
        return 1;
    }
    std::string missions;
    for (const auto& [mission, count] : perMission)
        missions += fmt::format(" {} {}", mission, count);
    fmt::print("planned stages {} to {} from {} ideas:{}\n", first, last, ideas.size(), missions);
    return 0;
}

} // namespace tw::stages
