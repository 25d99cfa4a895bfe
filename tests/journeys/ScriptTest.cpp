/*
 * Checks how script text becomes numbered lines of words, and which spellings count as numbers.
 * Parsing reports trouble through the script's error string, the number readers through an empty
 * result.
 */
#include "Script.h"

#include <gtest/gtest.h>

namespace tw::drive {
namespace {

using Words = std::vector<std::string>;

TEST(ScriptTest, SplitsLinesIntoWordsWithQuotes) {
    const Script script = parseScript("# a comment\n"
                                      "\n"
                                      "  wait 1.5\r\n"
                                      "expect Title \"Hello, world\"\n"
                                      "type \"say \\\"hi\\\" \\\\ \" x\n"
                                      "expect Empty \"\"\n"
                                      "expect Two \"one\\ntwo\" one\\n\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.lines.size(), 5u);
    // The comment and the blank line give no entry but still count, so the first kept line is
    // number 3. Its text has lost the indent and the carriage return.
    EXPECT_EQ(script.lines[0].number, 3);
    EXPECT_EQ(script.lines[0].text, "wait 1.5");
    EXPECT_EQ(script.lines[0].words, (Words{"wait", "1.5"}));
    EXPECT_EQ(script.lines[1].words, (Words{"expect", "Title", "Hello, world"}));
    EXPECT_EQ(script.lines[2].words, (Words{"type", "say \"hi\" \\ ", "x"}));
    EXPECT_EQ(script.lines[3].words, (Words{"expect", "Empty", ""}));
    // Outside quotes the backslash and the n stay two ordinary characters.
    EXPECT_EQ(script.lines[4].words, (Words{"expect", "Two", "one\ntwo", "one\\n"})) << "a line break in quotes only";
}

TEST(ScriptTest, AnOpenQuoteNamesItsLine) {
    EXPECT_EQ(parseScript("wait 1\nexpect Title \"Hello\n").error, "line 2: a quote is not closed");
}

TEST(ScriptTest, ReadsNumbersWhole) {
    EXPECT_EQ(parseNumber("2.5"), 2.5);
    EXPECT_EQ(parseNumber("-3"), -3);
    // Trailing letters, a leading space, a value too large for a double and the non-finite names
    // are all refused.
    for (const char* bad : {"", "2s", "1e400", "nan", "inf", " 1"})
        EXPECT_FALSE(parseNumber(bad)) << bad;
    EXPECT_EQ(parseInteger("40"), 40);
    EXPECT_FALSE(parseInteger("4.0"));
}

} // namespace
} // namespace tw::drive
