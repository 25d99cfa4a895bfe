/*
 * Runs compose on a short idea text with let, pick, if and maybe lines, and checks the stage
 * source that comes out for a given seed and hard flag. The draws change places and heights, so
 * the tests search the source for lines instead of comparing it whole, or work out the expected
 * line from what was drawn. Error cases swap one piece of the shared idea and look at the first
 * error's text.
 */
#include "Compose.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace tw::stages {
namespace {

constexpr std::string_view kIdea = R"(idea two-shelves
about Two shelves, one of them a trap.
level 2
mission jewel
frame 0 0 720 1100
let side = pick left right
let y = 550..700 step 50
let x = side == 'left' ? 200 : 520
let goal = pick 'jewel'
let door = 'img_door0' + 2 + '_closed'
wall/wall {x} {y} sx=2 rot={-(y - 500) / 20}
pin/img_pin_01 {x + 100} {y} size=2 opts=[{"bp": 1, "l": {y / 1000}}]
if hard
item/magma {x} {y + 200}
else
item/water {x} {y + 200}
end
maybe 0
enemy/enemy 300 100
end
item/{goal} {x} {y + 60}
item/{door} 600 76
spy/spy 100 100
solution
  pull Pin1
  wait {round(y / 100)}
lose
  tap BtnGiveUp
)";

// The stage number stays 7, so two results differ by seed, hard flag or idea text alone.
Composed make(std::uint64_t seed, bool hard = false, std::string_view idea = kIdea) {
    return compose(idea, "two-shelves.idea", {.stage = 7, .seed = seed, .hard = hard});
}

TEST(ComposeTest, TheSameSeedGivesTheSameStageAndOthersVary) {
    const Composed first = make(3);
    // The streamed message is evaluated only when the check fails, so errors[0] is not touched on
    // an empty list.
    ASSERT_TRUE(first.errors.empty()) << first.errors[0].text();
    EXPECT_EQ(make(3).source, first.source);
    EXPECT_EQ(first.idea, "two-shelves");
    // The solution has a pull and a wait, and the count is 1: waiting is no move.
    EXPECT_EQ(first.moves, 1);
    EXPECT_EQ(first.mission, "jewel");
    EXPECT_EQ(first.level, 2);
    EXPECT_NE(first.source.find("stage 7\ndifficulty 1\n"), std::string::npos);
    EXPECT_NE(make(3, true).source.find("difficulty 3\n"), std::string::npos) << "only the sequence marks hard";
    EXPECT_NE(first.source.find("back back_city\n"), std::string::npos) << "an idea without scenery gets the default";
    EXPECT_EQ(first.source.find("walls "), std::string::npos) << "and the plain walls";
    const Composed skinned = compose(kIdea, "two-shelves.idea", {.stage = 7, .seed = 3, .walls = "museum"});
    EXPECT_NE(skinned.source.find("\nwalls museum\n"), std::string::npos) << skinned.source;
    // With two sides and at most four heights there are few layouts, so some of the eight seeds
    // may repeat the first stage by chance. Hence the bound of four and not eight.
    int different = 0;
    for (std::uint64_t seed = 4; seed < 12; ++seed)
        different += make(seed).source != first.source;
    EXPECT_GE(different, 4);
}

TEST(ComposeTest, AnIdeaWithoutAHintGetsTheHandOnItsFirstMove) {
    // Composes an idea with Pin1 at 200 500 and Pin2 at 600 700 and returns its hint line without
    // the line break, or "" when there is none.
    const auto handOf = [](std::string solution, std::string extra = "") {
        const std::string idea = "idea hands\nlevel 1\nmission jewel\nframe 0 0 720 1100\n"
                                 "pin/img_pin_01 200 500 size=2\npin/img_pin_02 600 700 size=3 rot=90\n" +
                                 extra + "item/jewel 300 300\nspy/spy 100 100\nsolution\n" + solution +
                                 "lose\n  tap BtnGiveUp\n";
        const Composed composed = compose(idea, "hands.idea", {.stage = 50, .seed = 1});
        EXPECT_TRUE(composed.errors.empty()) << composed.errors[0].text();
        // A missing hint leaves the largest size_t here, which fails the comparison below, and the
        // return then avoids a substr that would throw.
        const std::size_t at = composed.source.find("hint/");
        EXPECT_LT(at, composed.source.find("\nsolution")) << "the hand is a body of the stage";
        return at == std::string::npos ? "" : composed.source.substr(at, composed.source.find('\n', at) - at);
    };
    // Choosing an item has no place on the stage, so the hand goes to the first pull, which is
    // Pin2.
    EXPECT_EQ(handOf("  choose gun\n  pull Pin2\n  pull Pin1\n"), "hint/hint 600 700");
    EXPECT_EQ(handOf("  slide Pin1\n"), "hint/hint 200 500");
    // The hand sits halfway along the cut, (800 + 600) / 2 = 700, and is turned by 90 for a
    // vertical stroke.
    EXPECT_EQ(handOf("  cut 400 800 400 600\n"), "hint/hint 400 700 rot=90 texts=cuth");
    EXPECT_EQ(handOf("  pull Pin1\n", "hint/hint 250 520\n"), "hint/hint 250 520") << "its own hand stays";
}

