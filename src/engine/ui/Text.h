#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace tw {

/// A text in an interface rectangle: rich text, outline, wrapping and best fit as its style says, its glyphs as
/// sharp as the screen allows. Letters of a <color> tag keep their colour (with the graphic's alpha); the others take
/// the graphic's colour.
class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string shown, float size = TextStyle{}.size) : text(std::move(shown)) { style.size = size; }

    /// The source, with its mark-up.
    std::string text;
    TextStyle style;

    /// The text as set in the rectangle now; set again only when the text, the style, the rectangle's size, the
    /// screen's density or the glyph atlas changed.
    const TextLayout& layout();
    /// The shown text, without mark-up.
    const std::string& shownText() { return layout().text; }
    /// Where the layout's box space has its origin, in local units: the rectangle's top left corner.
    Vec2 layoutOrigin() const;
    /// A character's cell in local units, over the height of its line.
    Rect characterRect(int index);
    /// The size the text covers at its own size with lines no wider than `maxWidth` (0 or less: unbounded).
    Vec2 preferredSize(float maxWidth = 0);

protected:
    void populateMesh(UiMesh& mesh) override;

private:
    float rasterScale() const;

    TextLayout m_layout;
    std::string m_laidText;
    TextStyle m_laidStyle;
    Vec2 m_laidBox{-1, -1};
    float m_laidScale = 0;

    std::string m_measuredText;
    TextStyle m_measuredStyle;
    float m_measuredWidth = -1;
    Vec2 m_measured;
};

} // namespace tw
