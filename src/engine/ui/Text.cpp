/*
 * Layout and mesh are built in two stages: the typesetter sets the text in box space, and the
 * results are then shifted to the rectangle's top left corner. The layout is kept until one of its
 * inputs changes, so the mesh, the character cells and the shown text all read the same one.
 * Measuring has a cache of its own, because it depends on neither the rectangle nor the screen.
 */
#include "engine/ui/Text.h"

#include "engine/text/Typesetter.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace tw {

float Text::rasterScale() const {
    const Canvas* owner = canvas();
    if (!owner)
        return 1;
    const float canvasScale = std::abs(owner->transform().lossyScale().y);
    const float ownScale = std::abs(transform().lossyScale().y);
    // Dividing by the canvas's scale leaves just the scaling between canvas and text: a factor of
    // 2, a canvas scale of 0.5 and an own scale of 0.75 give 3.
    return canvasScale > 0 ? Canvas::scaleFactor() * ownScale / canvasScale : 1;
}

const TextLayout& Text::layout() {
    const Vec2 box = rectTransform().size();
    const float scale = rasterScale();
    // The glyph quads hold texture coordinates into the atlas, so a new atlas generation outdates
    // them even when the text is the same.
    if (text != m_laidText || !(style == m_laidStyle) || box != m_laidBox || scale != m_laidScale ||
        m_layout.atlasGeneration != Typesetter::atlas().generation()) {
        m_layout = Typesetter::layout(text, style, box, scale);
        m_laidText = text;
        m_laidStyle = style;
        m_laidBox = box;
        m_laidScale = scale;
    }
    return m_layout;
}

Vec2 Text::layoutOrigin() const {
    const Rect rect = rectTransform().rect();
    return {rect.x, rect.y + rect.height};
}

Rect Text::characterRect(int index) {
    const TextLayout& laid = layout();
    if (index < 0 || index >= laid.characterCount())
        return {};
    const CharacterBox& cell = laid.characters[index];
    const LineBox& line = laid.lines[std::clamp(cell.line, 0, laid.lineCount() - 1)];
    const Vec2 origin = layoutOrigin();
    // Y points up and a rectangle starts at its bottom: with the origin at 50, a line top of -20
    // and a height of 30, the cell spans 0 to 30.
    return {origin.x + cell.x, origin.y + line.top - line.height, cell.width, line.height};
}

Vec2 Text::preferredSize(float maxWidth) {
    if (text != m_measuredText || !(style == m_measuredStyle) || maxWidth != m_measuredWidth) {
        m_measured = Typesetter::preferredSize(text, style, maxWidth);
        m_measuredText = text;
        m_measuredStyle = style;
        m_measuredWidth = maxWidth;
    }
    return m_measured;
}

void Text::populateMesh(UiMesh& mesh) {
    const TextLayout& laid = layout();
    mesh.texture = laid.atlas;
    const Vec2 origin = layoutOrigin();
    const auto add = [&](const GlyphQuad& glyph, Color tint) {
        const Rect r{glyph.rect.x + origin.x, glyph.rect.y + origin.y, glyph.rect.width, glyph.rect.height};
        const Vec2 uv0 = glyph.uvTopLeft, uv1 = glyph.uvBottomRight;
        // Corners run from the bottom left through the bottom right; `uv0` is the glyph's top
        // left, so the bottom corners take their v from `uv1`.
        mesh.addQuad({Vertex{r.min(), {uv0.x, uv1.y}, tint}, Vertex{{r.x + r.width, r.y}, uv1, tint},
                      Vertex{r.max(), {uv1.x, uv0.y}, tint}, Vertex{{r.x, r.y + r.height}, uv0, tint}},
                     glyph.character);
    };
    // The outline keeps its own colour but fades with the graphic: alphas of 0.5 and 0.5 give
    // 0.25. Its quads go in first, so that the letters lie over them.
    const Color outline = style.outlineColor.withAlpha(style.outlineColor.a * color.a);
    for (const GlyphQuad& glyph : laid.outline)
        add(glyph, outline);
    for (const GlyphQuad& glyph : laid.glyphs)
        add(glyph, glyph.ownColor ? glyph.color.withAlpha(glyph.color.a * color.a) : glyph.color * color);
}

} // namespace tw
