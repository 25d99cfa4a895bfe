/*
 * Follows a tap on a text from the point to the character, from there to the word around it, and
 * on to the web address that is opened. The first tests feed the steps by hand, with a layout
 * built cell by cell and a table of words. The last one lays out a real text in a UI scene and
 * taps it, with a platform that records addresses instead of opening them. Points in a layout have
 * y growing upwards, so lower lines have more negative values.
 */
#include "framework/UITextUtilities.h"

#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

/// Two lines of monospaced cells 10 pixels wide and 20 high: "ab cd" and "efg".
TextLayout twoLines() {
    TextLayout layout;
    layout.text = "ab cd\nefg";
    // The line break is a character of the first row, at index 5 with no width, so "efg" begins at
    // index 6.
    const std::string_view rows[] = {"ab cd\n", "efg"};
    std::size_t offset = 0;
    for (int row = 0; row < 2; ++row) {
        LineBox line;
        // Taken before the row's characters are added; the difference afterwards is the row's
        // count, 6 and then 3.
        line.firstCharacter = layout.characterCount();
        line.top = -20.0f * row;
        line.height = 20;
        int column = 0;
        for (char c : rows[row]) {
            CharacterBox box;
            box.codepoint = static_cast<unsigned char>(c);
            // Runs on across both rows. All characters are single bytes, so offset and character
            // index agree.
            box.byteOffset = offset++;
            box.line = row;
            box.x = 10.0f * column++;
            box.width = c == '\n' ? 0 : 10;
            box.isWhitespace = c == ' ' || c == '\n';
            layout.characters.push_back(box);
        }
        line.characterCount = layout.characterCount() - line.firstCharacter;
        layout.lines.push_back(line);
    }
    return layout;
}

TEST(TextHitTest, FindsTheCharacterAndTheWordUnderAPoint) {
    const TextLayout layout = twoLines();
    struct Case {
        Vec2 point;
        int index;
        std::string character;
    };
    // The result is the first character in the line whose middle lies right of the point. At x =
    // 14 that is b, with its middle at 15; at x = 25 the space's middle is reached and c wins.
    // Past the end of the last line or below it the result is 9, the character count, which has no
    // character. Above the text the first line is used.
    const Case cases[] = {
        {{2, -5}, 0, "a"},  {{14, -5}, 1, "b"}, {{25, -5}, 3, "c"}, {{42, -25}, 9, ""},
        {{3, -25}, 6, "e"}, {{0, 10}, 0, "a"},  {{3, -60}, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        const int index = UITextUtilities::GetCharacterIndexFromPosition(layout, c.point);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(UITextUtilities::GetCharFromIndex(layout, index), c.character);
    }
    // Exactly at the middle of a cell the next character wins.
    EXPECT_EQ(UITextUtilities::GetCharacterIndexFromPosition(layout, {15, -5}), 2);
    // A word keeps the space in front of it, but not a line break, as the next check shows.
    EXPECT_EQ(UITextUtilities::GetWordFromCharIndex(layout.text, 4), " cd");
    EXPECT_EQ(UITextUtilities::GetWordFromCharIndex(layout.text, 7), "efg");
    EXPECT_EQ(UITextUtilities::RemoveHtmlLikeTags(" <b>cd</b> "), "cd");
}

TEST(TextHitTest, TellsWebLinksAndOpensOnlyWebAddresses) {
    struct Case {
        const char* word;
        bool link;
        const char* opened;
    };
    const Case cases[] = {
        {"www.example.com", true, "http://www.example.com"},
        {" https://example.com/privacy", true, "https://example.com/privacy"},
        {"HTTP://Example.com", true, "HTTP://Example.com"},
        {"<color=#0af>http://x.org</color>", true, "http://x.org"},
        {"ftp.example.com", true, ""},
        {"example.com", false, ""},
        {"seewww.example.com", false, ""},
        {"javascript:alert(1)", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(UITextUtilities::hasLinkText(c.word), c.link);
        EXPECT_EQ(TextClickController::LinkToOpen(c.word), c.opened);
    }
}

/// Keeps the addresses it is asked to open.
class RecordingPlatform final : public PlatformProvider {
public:
    explicit RecordingPlatform(std::vector<std::string>& opened) : m_opened(opened) {}
    bool openUrl(std::string_view url) override {
        // Copies the address, since the view need not outlive the call.
        m_opened.emplace_back(url);
        return true;
    }
    bool shareText(std::string_view, std::string_view) override { return false; }

private:
    // Belongs to the test and has to outlive this provider.
    std::vector<std::string>& m_opened;
};

class TextLinkTest : public testing::UiTest {
protected:
    TextLinkTest() { Sdk::install(std::make_unique<RecordingPlatform>(opened)); }
    // Runs while the vector still exists, as members are destroyed only after this body.
    ~TextLinkTest() override { Sdk::reset(); }

    /// A point in the left half of a character's cell, in design pixels: the character's own, as the middle already
    /// belongs to the next one.
    Vec2 designPointOf(Text& text, int index) {
        const Rect cell = text.characterRect(index);
        const Vec2 point{cell.x + cell.width / 4, cell.centre().y};
        // The cell is in the text's own coordinates; it goes through the camera to the screen and
        // from there to the design pixels that tap() takes.
        const Vec2 onScreen = text.object().get<RectTransform>()->localToScreen(point, *camera);
        return Canvas::screenToDesign(onScreen);
    }

    std::vector<std::string> opened;
};

TEST_F(TextLinkTest, ATapOnALinkInALaidOutTextOpensIt) {
    RectTransform& rect = place("Terms", {60, 300, 600, 200});
    Text& text = rect.object().add<Text>("Read the terms at\nhttps://example.com/terms today.", 36);
    rect.object().add<TextClickController>();
    // The character rectangles used below need a text that has been laid out.
    frames(1);
    const std::string& shown = text.shownText();
    // find() gives byte offsets, which serve as character indices because the text is plain ASCII.
    // For "terms" it finds the ordinary word in the first line, not the end of the address.
    const int inLink = static_cast<int>(shown.find("example"));
    const int inWord = static_cast<int>(shown.find("terms"));
    const int onSpace = static_cast<int>(shown.find(' '));

    auto wordAt = [&](int index) {
        return UITextUtilities::FindIntersectingWord(text, screen(designPointOf(text, index)), *camera);
    };
    EXPECT_EQ(wordAt(inLink), "https://example.com/terms");
    EXPECT_EQ(wordAt(inWord), " terms");
    EXPECT_EQ(wordAt(onSpace), "");

    // The plain word goes first, so that an address opened by mistake would show before the real
    // link adds one.
    tap(designPointOf(text, inWord));
    EXPECT_TRUE(opened.empty());
    tap(designPointOf(text, inLink));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/terms"}));
}

} // namespace
} // namespace tw
