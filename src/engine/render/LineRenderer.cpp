/*
 * Draws a line of points through a `Painter`, either as a smooth-edged stroke or as a sprite
 * repeated along it. `draw` first turns the points into fractions of the line's length, and both
 * ways of drawing read these index for index with the points to blend width and colour between the
 * two ends. Later shapes land over earlier ones, which the outline relies on.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Painter.h"

namespace tw {
namespace {

struct Stroke {
    float startWidth, endWidth;
    Color startColor, endColor;
};

/// Where each point lies along the line, from 0 at the start to 1 at the end.
std::vector<float> fractions(const std::vector<Vec2>& points) {
    std::vector<float> along(points.size(), 0);
    float total = 0;
    // Points at x = 0, 3 and 4 first give 0, 3 and 4, then 0, 0.75 and 1 after the division.
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = total += Vec2::distance(points[i - 1], points[i]);
    // With no length the division would give NaN; the zeros left instead are what `draw` tests
    // for.
    if (total > 0)
        for (float& value : along)
            value /= total;
    return along;
}

/// A strip across the middle column of the disc gives each segment the disc's smooth edge; a disc at every point
/// rounds the joins and the ends.
void stroke(Painter& painter, const std::vector<Vec2>& points, const std::vector<float>& along, const Stroke& style) {
    const Sprite disc = Sprite::disc();
    const Vec2 edgeA = disc.uv({0.5f, 0}), edgeB = disc.uv({0.5f, 1});
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float width = lerp(style.startWidth, style.endWidth, along[i]);
        const Color color = Color::lerp(style.startColor, style.endColor, along[i]);
        if (width <= 0)
            continue;
        painter.sprite(disc, Rect::centred(points[i], {width, width}), color);
        if (i == 0)
            continue;
        const Vec2 from = points[i - 1], to = points[i];
        const Vec2 normal = (to - from).normalized().perpendicular();
        if (normal == Vec2{})
            continue;
        // Worked out as for the previous point's disc, so strip and disc agree in width and colour
        // where they meet.
        const float fromWidth = lerp(style.startWidth, style.endWidth, along[i - 1]);
        const Color fromColor = Color::lerp(style.startColor, style.endColor, along[i - 1]);
        painter.quad(disc.texture(),
                     {Vertex{from - normal * (fromWidth / 2), edgeA, fromColor},
                      Vertex{to - normal * (width / 2), edgeA, color}, Vertex{to + normal * (width / 2), edgeB, color},
                      Vertex{from + normal * (fromWidth / 2), edgeB, fromColor}});
    }
}

/// The sprite laid along each segment, as long as its shape asks for at the line's width there.
void repeatSprite(Painter& painter, const Sprite& sprite, const std::vector<Vec2>& points,
                  const std::vector<float>& along, const Stroke& style) {
    if (sprite.size().x <= 0 || sprite.size().y <= 0)
        return;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 from = points[i - 1], to = points[i];
        const float length = Vec2::distance(from, to);
        const Vec2 direction = (to - from).normalized();
        // One width and colour serve the whole segment, taken at its middle: from 2 to 4 wide, a
        // segment over fractions 0 to 0.5 is 2.5 wide.
        const float width = lerp(style.startWidth, style.endWidth, (along[i - 1] + along[i]) / 2);
        const Color color = Color::lerp(style.startColor, style.endColor, (along[i - 1] + along[i]) / 2);
        // Keeps the sprite's proportions: 32 by 16 at width 4 gives tiles 8 long.
        const float tile = sprite.size().x / sprite.size().y * width;
        // A tile of no length would never move the loop below forward.
        if (length <= 0 || tile <= 0)
            continue;
        const Vec2 across = direction.perpendicular() * (width / 2);
        for (float at = 0; at < length; at += tile) {
            const float end = std::min(length, at + tile);
            // The last tile is cut, not squeezed: length 20 with tiles of 8 leaves 4, so it shows
            // half the sprite. The next segment starts a fresh tile.
            const float cut = (end - at) / tile;
            const Vec2 a = from + direction * at, b = from + direction * end;
            painter.quad(sprite.texture(),
                         {Vertex{a - across, sprite.uv({0, 0}), color}, Vertex{b - across, sprite.uv({cut, 0}), color},
                          Vertex{b + across, sprite.uv({cut, 1}), color},
                          Vertex{a + across, sprite.uv({0, 1}), color}});
        }
    }
}

} // namespace

void LineRenderer::draw(Painter& painter) {
    if (points.size() < 2)
        return;
    // The painter keeps this transform after the call.
    if (worldSpace)
        painter.setTransform({});
    const auto along = fractions(points);
    if (along.back() == 0)
        return; // every point in one place: no line to show
    // A sprite takes precedence: `outlineWidth` and `outlineColor` have no effect with one.
    if (sprite) {
        repeatSprite(painter, sprite, points, along, {startWidth, endWidth, startColor, endColor});
        return;
    }
    // Width 10 with outline 2 draws 10 wide, then 6 wide on top, leaving 2 showing on each side.
    if (outlineWidth > 0) {
        stroke(painter, points, along, {startWidth, endWidth, outlineColor, outlineColor});
        stroke(painter, points, along,
               {startWidth - 2 * outlineWidth, endWidth - 2 * outlineWidth, startColor, endColor});
    } else {
        stroke(painter, points, along, {startWidth, endWidth, startColor, endColor});
    }
}

} // namespace tw
