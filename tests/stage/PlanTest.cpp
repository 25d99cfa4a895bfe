/*
 * Plans stages 41 to 300 from a small set of ideas and checks rules that must hold for the whole
 * row of stages, not one fixed list. The plan gives each stage a number, an idea, a seed, a hard
 * flag and a mission, and wantedLevel is tested apart as the curve of difficulty. Since planning
 * is repeatable, two calls can be compared directly, also when some rows are handed in as kept.
 */
#include "Plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace tw::stages {
namespace {

// The last pair of "crusher" holds its values for hard stages: with 4 and 3 it can serve one,
// though its plain 3 and 2 could not. For the other rows the check of hard stages falls back on
// the plain level and moves.
const std::vector<IdeaSummary> kIdeas = {
    {"pour", "jewel", 1, 1},   {"slope", "jewel", 2, 2},         {"vault", "safe", 3, 2},   {"rival", "door", 2, 2},
    {"keyring", "door", 4, 3}, {"rescue", "female", 3, 2},       {"guards", "enemy", 5, 3}, {"heap", "jewel", 4, 3},
    {"cool", "jewel", 2, 2},   {"mask", "female", 1, 1},         {"bomb", "enemy", 4, 3},   {"chest", "safe", 2, 2},
    {"portal", "door", 5, 4},  {"crusher", "enemy", 3, 2, 4, 3},
};

TEST(PlanTest, KeepsTheSequencesRules) {
    const auto plan = planSequence(kIdeas, 41, 300, {});
    // Both ends count: 300 - 41 + 1 = 260.
    ASSERT_EQ(plan.size(), 260u);
    EXPECT_EQ(plan, planSequence(kIdeas, 41, 300, {})) << "the same ideas give the same plan";
    std::map<std::string, std::string> mission;
    for (const IdeaSummary& idea : kIdeas)
        mission[idea.name] = idea.mission;
    std::map<std::string, int> uses;
    std::map<std::string, std::vector<unsigned long long>> seeds;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedStage& stage = plan[i];
        EXPECT_EQ(stage.number, static_cast<int>(41 + i));
        EXPECT_EQ(stage.hard, stage.number % 10 == 0) << stage.number;
        if (i >= 2)
            EXPECT_FALSE(mission[stage.idea] == mission[plan[i - 1].idea] &&
                         mission[stage.idea] == mission[plan[i - 2].idea])
                << "three of one mission end at " << stage.number;
        // An idea must stay away for five stages. The test back <= i also keeps the unsigned i -
        // back from wrapping round at the start of the plan.
        for (std::size_t back = 1; back < 6 && back <= i; ++back)
            EXPECT_NE(plan[i - back].idea, stage.idea) << stage.number;
        ++uses[stage.idea];
        seeds[stage.idea].push_back(stage.seed);
    }
    // 260 stages over 14 ideas make about 18.6 uses each, so a spread of 6 leaves room for the
    // other rules.
    const auto [least, most] =
        std::minmax_element(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_LE(most->second - least->second, 6) << "the ideas are used about evenly";
    for (auto& [idea, list] : seeds) {
        // Sorting puts equal seeds side by side, where adjacent_find sees them. One idea with one
        // seed twice would bring the same layout again.
        std::sort(list.begin(), list.end());
        EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end()) << idea << " has a seed twice";
    }
    // Hard stages take the harder ideas, and the sequence gets harder on the whole.
    const auto ideaOf = [&](const PlannedStage& stage) {
        // The result is dereferenced unchecked, so the stage's idea has to be one of kIdeas.
        return *std::find_if(kIdeas.begin(), kIdeas.end(),
                             [&](const IdeaSummary& idea) { return idea.name == stage.idea; });
    };
    const auto levelOf = [&](const PlannedStage& stage) { return ideaOf(stage).level; };
    double early = 0, late = 0;
    // Compares stages 41 to 90 with 251 to 300. Each span holds five hard stages, so these do not
    // tilt the comparison.
    for (std::size_t i = 0; i < 50; ++i) {
        early += levelOf(plan[i]);
        late += levelOf(plan[plan.size() - 1 - i]);
    }
    EXPECT_LT(early, late);
    for (const PlannedStage& stage : plan)
        if (stage.hard) {
            const IdeaSummary idea = ideaOf(stage);
            EXPECT_GE(idea.hardLevel > 0 ? idea.hardLevel : idea.level, 3) << stage.number;
            EXPECT_GE(idea.hardMoves > 0 ? idea.hardMoves : idea.moves, 3) << stage.number;
        }
}

