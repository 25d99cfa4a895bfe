#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

/// Where lines sit across the box. In a right-to-left paragraph `Start` is the right edge.
enum class TextAlign { Start, Center, End };
/// Where the block of lines sits up and down the box.
enum class TextAnchor { Top, Middle, Bottom };

struct TextStyle {
    /// Design pixels.
    float size = 36;
    /// With `bestFit`, the text shrinks towards this size before it is allowed to overflow.
    float minSize = 22;
    bool bestFit = true;
    /// Breaks lines at word boundaries (in Thai too); a word wider than the box is broken where it must be.
    bool wrap = true;
    /// Reads <b>, <color=...> and <size=...>; see `RichText`.
    bool rich = true;
    /// Heavier than the usual face, which is already bold.
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextAnchor anchor = TextAnchor::Middle;
    /// A factor of the usual line height, which is the same share of the size in every script.
    float lineSpacing = 1;
    Color color = Color::white();
    /// Design pixels of ink around every glyph; 0 for none.
    float outlineWidth = 0;
    Color outlineColor = Color::hex(0x1e1b33);

    bool operator==(const TextStyle&) const = default;
};

/// One glyph to draw: a rectangle of the atlas.
struct GlyphQuad {
    /// Box space: design pixels from the box's top left, y up (so y is 0 or below inside the box).
    Rect rect;
    /// Atlas pixels from the top left: the corners at the rectangle's top left and bottom right.
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
    /// White, or the colour of its <color> tag.
    Color color;
    /// From a <color> tag: it keeps its colour whatever the text's own.
    bool ownColor = false;
    /// Which entry of `TextLayout::characters` it shows.
    int character = 0;
};

/// One character (Unicode code point) of the shown text.
struct CharacterBox {
    std::uint32_t codepoint = 0;
    /// Its first byte in `TextLayout::text`.
    std::size_t byteOffset = 0;
    int line = 0;
    /// The left edge of its cell and the cell's width, in box space. Characters that are drawn as part of another
    /// (marks over a letter) share its cell.
    float x = 0;
    float width = 0;
    /// A space, tab or line break.
    bool isWhitespace = false;
};

struct LineBox {
    int firstCharacter = 0;
    int characterCount = 0;
    /// Box space: the top edge (y up, so 0 or below) and the height of the line.
    float top = 0;
    float height = 0;
    float baseline = 0;
    float left = 0;
    float width = 0;
};

/// The result of setting a text in a box: everything needed to draw it and to find what lies where.
struct TextLayout {
    /// The shown text: the source with its mark-up taken out.
    std::string text;
    std::vector<CharacterBox> characters;
    std::vector<LineBox> lines;
    /// Drawn after `outline`, over it.
    std::vector<GlyphQuad> glyphs;
    std::vector<GlyphQuad> outline;
    /// The box it was set in, and the rectangle its lines cover, in box space.
    Vec2 box;
    Rect bounds;
    /// The size it was set at, after best fit.
    float size = 0;
    /// Still larger than the box at the smallest size.
    bool overflows = false;
    /// Characters that none of the game's faces draws (shown as boxes, or in a face the system happens to have), each
    /// once, in the order they first occur.
    std::vector<std::uint32_t> missingGlyphs;
    /// The glyph atlas, valid while its generation is `atlasGeneration`.
    TexturePtr atlas;
    std::uint64_t atlasGeneration = 0;

    int characterCount() const { return static_cast<int>(characters.size()); }
    int lineCount() const { return static_cast<int>(lines.size()); }
};

} // namespace tw
