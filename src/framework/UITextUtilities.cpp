/*
 * Finds the word under a click in laid-out text and opens it when it is a web link. pointerClick
 * has the screen point turned into a layout position, then a line, a character index and the word
 * around it; LinkToOpen checks and completes that word, and an empty string from either step ends
 * the click. Layout y grows upward. Lines are compared in pixels, while character boxes are scaled
 * down to the point's units.
 */
#include "framework/UITextUtilities.h"

#include "engine/core/Log.h"
#include "engine/core/Pattern.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Camera.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace tw {
namespace {

// Plain spaces go as well as tags, so "a b" becomes "ab".
const Pattern& tagsAndSpaces() {
    static const Pattern p("<[^>]+>| ");
    return p;
}

} // namespace

std::string UITextUtilities::RemoveHtmlLikeTags(std::string_view text) {
    std::string stripped = tagsAndSpaces().replace(text, "");
    const auto first = stripped.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return stripped.substr(first, stripped.find_last_not_of(" \t\r\n") - first + 1);
}

bool UITextUtilities::hasLinkText(std::string_view text) {
    static const Pattern hosts(R"((^|[\n ])(?<url>(www|ftp)\.[^ ,"\s<]*))", Pattern::IgnoreCase);
    static const Pattern schemes(R"((^|[\n ])(?<url>(http://www\.|http://|https://)[^ ,"\s<]*))", Pattern::IgnoreCase);
    const std::string stripped = tagsAndSpaces().replace(text, "");
    return hosts.search(stripped).has_value() || schemes.search(stripped).has_value();
}

// Gives -1 above the first line and lineCount below the last, so callers must check the range
// before indexing.
int UITextUtilities::GetUnclampedCharacterLineFromPosition(const TextLayout& layout, Vec2 point, float pixelsPerUnit) {
    const float y = point.y * pixelsPerUnit;
    float previousBottom = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const LineBox& line = layout.lines[static_cast<std::size_t>(i)];
        // The point lies in the gap above line i, and the nearer line wins. With a previous bottom
        // of -16 and a top of -20 the middle is -18: y = -17 gives i - 1, y = -19 gives i.
        if (y > line.top)
            return y > line.top - (line.top - previousBottom) / 2 ? i - 1 : i;
        const float bottom = line.top - line.height;
        if (y > bottom)
            return i;
        previousBottom = bottom;
    }
    return layout.lineCount();
}

int UITextUtilities::GetLineEndPosition(const TextLayout& layout, int line) {
    line = std::max(line, 0);
    if (line + 1 < layout.lineCount())
        return layout.lines[static_cast<std::size_t>(line + 1)].firstCharacter - 1;
    return layout.characterCount();
}

int UITextUtilities::GetLineStartPosition(const TextLayout& layout, int line) {
    if (layout.lines.empty())
        return 0;
    // The empty layout has to return first: std::clamp needs an upper bound that is not below the
    // lower one.
    line = std::clamp(line, 0, layout.lineCount() - 1);
    return layout.lines[static_cast<std::size_t>(line)].firstCharacter;
}

int UITextUtilities::GetCharacterIndexFromPosition(const TextLayout& layout, Vec2 point, float pixelsPerUnit) {
    if (layout.lines.empty())
        return 0;
    const int line = GetUnclampedCharacterLineFromPosition(layout, point, pixelsPerUnit);
    if (line < 0)
        return 0;
    if (line >= layout.lineCount())
        return layout.characterCount();
    const int first = layout.lines[static_cast<std::size_t>(line)].firstCharacter;
    const int end = std::min(GetLineEndPosition(layout, line), layout.characterCount());
    for (int i = first; i < end; ++i) {
        const CharacterBox& box = layout.characters[static_cast<std::size_t>(i)];
        const float left = box.x / pixelsPerUnit, width = box.width / pixelsPerUnit;
        // The left half of a box gives its own index and the right half moves on: with left 10 and
        // width 8, x = 13 gives i, while x = 15 goes to the next box.
        if (point.x - left < left + width - point.x)
            return i;
    }
    return GetLineEndPosition(layout, line);
}

std::string UITextUtilities::GetCharFromIndex(const TextLayout& layout, int index) {
    if (index < 0 || index >= layout.characterCount())
        return {};
    const std::size_t start = layout.characters[static_cast<std::size_t>(index)].byteOffset;
    // A character can take several bytes, so it ends where the next one starts, or at the end of
    // the text.
    const std::size_t end = index + 1 < layout.characterCount()
                                ? layout.characters[static_cast<std::size_t>(index + 1)].byteOffset
                                : layout.text.size();
    return layout.text.substr(start, end - start);
}

std::string UITextUtilities::GetWordFromCharIndex(std::string_view text, std::size_t byteOffset) {
    byteOffset = std::min(byteOffset, text.size());
    std::string before(text.substr(0, byteOffset));
    std::string after(text.substr(byteOffset));
    // The space itself stays in front: "go home now" at offset 5 splits into " ho" and "me",
    // giving " home". LinkToOpen strips it later.
    if (const auto space = before.rfind(' '); space != std::string::npos)
        before.erase(0, space);
    if (const auto feed = before.find('\n'); feed != std::string::npos)
        before.erase(0, feed);
    if (const auto space = after.find(' '); space != std::string::npos)
        after.erase(space);
    if (const auto feed = after.find('\n'); feed != std::string::npos)
        after.erase(feed);
    std::string word = before + after;
    std::erase_if(word, [](char c) { return c == '\n' || c == '\r'; });
    return word;
}

std::string UITextUtilities::FindIntersectingWord(Text& text, Vec2 screenPoint, const Camera& camera) {
    auto* rect = text.object().get<RectTransform>();
    if (!rect)
        return {};
    const TextLayout& layout = text.layout();
    const Vec2 local = rect->screenToLocal(screenPoint, camera) - text.layoutOrigin();
    const int index = GetCharacterIndexFromPosition(layout, local);
    const std::string character = GetCharFromIndex(layout, index);
    // An index past the last character gives an empty string, so this test also guards the
    // characters access below.
    if (character.empty() || std::isspace(static_cast<unsigned char>(character.front())))
        return {};
    return GetWordFromCharIndex(layout.text, layout.characters[static_cast<std::size_t>(index)].byteOffset);
}

std::string TextClickController::LinkToOpen(std::string_view word) {
    if (word.empty() || !UITextUtilities::hasLinkText(word))
        return {};
    std::string link = UITextUtilities::RemoveHtmlLikeTags(word);
    // Only web pages are opened: an address without its scheme is the browser's usual "www." form.
    std::string lower = link;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.starts_with("www."))
        link = "http://" + link;
    return WebClient::isWebAddress(link) ? link : std::string();
}

void TextClickController::pointerClick(PointerData& data) {
    Text* text = get<Text>();
    const Camera* camera = data.camera ? data.camera.get() : Camera::main();
    if (!text || !camera)
        return;
    const std::string word = UITextUtilities::FindIntersectingWord(*text, data.position, *camera);
    log::debug("Clicked Word: {}", word);
    const std::string link = LinkToOpen(word);
    if (link.empty())
        return;
    log::debug("Opening link: {}", link);
    Sdk::platform().openUrl(link);
}

} // namespace tw
