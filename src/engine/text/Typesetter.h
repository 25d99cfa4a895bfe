#pragma once

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <string_view>

namespace tw {

/// Sets text in boxes: font fallback (Quicksand, then Noto Sans for Cyrillic, Thai and Arabic, then the CJK face of
/// the language), right-to-left paragraphs, word breaks in scripts without spaces, rich text, outlines and best fit.
/// Glyph pictures go into one shared atlas. Main thread only.
class Typesetter {
public:
    /// Sets `source` in a box of `box` design pixels; a side of 0 or less is unbounded. `rasterScale` is how many
    /// screen pixels a design pixel covers: it makes the glyph pictures sharp and leaves the layout as it is.
    static TextLayout layout(std::string_view source, const TextStyle& style, Vec2 box, float rasterScale = 1);
    /// The size the text covers at its own size, with lines no wider than `maxWidth` (0 or less: unbounded).
    static Vec2 preferredSize(std::string_view source, const TextStyle& style, float maxWidth = 0);
    /// Whether a paragraph of this text is read from the right: its first letter with a direction is Hebrew, Arabic
    /// or of a script near them (their presentation forms too).
    static bool readsFromRight(std::string_view source);

    /// A BCP 47 tag ("en", "ja", "ko", "zh-Hans", "zh-Hant", "th", "ar"...). It picks the CJK face and the
    /// language's own shaping and line breaking. The default is "en".
    static void setLanguage(std::string_view tag);
    static const std::string& language();

    static GlyphAtlas& atlas();
};

} // namespace tw
