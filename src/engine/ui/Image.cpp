/*
 * Fills the mesh of an image with one quad, a grid of quads or a fan, according to its type.
 * `populateMesh` takes the rectangle from `drawnRect` and passes it to `simple`, `grid` or
 * `filled`. These place their vertices through `corner`, which takes a position and the fraction
 * of the sprite shown there; with no sprite the vertices carry plain colour. For a grid, `spans`
 * cuts the two axes separately and the strips are then crossed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tw {
namespace {

/// A sliced or tiled image never makes more quads than this along one side, whatever its sprite.
constexpr int kMaxTilesPerSide = 256;

/// One strip of a sliced or tiled image along one axis: where it lies and which fraction of the sprite it shows.
struct Span {
    float from;
    float to;
    float fractionFrom;
    float fractionTo;
};

/// The strips along one axis of `length` from `start`, with borders of the sprite given as fractions.
std::vector<Span> spans(float start, float length, float lowBorder, float highBorder, float lowFraction,
                        float highFraction, bool repeat, float tile) {
    // Borders shrink together when the rectangle is smaller than both.
    if (lowBorder + highBorder > length && lowBorder + highBorder > 0) {
        // Borders of 30 and 10 in a length of 20 shrink by half to 15 and 5; they meet, and no
        // middle is left.
        const float shrink = length / (lowBorder + highBorder);
        lowBorder *= shrink;
        highBorder *= shrink;
    }
    std::vector<Span> out;
    const float middleFrom = start + lowBorder;
    const float middleTo = start + length - highBorder;
    if (lowBorder > 0)
        out.push_back({start, middleFrom, 0, lowFraction});
    if (middleTo > middleFrom) {
        // Without repeating, with no usable tile size, or with too many tiles, the middle is a
        // single stretched strip.
        if (!repeat || tile <= 0 || (middleTo - middleFrom) / tile > kMaxTilesPerSide) {
            out.push_back({middleFrom, middleTo, lowFraction, 1 - highFraction});
        } else {
            // The last tile is cut, not squeezed. A middle from 10 to 100 with tiles of 40 gives
            // 10 to 50, 50 to 90 and 90 to 100; the last shows only the first quarter of the
            // sprite's middle.
            for (float at = middleFrom; at < middleTo; at += tile) {
                const float end = std::min(at + tile, middleTo);
                const float shown = (end - at) / tile;
                out.push_back({at, end, lowFraction, lowFraction + (1 - highFraction - lowFraction) * shown});
            }
        }
    }
    if (highBorder > 0)
        out.push_back({middleTo, start + length, 1 - highFraction, 1});
    return out;
}

/// Where a ray from the centre of the rectangle at that angle (degrees) leaves it.
Vec2 edgePoint(const Rect& rect, float degrees) {
    // The ray leaves through whichever side it reaches first. With half sizes of 50 and 20 at 45
    // degrees, the side is about 70.7 away and the top 28.3, so the point lies (20, 20) from the
    // centre. A ray parallel to a side gets a huge distance to it instead of a division by zero.
    const Vec2 direction = Vec2::fromDegrees(degrees);
    const Vec2 half = rect.size() / 2;
    const float toSide = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float toTop = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return rect.centre() + direction * std::min(toSide, toTop);
}

} // namespace

Vec2 Image::preferredSize() const {
    return sprite ? sprite.size() : Vec2{};
}

void Image::setNativeSize() {
    if (sprite)
        rectTransform().setSize(sprite.size());
}

Vertex Image::corner(Vec2 position, Vec2 fraction) const {
    return {position, sprite ? sprite.uv(fraction) : Vec2{}, color};
}

// Fits the sprite's proportions inside the rectangle, centred. A 2:1 sprite in 300 by 100 becomes
// 200 wide and moves in by 50; in 100 by 100 it becomes 50 high and moves up by 25. Sliced and
// tiled images cover the whole rectangle whatever `preserveAspect` says.
Rect Image::drawnRect() const {
    Rect rect = rectTransform().rect();
    if (!preserveAspect || !sprite || sprite.size().x <= 0 || sprite.size().y <= 0 || type == ImageType::Sliced ||
        type == ImageType::Tiled)
        return rect;
    const float spriteAspect = sprite.size().x / sprite.size().y;
    if (rect.width / std::max(rect.height, 1e-6f) > spriteAspect) {
        const float width = rect.height * spriteAspect;
        return {rect.x + (rect.width - width) / 2, rect.y, width, rect.height};
    }
    const float height = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

void Image::populateMesh(UiMesh& mesh) {
    mesh.texture = sprite ? sprite.texture() : nullptr;
    const Rect rect = drawnRect();
    // Also keeps the divisions by width and height in `filled` from meeting zero.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    switch (type) {
    case ImageType::Sliced:
    case ImageType::Tiled:
        // A sliced sprite without borders has nothing to keep unstretched and is drawn as one
        // quad; a tiled one repeats even without borders.
        if (sprite && (sprite.hasBorders() || type == ImageType::Tiled)) {
            grid(mesh, rect, type == ImageType::Tiled);
            return;
        }
        simple(mesh, rect);
        return;
    case ImageType::Filled: filled(mesh, rect); return;
    case ImageType::Simple: simple(mesh, rect); return;
    }
}

void Image::simple(UiMesh& mesh, const Rect& rect) const {
    mesh.addQuad({corner(rect.min(), {0, 0}), corner({rect.x + rect.width, rect.y}, {1, 0}), corner(rect.max(), {1, 1}),
                  corner({rect.x, rect.y + rect.height}, {0, 1})});
}

void Image::grid(UiMesh& mesh, const Rect& rect, bool repeat) const {
    const Vec2 size = sprite.size();
    const Sprite::Borders& b = sprite.borders();
    const float scale = std::max(borderScale, 1e-4f);
    // `borderScale` changes how large the borders are drawn, not which part of the sprite they
    // show. A sprite 100 wide with side borders of 20 at a scale of 0.5 gets borders of 10, each
    // showing 0.2 of it, and tiles of 30. Sliced, the grid has at most nine quads.
    const auto columns = spans(rect.x, rect.width, b.left * scale, b.right * scale, b.left / size.x, b.right / size.x,
                               repeat, (size.x - b.left - b.right) * scale);
    const auto rows = spans(rect.y, rect.height, b.bottom * scale, b.top * scale, b.bottom / size.y, b.top / size.y,
                            repeat, (size.y - b.bottom - b.top) * scale);
    for (const Span& row : rows)
        for (const Span& column : columns)
            mesh.addQuad({corner({column.from, row.from}, {column.fractionFrom, row.fractionFrom}),
                          corner({column.to, row.from}, {column.fractionTo, row.fractionFrom}),
                          corner({column.to, row.to}, {column.fractionTo, row.fractionTo}),
                          corner({column.from, row.to}, {column.fractionFrom, row.fractionTo})});
}

void Image::filled(UiMesh& mesh, const Rect& rect) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    // Measured against the full rectangle, so a partial fill uncovers the sprite instead of
    // squeezing it into the part.
    const auto fraction = [&](Vec2 at) { return (at - rect.min()) * Vec2{1 / rect.width, 1 / rect.height}; };
    if (fillMethod != FillMethod::Radial) {
        Rect part = rect;
        if (fillMethod == FillMethod::Horizontal) {
            part.width *= amount;
            // Filling from the far side moves the part along: a quarter of a width of 200 is 50
            // wide and starts 150 in. The top origin below works the same way.
            if (fillOrigin == FillOrigin::Right)
                part.x = rect.x + rect.width - part.width;
        } else {
            part.height *= amount;
            if (fillOrigin == FillOrigin::Top)
                part.y = rect.y + rect.height - part.height;
        }
        const Vec2 c0 = part.min(), c1{part.x + part.width, part.y}, c2 = part.max(), c3{part.x, part.y + part.height};
        mesh.addQuad(
            {corner(c0, fraction(c0)), corner(c1, fraction(c1)), corner(c2, fraction(c2)), corner(c3, fraction(c3))});
        return;
    }

    // A fan from the centre along the edge, through the corners that the sweep passes.
    const float start = fillOrigin == FillOrigin::Bottom  ? -90
                        : fillOrigin == FillOrigin::Right ? 0
                        : fillOrigin == FillOrigin::Top   ? 90
                                                          : 180;
    const float sweep = amount * 360;
    const float sign = fillClockwise ? -1.0f : 1.0f;
    std::vector<float> steps{0};
    const Vec2 half = rect.size() / 2;
    // Without a vertex at a corner, the triangle passing it would cut the corner off.
    for (const Vec2 cornerDirection :
         {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}}) {
        // The angle from the start to the corner in the direction of the sweep; adding 720 keeps
        // the remainder from being negative. In a square filled clockwise from the top, the top
        // right corner at 45 degrees is 45 along, so a quarter fill has steps 0, 45 and 90 and
        // makes two triangles.
        const float along = std::fmod(sign * (cornerDirection.degrees() - start) + 720, 360.0f);
        if (along > 0 && along < sweep)
            steps.push_back(along);
    }
    // The corners were met in a fixed order round the rectangle, but the fan needs them in sweep
    // order. The end of the sweep lies beyond the kept corners, so it goes last.
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    const Vec2 centre = rect.centre();
    const std::uint32_t hub = mesh.addVertex(corner(centre, fraction(centre)));
    std::uint32_t previous = 0;
    // The first step only sets `previous`, as a triangle needs two edge points. For a full fill
    // the last point falls on the first and closes the fan.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Vec2 at = edgePoint(rect, start + sign * steps[i]);
        const std::uint32_t index = mesh.addVertex(corner(at, fraction(at)));
        if (i > 0)
            mesh.addTriangle(hub, previous, index);
        previous = index;
    }
}

} // namespace tw
