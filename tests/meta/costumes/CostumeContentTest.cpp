/*
 * Checks the shipped content itself, without building a screen: the two hero figures, the costume
 * tables, the stages and the themes must agree with each other. The first two tests compare the
 * figures' skins, animations and events, and the last one follows each catalogue row to the
 * content that unlocks it. A failure here usually means that one data file was changed without its
 * partner.
 */
#include "engine/anim/SkeletonData.h"
#include "engine/core/Json.h"
#include "engine/storage/Resources.h"
#include "meta/MetaCatalog.h"
#include "meta/costumes/CostumeCatalog.h"
#include "shell/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tw::testing {
namespace {

using Unlock = CostumeCatalog::Unlock;

/// The highest stage of "default" that the shipped stages reach.
int shippedDefaultStages() {
    // Adds up the entries of the files whose names start with "default_"; files of 20 and 15
    // stages give 35. A file that cannot be read adds nothing. The sum equals the highest stage as
    // long as stages are numbered from 1 without gaps.
    int last = 0;
    for (const std::string& name : Resources::list("Stages"))
        if (name.starts_with("default_"))
            if (const auto file = Resources::readJson("Stages/" + name))
                last += static_cast<int>(file->size());
    return last;
}

TEST(CostumeContent, EveryCostumeStandsOnItsFigureWithItsCeremony) {
    const auto man = SkeletonData::load("figures/spy.figure");
    const auto woman = SkeletonData::load("figures/spygirl.figure");
    // Both figures are dereferenced below, so a failed load has to end the test here.
    ASSERT_TRUE(man && woman);
    int girls = 0;
    int loops = 0;
    for (const Player::Costume& costume : Player::costumes()) {
        // Names the costume in each failure message of this round.
        SCOPED_TRACE(costume.id);
        const auto& figure = costume.girl ? *woman : *man;
        girls += costume.girl ? 1 : 0;
        EXPECT_TRUE(figure.findSkin(costume.id));
        const std::string ceremony = Player::GetCeremonySkin(costume.id);
        EXPECT_TRUE(figure.findAnimation(ceremony));
        // The flag and the animation must agree both ways: a loop without the flag fails just as a
        // flag without the loop does.
        EXPECT_EQ(costume.loop, figure.findAnimation(ceremony + "_loop") != nullptr);
        loops += costume.loop ? 1 : 0;
        // What a stage asks of the hero, whichever figure wears the costume.
        for (const char* state : {"idle", "idle2", "walk", "walk fast", "die", "die2", "attack", "shoot", "confused",
                                  "interaction", "exclamation", "happy"})
            EXPECT_TRUE(figure.findAnimation(state)) << state;
    }
    // The woman spy plays every move of the man's, as they stand.
    for (const auto& animation : man->animations())
        if (!animation.name.starts_with("happy_"))
            EXPECT_TRUE(woman->findAnimation(animation.name)) << "the woman spy lacks " << animation.name;
    // These totals are fixed on purpose of comparison with the tables, so adding a costume means
    // changing them too.
    EXPECT_EQ(Player::costumes().size(), 43U);
    EXPECT_EQ(girls, 12);
    EXPECT_EQ(loops, 2);
}

/// The moments of an animation's events and their names: when the hero strikes, shoots or opens.
std::vector<std::pair<float, std::string>> eventsOf(const Animation& animation) {
    // Collects the events of all event timelines as pairs of time and name.
    std::vector<std::pair<float, std::string>> events;
    for (const Timeline& timeline : animation.timelines)
        if (timeline.kind == Timeline::Kind::Event)
            for (const Timeline::Key& key : timeline.keys)
                events.emplace_back(key.time, key.event.name);
    // Pairs sort by time and then by name, so two animations compare equal even when their events
    // are spread over timelines in a different order.
    std::ranges::sort(events);
    return events;
}

// A stage plays alike whatever costume the hero wears: both figures take as long over each move and strike, shoot
// and open at the same moments of it.
TEST(CostumeContent, TheWornCostumeChangesNoMomentOfPlay) {
    const auto man = SkeletonData::load("figures/spy.figure");
    const auto woman = SkeletonData::load("figures/spygirl.figure");
    ASSERT_TRUE(man && woman);
    for (const Animation& move : man->animations()) {
        if (move.name.starts_with("happy_"))
            continue;
        SCOPED_TRACE(move.name);
        const Animation* hers = woman->findAnimation(move.name);
        // A missing move ends the whole test, because the lines below read through this pointer.
        ASSERT_TRUE(hers);
        EXPECT_FLOAT_EQ(hers->duration, move.duration);
        // Event times are compared exactly, unlike the durations above, which may differ by float
        // rounding.
        EXPECT_EQ(eventsOf(*hers), eventsOf(move));
    }
}

TEST(CostumeContent, EveryCostumeCanBeWonWithTheShippedContent) {
    const auto themes = Resources::readJson("catalog/themes.json");
    ASSERT_TRUE(themes);
    // Each entry joins a theme key and its reward sprite as "key=sprite", the same form that the
    // Special case builds from a row. Finding it proves that the right theme gives the costume,
    // not just some theme.
    std::set<std::string> themeRewards;
    for (const Json& theme : (*themes)["themes"].items()) {
        const std::string sprite = theme["reward"]["sprite"].asString();
        // Other rewards are not costumes, so just the sprites named as costume thumbnails are
        // kept.
        if (sprite.starts_with("thum_"))
            themeRewards.insert(theme["key"].asString() + "=" + sprite);
    }
    const auto& weekly = MetaCatalog::get().checkInCostumes;
    const int stages = shippedDefaultStages();
    ASSERT_GT(stages, 0);

    std::set<int> drawStages;
    std::set<std::string> ids;
    for (const CostumeCatalog::Row& row : CostumeCatalog::get().rows) {
        SCOPED_TRACE(row.id);
        // insert reports false in its second value when the id is already in the set, which
        // exposes a duplicate row.
        EXPECT_TRUE(ids.insert(row.id).second) << "twice";
        switch (row.unlock) {
        // The default costume is the one Gold row that may have no price.
        case Unlock::Gold: EXPECT_TRUE(row.price > 0 || row.id == Player::kDefaultSkin); break;
        case Unlock::Ad:
            EXPECT_GT(row.limitStage, 0);
            EXPECT_LE(row.limitStage, stages) << "a draw that no shipped stage opens";
            // The stage number has to identify its draw, so two Ad rows may not share one.
            EXPECT_TRUE(drawStages.insert(row.limitStage).second) << "two draws on one stage";
            break;
        case Unlock::CheckIn:
            // The hidden one is found on the home screen.
            if (row.id != "suit_002") {
                const auto week = std::ranges::find(weekly, row.id);
                // Without this stop a costume missing from the list would still produce a week
                // number from end().
                ASSERT_NE(week, weekly.end());
                // The place in the list gives the week: the first costume belongs to day 7, the
                // second to day 14.
                EXPECT_EQ(row.checkInDay, 7 * static_cast<int>(week - weekly.begin() + 1));
            }
            break;
        case Unlock::Special:
            EXPECT_TRUE(themeRewards.contains(row.theme + "=" + row.thumbnail)) << "no theme gives it";
            break;
        }
    }
    // A costume added to just one of the two tables makes the sizes differ.
    EXPECT_EQ(ids.size(), Player::costumes().size());
}

} // namespace
} // namespace tw::testing
