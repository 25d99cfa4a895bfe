/*
 * Feeds marked-up literals to the rich text parser and to the colour reader, and compares what
 * comes back. A parse gives the shown text with the tags taken out, and runs that say which
 * stretch of that text has which colour, weight and size. The second argument of the parse is the
 * text's own size, on which percentages are based.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

struct Case {
    const char* source;
    const char* shown;
};

TEST(RichText, TakesOutItsOwnTagsAndShowsEverythingElse) {
    // A tag goes only if its value can be read. An unknown colour or a size of -3 leaves the
    // opening tag in the text, while the closing tag after it still goes.
    const Case cases[] = {
        {"<color=yellow>7</color>/30", "7/30"},
        {"<color='#ffff00'><b>[Jungle]</b></color>", "[Jungle]"},
        {"<size=40>Big</size> <size=50%>small</size>", "Big small"},
        {"a < b > c", "a < b > c"},
        {"<i>kept</i>", "<i>kept</i>"},
        {"<color=nonsense>x</color>", "<color=nonsense>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"open <b", "open <b"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichText::parse(c.source, 30).text, c.shown) << c.source;
}

TEST(RichText, RunsCoverTheTextWithTheStyleOfTheirTags) {
    const RichText rich = RichText::parse("a<color=#ff000080>b<b>c<size=50%>d</size></b></color>e", 40);
    ASSERT_EQ(rich.text, "abcde");
    ASSERT_EQ(rich.runs.size(), 5u);
    // Each run must begin where the last one ended, so a gap and an overlap both fail.
    std::size_t expectedBegin = 0;
    for (const StyleRun& run : rich.runs) {
        EXPECT_EQ(run.begin, expectedBegin);
        expectedBegin = run.end;
    }
    EXPECT_EQ(expectedBegin, rich.text.size());

    EXPECT_FALSE(rich.runs[0].color);
    EXPECT_EQ(rich.runs[1].color, Color::hex(0xff000080, true));
    EXPECT_TRUE(rich.runs[2].bold);
    EXPECT_EQ(rich.runs[3].size, 20.0f) << "a percentage is of the text's own size";
    EXPECT_TRUE(rich.runs[3].bold);
    EXPECT_FALSE(rich.runs[4].color) << "closing tags pop back to the plain style";
    EXPECT_FALSE(rich.runs[4].bold);
}

TEST(RichText, ReadsColoursByNameAndByDigits) {
    EXPECT_EQ(parseColor("yellow"), Color::hex(0xFFFF00));
    EXPECT_EQ(parseColor("\"#1e1b33\""), Color::hex(0x1e1b33));
    EXPECT_FALSE(parseColor("#12345"));
    EXPECT_FALSE(parseColor("#zzzzzz"));
}

} // namespace
} // namespace tw
