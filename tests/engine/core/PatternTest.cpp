/*
 * Checks the regular expression wrapper through its public calls: searching, whole-text matching,
 * replacing, splitting and error reporting. Patterns are compiled once and then run over UTF-8
 * text, with groups read back from the match objects. The cases lean on the edges, such as empty
 * matches, missing groups, broken encodings and very long input.
 */
#include "engine/core/Pattern.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Pattern, SearchesWithGroupsAndUnicodeClasses) {
    const Pattern entry("([\\w \\t]+)=([^\\r\\n]+)");
    const std::string text = "x.y=1\r\nnäme b = c\nempty=\n";
    const auto matches = entry.searchAll(text);
    // The dot is outside the class, so the first key is "y" and not "x.y". The line "empty=" gives
    // no match, since group 2 needs at least one character before the line end.
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].group(1), "y");
    EXPECT_EQ(matches[0].group(2), "1");
    // \w takes letters beyond ASCII.
    EXPECT_EQ(matches[1].group(1), "näme b ");
    EXPECT_EQ(matches[1].group(2), " c");
    EXPECT_TRUE(Pattern("\\s+").matches("\t\n\xE2\x80\x83"));
    // Asking for a group the expression does not have gives an empty string, not an error;
    // hasGroup tells the two apart.
    EXPECT_FALSE(matches[0].hasGroup(3));
    EXPECT_EQ(matches[0].group(3), "");
}

TEST(Pattern, MatchesOnlyTheWholeText) {
    const Pattern digits("[0-9]+");
    EXPECT_TRUE(digits.matches("2024"));
    EXPECT_FALSE(digits.matches("2024a"));
    EXPECT_FALSE(digits.matches(""));
    // The first alternative matches only "a"; a whole-text match must go on to try the second.
    EXPECT_TRUE(Pattern("a|ab").matches("ab"));
    EXPECT_TRUE(Pattern("abc", Pattern::IgnoreCase).matches("ABC"));
}

TEST(Pattern, ReplacesWithGroupsAndCallbacks) {
    const Pattern pair("(\\w+)=(\\w+)");
    // $$ gives a plain dollar sign, and a name the expression lacks, such as ${x}, gives nothing.
    EXPECT_EQ(pair.replace("a=1;b=2", "$2<-$1 $$ ${x}"), "1<-a $ ;2<-b $ ");
    EXPECT_EQ(Pattern("(?<k>\\w+)=").replace("key=v", "[${k}]"), "[key]v");
    EXPECT_EQ(Pattern("!}").replace("one!}two!}", ""), "onetwo");
    EXPECT_EQ(Pattern("\\d").replace("a1b22", [](const PatternMatch& m) { return "<" + std::string(m.group()) + ">"; }),
              "a<1>b<2><2>");
    // Empty matches step over whole characters, never into the middle of one.
    EXPECT_EQ(Pattern("x*").replace("aé", "-"), "-a-é-");
}

TEST(Pattern, SplitsKeepingEmptyPieces) {
    // The two separators at the end leave two empty pieces, whereas the empty expression below
    // adds none at either edge.
    EXPECT_EQ(Pattern("`").split("a=1`b=2``"), (std::vector<std::string>{"a=1", "b=2", "", ""}));
    EXPECT_EQ(Pattern(",\\s*").split("x"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(Pattern("").split("ab"), (std::vector<std::string>{"a", "b"}));
}

TEST(Pattern, RefusesBadExpressionsAndSurvivesBadText) {
    std::string error;
    EXPECT_FALSE(Pattern::compile("(unclosed", Pattern::None, &error));
    EXPECT_NE(error.find("offset"), std::string::npos);
    EXPECT_THROW(Pattern("[z-a]"), std::invalid_argument);
    // Text that is not UTF-8 is searched all the same.
    const auto found = Pattern("b+").search("a\xff\xfe"
                                            "bb");
    ASSERT_TRUE(found);
    // Positions count bytes: "a", 0xFF and 0xFE stand before the first "b".
    EXPECT_EQ(found->position(), 3u);
}

TEST(Pattern, HandlesLongTextsWithoutRecursion) {
    // The configuration grammar's block rule over a large text: the standard library's engine overflows its stack.
    std::string text = "KEY={!";
    text += std::string(200'000, 'x');
    text += "\n!}\n";
    const Pattern block("([\\w \\t]+)=\\s*{!([^!]+[^}]+[^\\n]+)");
    const auto match = block.search(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->group(1), "KEY");
    // The three extra characters are the line break, taken by the first class, then "!" by the
    // second and "}" by the third.
    EXPECT_EQ(match->group(2).size(), 200'000u + 3);
}

} // namespace
} // namespace tw
