/*
 * Chooses which idea and which seed each stage of a range gets, and rewrites those rows of the
 * sequence file. planFile composes each idea twice to learn its level and moves, collects the rows
 * already in the file, and hands both to planSequence. That one walks the stages in order and
 * takes the idea with the lowest penalty, so each choice depends on those before it. wantedLevel
 * supplies the target that the penalty measures against.
 */
#include "Plan.h"

#include "Compose.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace tw::stages {
namespace {

/// An idea comes back no sooner than this many stages later.
constexpr int kIdeaDistance = 6;
// The floor of what a hard stage wants. planSequence accepts an idea one level lower, so 3 passes
// without the heavy penalty.
constexpr int kHardLevel = 4;
constexpr int kHardMoves = 3;
/// How far the first and the ninth stage of a ten lie under and over the level of their block.
constexpr double kWaveHeight = 0.8;
/// How much harder each block of thirty is than the one before.
constexpr double kBlockStep = 0.2;

bool isHardNumber(int number) {
    return number % 10 == 0;
}

// A file that cannot be opened gives an empty text and `ok` false; an empty file is `ok`.
std::string readText(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in) || in.eof();
    return text.str();
}

} // namespace

// With `first` 1, stage 1 has a wave of -0.8 and rounds 0.8 to 1, stage 9 rounds 2.4 to 2, and
// stage 10 also gets 2 but is lifted to 4. Stage 310 lies in block 10, so 1.6 + 2.0 + 0.8 rounds
// to 4 and is lifted to 5.
int wantedLevel(int number, int first, int last) {
    const int block = std::max(0, (std::min(number, last) - first) / 30);
    const int place = number % 10;
    const double wave = place == 0 ? kWaveHeight : kWaveHeight * (place - 5) / 4;
    int level = static_cast<int>(std::lround(1.6 + kBlockStep * block + wave));
    if (isHardNumber(number))
        level = std::max(level + 1, kHardLevel);
    return std::clamp(level, 1, 5);
}

