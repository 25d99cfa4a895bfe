/*
 * Sets short texts in many scripts with Typesetter::layout and checks the lines, character cells,
 * glyph rectangles and atlas pictures of the result. Positions count from the top left of the box
 * with y growing upwards, so whatever lies below the top edge has a negative y. A box side of 0
 * sets no limit on that side, which the tests use to measure a text freely. Glyphs, cells and
 * lines refer to each other by index: a glyph names its character and a character names its line.
 */
#include "engine/text/Typesetter.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>
#include <variant>

namespace tw {
namespace {

// With best fit off the size asked for is the size set, and with the block at the start and top
// its position does not depend on how much room is left.
TextStyle plainStyle(float size = 30) {
    TextStyle style;
    style.size = size;
    style.bestFit = false;
    style.align = TextAlign::Start;
    style.anchor = TextAnchor::Top;
    return style;
}

/// The characters that begin a line, as indices.
std::vector<int> lineStarts(const TextLayout& layout) {
    std::vector<int> starts;
    for (const LineBox& line : layout.lines)
        starts.push_back(line.firstCharacter);
    return starts;
}

TEST(Typesetter, WrapsAtSpacesWithinTheBox) {
    const TextLayout layout = Typesetter::layout("The spy walks on his own towards the jewels", plainStyle(), {200, 0});
    // A text on one line would pass the checks below without testing a single break.
    ASSERT_GT(layout.lineCount(), 2);
    for (const LineBox& line : layout.lines) {
        EXPECT_LE(line.width, 200.5f);
        // The first line has no character before it, so index -1 must not be read. For the others,
        // the space at which the text broke stays behind as the last character of the line before.
        if (line.firstCharacter > 0)
            EXPECT_TRUE(layout.characters[line.firstCharacter - 1].isWhitespace) << "a line begins with a new word";
    }
    for (std::size_t i = 1; i < layout.lines.size(); ++i)
        EXPECT_LT(layout.lines[i].top, layout.lines[i - 1].top) << "lines go down the box";
}

TEST(Typesetter, BreaksThaiBetweenWordsThoughItHasNoSpaces) {
    // ฉัน|ชอบ|กิน|ข้าว|ผัด|มาก, as character offsets of the word starts.
    const std::string thai = "ฉันชอบกินข้าวผัดมาก";
    // The offsets count code points, not bytes: the first word has 3 characters but 9 bytes in
    // UTF-8, and the fourth has 4, which is why 9 is followed by 13.
    const std::set<int> wordStarts{0, 3, 6, 9, 13, 16};
    const TextLayout layout = Typesetter::layout(thai, plainStyle(30), {110, 0});
    ASSERT_GT(layout.lineCount(), 1);
    for (int start : lineStarts(layout))
        EXPECT_TRUE(wordStarts.contains(start)) << "a line begins inside a word, at character " << start;
}

TEST(Typesetter, SetsArabicFromTheRight) {
    TextStyle style = plainStyle();
    // On a single line the first and last letters can be compared by x alone.
    style.wrap = false;
    const TextLayout layout = Typesetter::layout("مرحبا بالعالم", style, {600, 0});
    ASSERT_EQ(layout.lineCount(), 1);
    // The characters are kept in reading order, so for Arabic their x falls as the index grows.
    EXPECT_GT(layout.characters.front().x, layout.characters.back().x) << "the first letter stands rightmost";
    // The style asks for TextAlign::Start, which here means the right edge of the 600 wide box.
    EXPECT_NEAR(layout.bounds.x + layout.bounds.width, 600, 0.5f) << "the start of a right-to-left line is its right";
}

TEST(Typesetter, FallsBackToAFaceThatHasTheLetters) {
    const TextLayout layout = Typesetter::layout("Gold Золото 金币 ทอง ذهب", plainStyle(), {0, 0});
    // Every character that some glyph claims to draw. A character missing from this set was left
    // without a picture, unless its script shares glyphs between letters.
    std::set<int> drawn;
    for (const GlyphQuad& glyph : layout.glyphs)
        drawn.insert(glyph.character);
    for (int i = 0; i < layout.characterCount(); ++i) {
        const CharacterBox& c = layout.characters[i];
        // Thai vowel marks and Arabic letters may be drawn by a neighbour's glyph; spaces by none.
        if (c.isWhitespace || (c.codepoint >= 0x0E00 && c.codepoint < 0x0E80) ||
            (c.codepoint >= 0x0600 && c.codepoint < 0x0700))
            continue;
        EXPECT_TRUE(drawn.contains(i)) << "no glyph for U+" << std::hex << c.codepoint;
    }
}

TEST(Typesetter, ReportsCharactersThatNoneOfItsFacesDraws) {
    const TextLayout covered = Typesetter::layout("Gold Золото 金币 ทอง ذهب Vàng", plainStyle(), {0, 0});
    EXPECT_TRUE(covered.missingGlyphs.empty())
        << "U+" << std::hex << (covered.missingGlyphs.empty() ? 0 : covered.missingGlyphs[0]);
    // A private-use character has a glyph in no face; a cuneiform sign only in a face the game does not set text in.
    const TextLayout missing = Typesetter::layout("Gold \uE000 \U00012000 \uE000", plainStyle(), {0, 0});
    // U+E000 stands in the text twice but is reported once.
    EXPECT_EQ(missing.missingGlyphs, (std::vector<std::uint32_t>{0xE000, 0x12000}));
}

TEST(Typesetter, SetsLinesTheSameDistanceApartInEveryScript) {
    // The faces of Thai, Arabic and the CJK scripts ask for taller lines than the game's face; a box that holds two
    // lines of Latin letters holds two lines of any script.
    for (const std::string text : {"Gold for you", "金币给你", "ทองสำหรับคุณ", "ذهب لك", "Золото"}) {
        // The line break is written out and the box is unlimited, so the height comes from two
        // lines and not from wrapping.
        const TextLayout two = Typesetter::layout(text + "\n" + text, plainStyle(24), {0, 0});
        ASSERT_EQ(two.lineCount(), 2) << text;
        // Two lines of size 24 take 60, which is 30 a line or 1.25 times the size. A face that
        // brought its own taller line height would go beyond the 1.5 of slack.
        EXPECT_NEAR(two.bounds.height, 60, 1.5f) << text;
        // The same two lines must also fit a box of exactly that height.
        EXPECT_FALSE(Typesetter::layout(text + "\n" + text, plainStyle(24), {400, 60}).overflows) << text;
    }
}

TEST(Typesetter, BestFitShrinksButNotBelowTheSmallestSize) {
    TextStyle style = plainStyle(48);
    style.bestFit = true;
    style.minSize = 22;
    const std::string text = "Pull the pins to open the way";

    // The text fits at 48 here, so best fit must leave the size alone.
    const TextLayout roomy = Typesetter::layout(text, style, {1000, 100});
    EXPECT_EQ(roomy.size, 48);

    // At 48 a single line is about 60 high, so this box has no room for a second one and 300 is
    // too narrow for the whole text in one. The size has to drop, and the result must then fit
    // both ways.
    const TextLayout tight = Typesetter::layout(text, style, {300, 80});
    EXPECT_LT(tight.size, 48);
    EXPECT_GE(tight.size, 22);
    EXPECT_FALSE(tight.overflows);
    EXPECT_LE(tight.bounds.height, 80.01f);
    EXPECT_LE(tight.bounds.width, 300.01f);

    // A line at size 22 is about 27 high, so a height of 40 holds just one, far too little for
    // three copies of the text. The size stops at the minimum and the layout reports the overflow
    // instead of shrinking further.
    const TextLayout hopeless = Typesetter::layout(text + " " + text + " " + text, style, {120, 40});
    EXPECT_EQ(hopeless.size, 22);
    EXPECT_TRUE(hopeless.overflows);
}

TEST(Typesetter, BreaksAWordWiderThanTheBox) {
    // There is no space to break at, so the word has to be split between its letters.
    const TextLayout layout = Typesetter::layout("Supercalifragilistic", plainStyle(30), {100, 0});
    EXPECT_GT(layout.lineCount(), 1);
    EXPECT_LE(layout.bounds.width, 100.5f);
}

TEST(Typesetter, GivesEachCharacterACellInReadingOrder) {
    const TextLayout layout = Typesetter::layout("AB C\nDE", plainStyle(), {0, 0});
    // A, B, the space, C, the line break, D and E: the line break counts as a character with an
    // index of its own, so D has index 5.
    ASSERT_EQ(layout.characterCount(), 7);
    ASSERT_EQ(layout.lineCount(), 2);
    EXPECT_EQ(layout.lines[1].firstCharacter, 5);
    EXPECT_EQ(layout.lines[0].characterCount, 5) << "the line break belongs to the line it ends";
    // Cells on a line touch, each beginning where the last one ends. The loop stops before index
    // 4, the line break.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(layout.characters[i].x, layout.characters[i - 1].x + layout.characters[i - 1].width, 0.01f);
    EXPECT_EQ(layout.characters[6].line, 1);
    for (const GlyphQuad& glyph : layout.glyphs) {
        const CharacterBox& cell = layout.characters[glyph.character];
        // The middle of the ink is tested and not its edges, as a letter may reach a little past
        // its cell.
        const float middle = glyph.rect.x + glyph.rect.width / 2;
        EXPECT_GT(middle, cell.x);
        EXPECT_LT(middle, cell.x + cell.width) << "the ink of a letter lies over its cell";
        const LineBox& line = layout.lines[cell.line];
        // A rectangle's y is its lower edge, while a line is placed by its top and reaches down by
        // its height. Both checks allow one unit beyond the line.
        EXPECT_LE(glyph.rect.y + glyph.rect.height, line.top + 1);
        EXPECT_GE(glyph.rect.y, line.top - line.height - 1);
    }
}

// The literal is written in two parts because B is a hex digit: directly after \xff it would be
// read as part of the escape.
TEST(Typesetter, MendsBytesThatAreNotUtf8AndSetsWhatItMeasured) {
    // A downloaded text may hold anything: each bad byte shows as one replacement character, with a cell of its own.
    const TextLayout layout = Typesetter::layout("A\xff"
                                                 "B",
                                                 plainStyle(), {0, 0});
    EXPECT_EQ(layout.text, "A\uFFFDB");
    // The replacement character takes three bytes in UTF-8 but one cell, so cells must be counted
    // on the mended text by character.
    ASSERT_EQ(layout.characterCount(), 3);
    EXPECT_EQ(layout.characters[2].codepoint, U'B');
    EXPECT_GT(layout.characters[2].x, layout.characters[1].x) << "B stands after the mark that took the bad byte";
    // These are the first two bytes of a three-byte character, so the text ends in the middle of a
    // sequence. Measuring it must still give the mark some width.
    EXPECT_GT(Typesetter::preferredSize("\xe2\x82", plainStyle()).x, 0) << "a sequence cut short";
}

TEST(Typesetter, AnchorsTheBlockInTheBox) {
    TextStyle style = plainStyle();
    style.align = TextAlign::Center;
    for (TextAnchor anchor : {TextAnchor::Top, TextAnchor::Middle, TextAnchor::Bottom}) {
        style.anchor = anchor;
        const TextLayout layout = Typesetter::layout("Next", style, {400, 200});
        const float top = layout.bounds.y + layout.bounds.height;
        // The top of the box is 0 and the box reaches down to -200. A block 40 high would have its
        // top at 0, at -80 in the middle and at -160 at the bottom.
        const float expectedTop = anchor == TextAnchor::Top      ? 0
                                  : anchor == TextAnchor::Middle ? -(200 - layout.bounds.height) / 2
                                                                 : -(200 - layout.bounds.height);
        EXPECT_NEAR(top, expectedTop, 0.01f);
        // The anchor moves the block up and down only: centred in a width of 400, its middle stays
        // at 200.
        EXPECT_NEAR(layout.bounds.x + layout.bounds.width / 2, 200, 0.5f);
    }
}

TEST(Typesetter, ColoursTaggedLettersAndSizesThem) {
    TextStyle style = plainStyle(30);
    const TextLayout layout = Typesetter::layout("a<color=red>b</color><size=60>c</size>", style, {0, 0});
    ASSERT_EQ(layout.text, "abc");
    // One glyph for each letter, so that the indices below pick out a, b and c.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].color, Color::white());
    EXPECT_EQ(layout.glyphs[1].color, Color::hex(0xFF0000));
    // Size 60 is twice the 30 of the first letter. The factor of 1.6 leaves room for the different
    // shapes of a and c.
    EXPECT_GT(layout.glyphs[2].rect.height, layout.glyphs[0].rect.height * 1.6f);
}

TEST(Typesetter, OutlinesEveryGlyphUnderneath) {
    TextStyle style = plainStyle();
    style.outlineWidth = 4;
    const TextLayout layout = Typesetter::layout("Hint", style, {0, 0});
    ASSERT_EQ(layout.outline.size(), layout.glyphs.size());
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        // An outline of 4 grows the picture on both sides, so it is 8 wider than its glyph.
        EXPECT_NEAR(layout.outline[i].rect.width, layout.glyphs[i].rect.width + 8, 1.5f);
        // The outline keeps the index of its letter, so what is done to one letter can be done to
        // its outline too.
        EXPECT_EQ(layout.outline[i].character, layout.glyphs[i].character);
    }
}

// The last argument of layout is the scale. It may change how many atlas pixels a glyph gets, but
// not where the glyph stands in the box.
TEST(Typesetter, DrawsSharperPicturesAtAHigherScaleWithTheSameLayout) {
    const TextLayout base = Typesetter::layout("Gold", plainStyle(), {0, 0}, 1);
    const TextLayout dense = Typesetter::layout("Gold", plainStyle(), {0, 0}, 2);
    ASSERT_EQ(base.glyphs.size(), dense.glyphs.size());
    for (std::size_t i = 0; i < base.glyphs.size(); ++i) {
        EXPECT_NEAR(base.glyphs[i].rect.x, dense.glyphs[i].rect.x, 1.0f);
        // These coordinates are in atlas pixels and not in shares of the texture, so their
        // difference is the width of the picture in pixels.
        const float basePixels = base.glyphs[i].uvBottomRight.x - base.glyphs[i].uvTopLeft.x;
        const float densePixels = dense.glyphs[i].uvBottomRight.x - dense.glyphs[i].uvTopLeft.x;
        EXPECT_NEAR(densePixels, basePixels * 2, 3);
    }
    // The atlas holds ink where the glyph says.
    const auto* pixels = std::get_if<Bitmap>(&dense.atlas->source());
    // The pixels can be read only if the atlas texture is backed by a Bitmap; for another kind of
    // source get_if gives null, and the loop below must not run.
    ASSERT_TRUE(pixels);
    const GlyphQuad& g = dense.glyphs[0];
    int covered = 0;
    // Counts the pixels of the first glyph that are more than half covered. A wrong place in the
    // atlas, or a picture that was not written, would leave the count near zero.
    for (int y = static_cast<int>(g.uvTopLeft.y); y < static_cast<int>(g.uvBottomRight.y); ++y)
        for (int x = static_cast<int>(g.uvTopLeft.x); x < static_cast<int>(g.uvBottomRight.x); ++x)
            covered += *pixels->at(x, y) > 128;
    EXPECT_GT(covered, 50);
}

TEST(GlyphAtlas, StartsANewGenerationWhenFull) {
    GlyphAtlas atlas(64);
    int placed = 0;
    // A full atlas answers with something that tests false, which ends the loop.
    while (atlas.reserve(20, 20))
        ++placed;
    // Three pictures of 20 take 60 of the 64 pixels in a row, so with padding a fourth fits
    // neither across nor down.
    EXPECT_EQ(placed, 9) << "three shelves of three, with padding";
    EXPECT_FALSE(atlas.reserve(80, 1)) << "larger than the atlas";
    const auto oldTexture = atlas.texture();
    atlas.clear();
    // Filling the atlas and being refused leave the generation alone; the one clear brings it to
    // 2. A layout keeps the generation it was made with, so it can tell that its glyph places are
    // out of date.
    EXPECT_EQ(atlas.generation(), 2u);
    EXPECT_NE(atlas.texture(), oldTexture);
    EXPECT_TRUE(atlas.reserve(20, 20));
}

// The first letter with a direction decides; digits, signs and spaces before it do not, and broken bytes are not one.
TEST(Typesetter, TellsATextReadFromTheRightByItsFirstLetter) {
    // A text without a letter counts as read from the left, as the empty one shows.
    const std::pair<std::string_view, bool> cases[] = {
        {"+ hint + skip", false},
        {"\u0645\u0643\u0627\u0641\u0623\u0629", true},
        {"500 + \u062A\u0644\u0645\u064A\u062D", true},
        {"\u05E9\u05DC\u05D5\u05DD", true},
        {"\u00DCberspringen", false},
        {"\u0440\u0435\u043A\u043B\u0430\u043C\u0430", false},
        {"\xFF\xFE \u0627", true},
        {"", false},
    };
    for (const auto& [text, fromRight] : cases)
        EXPECT_EQ(Typesetter::readsFromRight(text), fromRight) << text;
}

} // namespace
} // namespace tw
