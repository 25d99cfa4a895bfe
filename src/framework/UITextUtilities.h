#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <string>
#include <string_view>

namespace tw {

class Camera;
class Text;
struct TextLayout;

/// The word of a laid-out text under a screen point, and whether a word is a web link.
class UITextUtilities {
public:
    /// The word under the point with the spaces in front of it, or "" over a space, an empty text or past the end.
    static std::string FindIntersectingWord(Text& text, Vec2 screenPoint, const Camera& camera);
    static bool hasLinkText(std::string_view text);
    /// Without tags and spaces, trimmed.
    static std::string RemoveHtmlLikeTags(std::string_view text);

    /// The character at a point in box space (design pixels from the text's top left, y up).
    static int GetCharacterIndexFromPosition(const TextLayout& layout, Vec2 point, float pixelsPerUnit = 1);
    static int GetUnclampedCharacterLineFromPosition(const TextLayout& layout, Vec2 point, float pixelsPerUnit = 1);
    static int GetLineEndPosition(const TextLayout& layout, int line);
    static int GetLineStartPosition(const TextLayout& layout, int line);
    /// The character's UTF-8 text; empty past the end.
    static std::string GetCharFromIndex(const TextLayout& layout, int index);
    /// The word around the character at a byte offset of the text.
    static std::string GetWordFromCharIndex(std::string_view text, std::size_t byteOffset);
};

/// Opens a web link of its text when it is tapped.
class TextClickController : public Component, public PointerHandler {
public:
    bool handles(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void pointerClick(PointerData& data) override;
    /// The link a tap on that word opens, or "" when the word is no web address.
    static std::string LinkToOpen(std::string_view word);
};

} // namespace tw