TEST(ComposeTest, ExpressionsBlocksAndJsonOptions) {
    const Composed easy = make(5);
    ASSERT_TRUE(easy.errors.empty()) << easy.errors[0].text();
    // Whichever side and height were drawn, the lines agree with each other.
    const bool left = easy.source.find("wall/wall 200 ") != std::string::npos;
    const std::string x = left ? "200" : "520";
    const std::size_t at = easy.source.find("wall/wall " + x + " ");
    ASSERT_NE(at, std::string::npos) << easy.source;
    // "wall/wall " is 10 characters, then come x and one space, so the height starts at 11 plus
    // the length of x. stoi stops at the space behind it.
    const int y = std::stoi(easy.source.substr(at + 11 + x.size()));
    // The height 550 gives -(550 - 500) / 20 = -2.5; the divisor 20.0 keeps the fraction that an
    // integer division would drop.
    EXPECT_NE(easy.source.find(fmt::format("rot={}", -(y - 500) / 20.0)), std::string::npos) << easy.source;
    EXPECT_NE(easy.source.find(fmt::format(R"(opts=[{{"bp": 1, "l": {}}}])", y / 1000.0)), std::string::npos)
        << easy.source;
    EXPECT_NE(easy.source.find("item/water"), std::string::npos);
    EXPECT_NE(easy.source.find("item/jewel "), std::string::npos) << "a picked word loses its quotes";
    EXPECT_NE(easy.source.find("item/img_door02_closed 600 76"), std::string::npos) << "words join with numbers";
    EXPECT_EQ(easy.source.find("item/magma"), std::string::npos);
    EXPECT_EQ(easy.source.find("enemy/enemy"), std::string::npos) << "a block of chance 0 is never kept";
    // Adding 50 before the integer division rounds halves up: 650 gives 7, where rounding to the
    // even neighbour would give 6.
    EXPECT_NE(easy.source.find(fmt::format("wait {}", (y + 50) / 100)), std::string::npos) << easy.source;
    const Composed hard = make(5, true);
    EXPECT_NE(hard.source.find("item/magma"), std::string::npos);
    EXPECT_EQ(hard.source.find("item/water"), std::string::npos);
}

TEST(ComposeTest, FaultsAreToldWithTheirLine) {
    struct Case {
        std::string replace, with, expected;
    };
    // The 'left' row holds only while seed 1 draws that side. In the row that drops the first
    // "end", the remaining one closes the "maybe" and the "if" stays open. The missing spy shows
    // in the finished stage, so its message names stage and seed instead of a line.
    const Case cases[] = {
        {"let y = 550..700 step 50", "let y = 700..500", "two-shelves.idea:7: the range of \"y\" is empty"},
        {"{x + 100}", "{x + width}", "two-shelves.idea:12: \"width\" is not let before this line"},
        {"{y / 1000}", "{y / 0}", "two-shelves.idea:12: \"y / 0\" divides by 0"},
        {"rot={-(y - 500) / 20}", "rot={side * 1}", "'left' is a word where * needs a number"},
        {"idea two-shelves", "stage 3", "an idea has no \"stage\" line"},
        {"mission jewel", "difficulty 3", "an idea has no \"difficulty\" line"},
        {"end\nmaybe 0", "maybe 0", "an \"if\" or \"maybe\" without its \"end\""},
        {"spy/spy 100 100", "", "stage 7, seed 1: a stage has one \"spy\", this one has 0"},
    };
    for (const Case& one : cases) {
        std::string idea(kIdea);
        // If a piece is no longer in the idea, find gives npos and replace throws, so an outdated
        // case cannot pass unnoticed.
        idea.replace(idea.find(one.replace), one.replace.size(), one.with);
        const Composed composed = make(1, false, idea);
        ASSERT_FALSE(composed.errors.empty()) << one.expected;
        EXPECT_NE(composed.errors[0].text().find(one.expected), std::string::npos) << composed.errors[0].text();
    }
}

} // namespace
} // namespace tw::stages