TEST(PlanTest, TheLevelRisesInWavesToEachHardStage) {
    for (int ten = 40; ten < 300; ten += 10) {
        // The first pair compared is ten + 1 and ten + 2. The step from a hard stage to the one
        // after it is left out, because the level may fall there: that is where a new wave begins.
        for (int number = ten + 2; number <= ten + 10; ++number)
            EXPECT_GE(wantedLevel(number, 41, 300), wantedLevel(number - 1, 41, 300)) << number;
        EXPECT_GE(wantedLevel(ten + 10, 41, 300), 4) << ten + 10;
        EXPECT_LT(wantedLevel(ten + 1, 41, 300), wantedLevel(ten + 9, 41, 300)) << ten;
    }
    // Thirty stages are three whole waves, so the rise and fall within a wave evens out and the
    // mean shows the trend.
    const auto blockMean = [](int first) {
        double sum = 0;
        for (int number = first; number < first + 30; ++number)
            sum += wantedLevel(number, 41, 300);
        return sum / 30;
    };
    // The first round compares 71 to 100 with 41 to 70, the last one 251 to 280 with 221 to 250.
    for (int first = 71; first <= 251; first += 30)
        EXPECT_GT(blockMean(first), blockMean(first - 30)) << first;
}

// Ideas whose mission is drawn from the seed, or follows the stage: each row is judged by the mission it is given,
// not by the one a first sample gave.
TEST(PlanTest, NoThreeOfOneMissionAsEachRowGivesIt) {
    using MissionAt = std::function<std::string(int, unsigned long long, bool)>;
    // The sample says "jewel" in each case while the function gives "door" for some rows: for seed
    // 17, from stage 60 on, or on stage 50 because it is hard.
    const struct {
        const char* what;
        std::string sample;
        MissionAt missionAt;
    } cases[] = {
        {"drawn from the seed", "jewel",
         [](int, unsigned long long seed, bool) { return seed % 2 ? "door" : "jewel"; }},
        {"late in the sequence", "jewel",
         [](int number, unsigned long long, bool) { return number < 60 ? "jewel" : "door"; }},
        {"on hard stages", "jewel", [](int, unsigned long long, bool hard) { return hard ? "door" : "jewel"; }},
    };
    for (const auto& each : cases) {
        // Four of the six ideas are "door", so a "turn" that is counted as "jewel" but comes out
        // as "door" soon makes three in a row.
        std::vector<IdeaSummary> ideas = {
            {"north", "door", 2, 2}, {"south", "door", 3, 3}, {"east", "door", 4, 3},
            {"west", "door", 2, 2},  {"vault", "safe", 3, 3}, {"turn", each.sample, 3, 3, 0, 0, each.missionAt},
        };
        const auto plan = planSequence(ideas, 41, 120, {});
        ASSERT_EQ(plan.size(), 80u) << each.what;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const PlannedStage& stage = plan[i];
            const IdeaSummary& idea = *std::find_if(ideas.begin(), ideas.end(),
                                                    [&](const IdeaSummary& one) { return one.name == stage.idea; });
            // The plan must carry the mission for the row's final number, seed and hard flag.
            // Ideas without a function keep their fixed one.
            EXPECT_EQ(stage.mission,
                      idea.missionAt ? idea.missionAt(stage.number, stage.seed, stage.hard) : idea.mission)
                << each.what << ", stage " << stage.number;
            if (i >= 2)
                EXPECT_FALSE(stage.mission == plan[i - 1].mission && stage.mission == plan[i - 2].mission)
                    << each.what << ": three of one mission end at " << stage.number;
        }
    }
}

TEST(PlanTest, AStageThatKeepsItsIdeaKeepsItsSeed) {
    auto plan = planSequence(kIdeas, 41, 80, {});
    std::vector<PlannedStage> kept = {plan[5]};
    // Planning is repeatable, so an unchanged seed would come out equal even if the kept row were
    // ignored. The changed one proves that it is used.
    kept[0].seed = 17;
    const auto again = planSequence(kIdeas, 41, 80, kept);
    EXPECT_EQ(again[5].seed, 17u);
    // Stage 47 was not kept, and the other seed of stage 46 must not shift its own.
    EXPECT_EQ(again[6].seed, plan[6].seed);
}

} // namespace
} // namespace tw::stages