// The rules are penalties and not bans, so a plan comes out even when one idea has to fill the
// whole range. Their weights set which rule gives way first: the mission rule (1000) outweighs all
// the others unless uses pile up into the hundreds.
std::vector<PlannedStage> planSequence(const std::vector<IdeaSummary>& ideas, int first, int last,
                                       const std::vector<PlannedStage>& kept) {
    std::vector<PlannedStage> plan;
    if (ideas.empty() || last < first)
        return plan;
    const int slots = last - first + 1;
    // Rounded up: 50 stages over 12 ideas give 5. The penalty below starts once an idea has 6
    // uses, one more than its share.
    const int fairShare = (slots + static_cast<int>(ideas.size()) - 1) / static_cast<int>(ideas.size());
    std::map<std::string, int> uses;
    std::map<std::string, int> lastAt;
    // Holds the highest seed an idea has taken so far; a new use takes one more, so the first gets
    // 1.
    std::map<std::string, unsigned long long> nextSeed;
    std::map<int, const PlannedStage*> keptAt;
    for (const PlannedStage& stage : kept)
        keptAt[stage.number] = &stage;

    for (int number = first; number <= last; ++number) {
        const int wanted = wantedLevel(number, first, last);
        const bool hard = isHardNumber(number);
        const auto found = keptAt.find(number);
        const std::size_t count = plan.size();
        const std::string lastMission = count >= 1 ? plan[count - 1].mission : std::string();
        const bool twoAlike = count >= 2 && lastMission == plan[count - 2].mission;
        const IdeaSummary* best = nullptr;
        PlannedStage bestStage;
        double bestScore = 0;
        for (const IdeaSummary& idea : ideas) {
            // The seed this idea would take here, and so the mission it would give.
            PlannedStage stage{number, idea.name, 0, hard};
            // Keeping the seed leaves the composed stage unchanged when the range is planned
            // again.
            if (found != keptAt.end() && found->second->idea == idea.name)
                stage.seed = found->second->seed;
            else
                stage.seed = nextSeed[idea.name] + 1;
            stage.mission = idea.missionAt ? idea.missionAt(number, stage.seed, hard) : idea.mission;
            const int level = hard && idea.hardLevel > 0 ? idea.hardLevel : idea.level;
            const int moves = hard && idea.hardMoves > 0 ? idea.hardMoves : idea.moves;
            // A level off costs 3 and an earlier use 2, so an unused idea one level off (3) beats
            // a fitting one used twice (4).
            double score = std::abs(level - wanted) * 3.0 + uses[idea.name] * 2.0;
            if (twoAlike && stage.mission == lastMission)
                score += 1000; // three of one mission in a row
            // An idea used at stage 10 is penalised up to stage 15 and free again at 16.
            if (lastAt.contains(idea.name) && number - lastAt[idea.name] < kIdeaDistance)
                score += 100;
            if (uses[idea.name] >= fairShare + 1)
                score += 50;
            if (stage.mission == lastMission)
                score += 1;
            // A hard stage with an easy idea, or one won in fewer than three moves, is worse than an idea come back
            // too soon.
            if (hard && (level < kHardLevel - 1 || moves < kHardMoves))
                score += 200;
            // A fixed, even spread of ties: the same ideas always give the same plan.
            score +=
                static_cast<double>(
                    (std::hash<std::string>{}(idea.name) + static_cast<std::size_t>(number) * 2654435761u) % 1000) /
                100000.0;
            // The spread stays below 0.01 while the other terms are whole numbers, so it decides
            // only between equal scores.
            if (!best || score < bestScore) {
                best = &idea;
                bestStage = std::move(stage);
                bestScore = score;
            }
        }
        // A kept seed can be lower than one already taken; the maximum stops it from setting the
        // count back.
        nextSeed[best->name] = std::max(nextSeed[best->name], bestStage.seed);
        ++uses[best->name];
        lastAt[best->name] = number;
        plan.push_back(std::move(bestStage));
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
    // Directory order is unspecified; sorting gives the same idea order and fault order on each
    // run.
    std::sort(files.begin(), files.end());
    int faults = 0;
    for (const auto& file : files) {
        bool ok = false;
        const std::string text = readText(file, ok);
        const Composed probe = compose(text, file.string(), {.stage = first, .seed = 1});
        // An idea can read `hard` and grow with it, so both forms must compose without a fault
        // before it takes part.
        const Composed hardProbe = compose(text, file.string(), {.stage = first, .seed = 1, .hard = true});
        for (const Composed* each : {&probe, &hardProbe})
            for (const SourceError& fault : each->errors)
                fmt::print(stderr, "{}\n", fault.text());
        if (!ok || !probe.errors.empty() || !hardProbe.errors.empty()) {
            ++faults;
            continue;
        }
        IdeaSummary idea{probe.idea, probe.mission, probe.level, probe.moves, hardProbe.level, hardProbe.moves, {}};
        // An idea may draw its mission from the seed or pick it by the stage: each row reads the one it is given.
        idea.missionAt = [text, name = file.string()](int number, unsigned long long seed, bool hard) {
            return compose(text, name, {.stage = number, .seed = seed, .hard = hard}).mission;
        };
        ideas.push_back(std::move(idea));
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
    // Lines that do not start with a number, such as comments, and rows outside the range are
    // carried over word for word.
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
    // Opening empties the file, so its old rows must be read before this point.
    std::ofstream out(sequence, std::ios::binary);
    // The carried lines come first and the planned rows follow, so a range from the middle moves
    // to the end of the file.
    for (const std::string& line : kept)
        out << line << '\n';
    std::map<std::string, int> perMission;
    for (const PlannedStage& stage : plan) {
        out << fmt::format("{} {} {}{}\n", stage.number, stage.idea, stage.seed, stage.hard ? " hard" : "");
        ++perMission[stage.mission];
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
