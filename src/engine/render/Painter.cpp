/*
 * Turns shapes in local units into vertices, indices and batches of a shared draw list. Sprites,
 * grids and quads come down to triangles, which maps them to pixels; emit culls and clips them,
 * measure finds which pixels they show on and which they hide, and place puts their indices into a
 * batch. A shape takes the transform, material, clips and masks in force at the call. Clips and
 * masks are stacks, so a push needs its pop; a mask is begun, drawn, ended, used and popped in
 * that order.
 */
#include "engine/render/Painter.h"

#include "engine/core/Log.h"
#include "engine/render/AtlasCoverage.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

/// The stencil buffer has eight bits, one a mask level.
constexpr int kMaxMaskLevels = 8;
/// How many batches back a shape looks for one that it can join.
constexpr std::size_t kLookBack = 64;
/// A tiled sprite repeats at most this often along a side, however small its tiles are.
constexpr int kMaxTilesPerSide = 1024;
/// How far, in pixels, rounding may move a corner: boxes of pixels are taken this much larger, or smaller where they
/// promise opacity.
constexpr float kPixelSlack = 1.0f / 64;
/// How far, in pixels or texture pixels, corners may miss a parallelogram and still be taken as one.
constexpr float kShapeSlack = 1.0f / 256;

// The slack grows with the size of the numbers, as float rounding does: up to 1024 it is 1/256, at
// 4096 it is 4/256.
bool near(float a, float b) {
    return std::abs(a - b) <= kShapeSlack * std::max(1.0f, std::max(std::abs(a), std::abs(b)) / 1024);
}

bool near(Vec2 a, Vec2 b) {
    return near(a.x, b.x) && near(a.y, b.y);
}

/// The pixels whose centres lie in the box, allowing for rounding.
PixelBox pixelsReached(Vec2 min, Vec2 max, int width, int height) {
    // A pixel's centre lies half a pixel past its index, so a box from 10 to 12 reaches pixels 10
    // and 11: ceil(9.48) is 10 and floor(11.52) is 11. A centre right on the edge counts as
    // reached.
    const int x0 = std::max(0, static_cast<int>(std::ceil(min.x - 0.5f - kPixelSlack)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(min.y - 0.5f - kPixelSlack)));
    const int x1 = std::min(width - 1, static_cast<int>(std::floor(max.x - 0.5f + kPixelSlack)));
    const int y1 = std::min(height - 1, static_cast<int>(std::floor(max.y - 0.5f + kPixelSlack)));
    if (x1 < x0 || y1 < y0 || !(min.x <= max.x && min.y <= max.y))
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/// The pixels whose centres lie surely inside the box.
PixelBox pixelsInside(Vec2 min, Vec2 max, int width, int height) {
    // Unlike in pixelsReached, a centre right on the edge is left out: a box from 10 to 12 still
    // gives 10 and 11, but one from 10.5 starts at floor(10.02) + 1 = 11. A pixel too many here
    // would let a shape count as hiding what it does not cover.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x + kPixelSlack - 0.5f)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y + kPixelSlack - 0.5f)) + 1);
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(max.x - kPixelSlack - 0.5f)) - 1);
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(max.y - kPixelSlack - 0.5f)) - 1);
    if (x1 < x0 || y1 < y0)
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/// Whether two triangles of indices make a parallelogram with the diagonal they share; its corners in order round.
bool quadOf(std::span<const std::uint32_t> six, std::span<const Vertex> vertices,
            std::array<const Vertex*, 4>& corners) {
    const std::uint32_t* a = six.data();
    const std::uint32_t* b = six.data() + 3;
    for (int i = 0; i < 6; ++i)
        if (six[static_cast<std::size_t>(i)] >= vertices.size())
            return false;
    // The corner of each triangle that the other lacks.
    const auto lone = [](const std::uint32_t* of, const std::uint32_t* other) {
        int found = -1;
        for (int i = 0; i < 3; ++i)
            if (of[i] != other[0] && of[i] != other[1] && of[i] != other[2])
                found = found < 0 ? i : 3;
        return found;
    };
    const int loneA = lone(a, b), loneB = lone(b, a);
    if (loneA < 0 || loneA > 2 || loneB < 0 || loneB > 2 || a[0] == a[1] || a[1] == a[2] || a[0] == a[2])
        return false;
    // For indices 0 1 2 and 0 2 3 the lone corners are 1 and 3, and the result is vertices 1, 2,
    // 3, 0. The second and fourth are thus the neighbours of the first, which measureQuad relies
    // on.
    const Vertex& first = vertices[a[loneA]];
    const Vertex& side = vertices[a[(loneA + 1) % 3]];
    const Vertex& opposite = vertices[b[loneB]];
    const Vertex& other = vertices[a[(loneA + 2) % 3]];
    // The diagonals of a parallelogram halve each other.
    if (!near(first.position + opposite.position, side.position + other.position) ||
        !near(first.uv + opposite.uv, side.uv + other.uv))
        return false;
    corners = {&first, &side, &opposite, &other};
    return true;
}

std::uint8_t byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

Vertex mix(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::lerp(a.position, b.position, t), Vec2::lerp(a.uv, b.uv, t), Color::lerp(a.color, b.color, t)};
}

/// Cuts a convex polygon to the side of an axis-aligned line on which `inside` holds.
template <typename Inside, typename Cross>
void clipAgainst(std::vector<Vertex>& polygon, std::vector<Vertex>& scratch, Inside inside, Cross cross) {
    scratch.clear();
    // A corner inside is kept, and a crossing is added where an edge changes sides. The two ends
    // given to cross thus differ along the axis, so it does not divide by zero. An empty polygon
    // stays empty.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        const bool fromIn = inside(from.position), toIn = inside(to.position);
        if (fromIn)
            scratch.push_back(from);
        if (fromIn != toIn)
            scratch.push_back(mix(from, to, cross(from.position, to.position)));
    }
    polygon.swap(scratch);
}

/// One run along an axis of a sliced or tiled sprite: where it lies, and which fractions of the sprite it shows.
struct Span {
    float from, to;
    float fractionFrom, fractionTo;
};

/// The runs of one axis: the first border, the middle stretched or repeated, and the last border.
std::vector<Span> axisSpans(float start, float length, float firstBorder, float lastBorder, float spriteLength,
                            float scale, bool repeat, float visibleFrom, float visibleTo) {
    std::vector<Span> spans;
    if (length <= 0 || spriteLength <= 0)
        return spans;
    float first = firstBorder * scale, last = lastBorder * scale;
    // Borders that do not fit are shrunk by the same factor: borders of 2 and 3 in a length of 4
    // become 1.6 and 2.4, and no middle is left.
    if (first + last > length) {
        const float shrink = length / (first + last);
        first *= shrink;
        last *= shrink;
    }
    const float middleFrom = firstBorder / spriteLength, middleTo = 1 - lastBorder / spriteLength;
    if (first > 0)
        spans.push_back({start, start + first, 0, middleFrom});
    const float begin = start + first, end = start + length - last;
    const float tile = (spriteLength - firstBorder - lastBorder) * scale;
    if (end > begin) {
        if (!repeat || tile <= 0) {
            spans.push_back({begin, end, middleFrom, middleTo});
        } else {
            // A tile of 4 over a middle of 10 counts 3 tiles, the last one cut at 10 and showing
            // half of the middle fraction. Tiles outside the visible ends are not made, so a huge
            // tiled area costs no more than what is seen.
            const float count = std::ceil((end - begin) / tile);
            const float firstTile = std::max(0.0f, std::floor((visibleFrom - begin) / tile));
            const float lastTile = std::min({count - 1, std::floor((visibleTo - begin) / tile),
                                             firstTile + static_cast<float>(kMaxTilesPerSide) - 1});
            for (float i = firstTile; i <= lastTile; ++i) {
                const float from = begin + i * tile, to = std::min(end, from + tile);
                spans.push_back({from, to, middleFrom, middleFrom + (middleTo - middleFrom) * (to - from) / tile});
            }
        }
    }
    if (last > 0)
        spans.push_back({end, start + length, middleTo, 1});
    return spans;
}

} // namespace

// Slot 0 stands for no texture, so it is filled before a shape asks for a slot. The list may
// already hold batches; m_bounds has no entries for these, so a batch's bounds lie at its index
// less m_firstBatch, and the floor keeps shapes from joining them.
Painter::Painter(DrawList& list) : m_list(list), m_firstBatch(list.batches.size()), m_floorBatch(list.batches.size()) {
    if (m_list.textures.empty())
        m_list.textures.emplace_back();
}

void Painter::setView(const Affine& worldToPixels) {
    m_worldToPixels = worldToPixels;
    m_localToPixels = m_worldToPixels * m_localToWorld;
}

void Painter::setTransform(const Affine& localToWorld) {
    m_localToWorld = localToWorld;
    m_localToPixels = m_worldToPixels * m_localToWorld;
}

float Painter::pixelsPerUnit() const {
    return std::sqrt(std::abs(m_localToPixels.determinant()));
}

// All four corners are mapped because a turned rectangle may have its extremes at any of them. Its
// box is larger than itself, so some of what passes as visible may not be.
Painter::Box Painter::pixelBox(const Rect& rect) const {
    const Vec2 corners[] = {m_localToPixels.apply(rect.min()), m_localToPixels.apply(rect.max()),
                            m_localToPixels.apply({rect.x, rect.y + rect.height}),
                            m_localToPixels.apply({rect.x + rect.width, rect.y})};
    Box box{corners[0], corners[0]};
    for (const Vec2& corner : corners) {
        box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
        box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
    }
    return box;
}

Painter::Box Painter::area() const {
    if (!m_clips.empty())
        return m_clips.back();
    return {{0, 0}, {static_cast<float>(m_list.width), static_cast<float>(m_list.height)}};
}

bool Painter::misses(const Box& box) const {
    const Box reach = area();
    return box.max.x <= reach.min.x || box.min.x >= reach.max.x || box.max.y <= reach.min.y || box.min.y >= reach.max.y;
}

bool Painter::isVisible(const Rect& rect) const {
    return !misses(pixelBox(rect));
}

Rect Painter::visibleRect() const {
    const Box reach = area();
    const Affine toLocal = m_localToPixels.inverse();
    const Vec2 corners[] = {toLocal.apply(reach.min), toLocal.apply(reach.max),
                            toLocal.apply({reach.min.x, reach.max.y}), toLocal.apply({reach.max.x, reach.min.y})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rect::fromCorners(low, high);
}

void Painter::fill(const Rect& rect, Color color) {
    if (coversTarget(rect) && byte(color.a) == 255) {
        // Nothing drawn before shows through an opaque fill of the whole target: the target starts in its colour.
        m_list.vertices.clear();
        m_list.indices.clear();
        m_list.batches.clear();
        m_list.shapes.clear();
        m_bounds.clear();
        // The list is now empty, also of batches from before this painter, so the bookkeeping
        // restarts at 0. The textures stay, and with them their slots.
        m_firstBatch = m_floorBatch = 0;
        m_list.clearColor = {byte(color.r) / 255.0f, byte(color.g) / 255.0f, byte(color.b) / 255.0f, 1};
        return;
    }
    patch(nullptr, rect.min(), rect.max(), {}, {}, color);
}

// No mask may be open also because each level keeps batch numbers, which emptying the list would
// make meaningless. The transform may scale and mirror but not turn or shear, since the box of a
// turned rectangle can cover the target while the rectangle does not.
bool Painter::coversTarget(const Rect& rect) const {
    // Only drawing that covers what is there: no mask, no clip, no material that adds or tints, and upright.
    if (!m_masks.empty() || !m_clips.empty() || m_material.blend != Blend::Normal || byte(m_material.fillPhase) != 0 ||
        m_localToPixels.b != 0 || m_localToPixels.c != 0)
        return false;
    const Box box = pixelBox(rect);
    return box.min.x <= 0 && box.min.y <= 0 && box.max.x >= static_cast<float>(m_list.width) &&
           box.max.y >= static_cast<float>(m_list.height);
}

void Painter::sprite(const Sprite& sprite, const Rect& rect, Color color) {
    if (!sprite)
        return;
    patch(sprite.texture(), rect.min(), rect.max(), sprite.uv({0, 0}), sprite.uv({1, 1}), color);
}

void Painter::sliced(const Sprite& sprite, const Rect& rect, Color color, float scale) {
    grid(sprite, rect, color, scale, false);
}

void Painter::tiled(const Sprite& sprite, const Rect& rect, Color color, float scale) {
    grid(sprite, rect, color, scale, true);
}

void Painter::grid(const Sprite& sprite, const Rect& rect, Color color, float scale, bool repeat) {
    if (!sprite || !isVisible(rect))
        return;
    const Sprite::Borders& borders = sprite.borders();
    const Rect visible = visibleRect();
    const auto columns = axisSpans(rect.x, rect.width, borders.left, borders.right, sprite.size().x, scale, repeat,
                                   visible.x, visible.x + visible.width);
    const auto rows = axisSpans(rect.y, rect.height, borders.bottom, borders.top, sprite.size().y, scale, repeat,
                                visible.y, visible.y + visible.height);
    for (const Span& row : rows) {
        if (row.to <= visible.y || row.from >= visible.y + visible.height)
            continue;
        for (const Span& column : columns) {
            if (column.to <= visible.x || column.from >= visible.x + visible.width)
                continue;
            patch(sprite.texture(), {column.from, row.from}, {column.to, row.to},
                  sprite.uv({column.fractionFrom, row.fractionFrom}), sprite.uv({column.fractionTo, row.fractionTo}),
                  color);
        }
    }
}

void Painter::patch(const TexturePtr& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    quad(texture, {Vertex{min, uvMin, color}, Vertex{{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                   Vertex{max, uvMax, color}, Vertex{{min.x, max.y}, {uvMin.x, uvMax.y}, color}});
}

void Painter::quad(const TexturePtr& texture, const std::array<Vertex, 4>& corners) {
    // The two triangles share the diagonal from corner 0 to corner 2, the shape that quadOf
    // recognises. This is what lets a plain rectangle count as hiding what lies beneath it.
    static constexpr std::uint32_t kQuad[] = {0, 1, 2, 0, 2, 3};
    triangles(texture, corners, kQuad);
}

void Painter::triangles(const TexturePtr& texture, std::span<const Vertex> vertices,
                        std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.size() < 3)
        return;
    if ((m_writingMask && !m_masks.back().live) || m_localToPixels.determinant() == 0)
        return; // a shape scaled to nothing, or a mask too deep to keep
    m_inPixels.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        m_inPixels[i] = {m_localToPixels.apply(vertices[i].position), vertices[i].uv, vertices[i].color};
    emit(slotFor(texture), -1, m_inPixels, indices);
}

// Equal shadings share one entry, and its index keeps batches of different liquids apart. Each
// quad is emitted alone, so that one out of view is dropped by itself. While a mask is being drawn
// nothing is added: a liquid cannot shape a mask.
void Painter::liquid(const TexturePtr& field, const LiquidShading& shading,
                     std::span<const std::array<Vertex, 4>> quads) {
    if (m_writingMask || quads.empty())
        return;
    auto found = std::ranges::find(m_list.liquids, shading);
    if (found == m_list.liquids.end())
        found = m_list.liquids.insert(found, shading);
    const int liquid = static_cast<int>(found - m_list.liquids.begin());
    static constexpr std::uint32_t kQuad[] = {0, 1, 2, 0, 2, 3};
    for (const auto& corners : quads) {
        m_inPixels.resize(4);
        for (std::size_t i = 0; i < 4; ++i)
            m_inPixels[i] = {m_localToPixels.apply(corners[i].position), corners[i].uv, corners[i].color};
        emit(slotFor(field), liquid, m_inPixels, kQuad);
    }
}

std::uint32_t Painter::slotFor(const TexturePtr& texture) {
    if (!texture)
        return 0;
    // A frame uses few textures, and the last one is the likeliest.
    for (std::size_t i = m_list.textures.size(); i-- > 1;)
        if (m_list.textures[i] == texture)
            return static_cast<std::uint32_t>(i);
    m_list.textures.push_back(texture);
    return static_cast<std::uint32_t>(m_list.textures.size() - 1);
}

StencilState Painter::stencil() const {
    StencilState state;
    // A mask being drawn is tested against the masks around it but not against itself, so the last
    // level is left out meanwhile.
    const std::size_t tested = m_writingMask ? m_masks.size() - 1 : m_masks.size();
    for (std::size_t level = 0; level < tested; ++level) {
        const MaskLevel& mask = m_masks[level];
        if (!mask.live || mask.side == MaskSide::Anywhere)
            continue;
        // Level 0 has bit 1, level 1 bit 2, level 2 bit 4. Inside level 0 and outside level 1
        // gives test 3 and ref 1; a third mask drawn there gives test 3, ref 5 and write 4.
        const auto bit = static_cast<std::uint8_t>(1u << level);
        state.test |= bit;
        if (mask.side == MaskSide::Inside)
            state.ref |= bit;
    }
    if (m_writingMask) {
        const auto bit = static_cast<std::uint8_t>(1u << (m_masks.size() - 1));
        state.ref |= bit;
        state.write = bit;
        state.color = false;
        state.cut = true;
    }
    return state;
}

// Material, sampling and page travel in each vertex rather than in the batch, so shapes that
// differ in them can still share one. The last number packs two values: the sampling, plus the
// page in steps of kSamplingPages.
DrawVertex Painter::toDraw(const Vertex& v, Sampling sampling) const {
    const Color& fill = m_material.fillColor;
    return {v.position,
            v.uv,
            {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
            {byte(fill.r), byte(fill.g), byte(fill.b), byte(m_material.fillPhase)},
            m_material.blend == Blend::Additive ? 1.0f : 0.0f,
            static_cast<float>(static_cast<int>(sampling) + kSamplingPages * m_page)};
}

void Painter::emit(std::uint32_t slot, int liquid, std::span<const Vertex> inPixels,
                   std::span<const std::uint32_t> indices) {
    Box bounds{inPixels[0].position, inPixels[0].position};
    for (const Vertex& v : inPixels) {
        bounds.min = {std::min(bounds.min.x, v.position.x), std::min(bounds.min.y, v.position.y)};
        bounds.max = {std::max(bounds.max.x, v.position.x), std::max(bounds.max.y, v.position.y)};
    }
    if (misses(bounds))
        return;
    const Box reach = area();
    const bool whollyInside = bounds.min.x >= reach.min.x && bounds.min.y >= reach.min.y &&
                              bounds.max.x <= reach.max.x && bounds.max.y <= reach.max.y;
    // Without a clip, the GPU cuts at the target's edge for free.
    const bool clipping = !m_clips.empty() && !whollyInside;

    const Sampling sampling = samplingOf(slot);
    // Set before a vertex is converted, since toDraw reads it. Slot 0 holds a null texture, but
    // its sampling is None, so the pointer is not followed.
    m_page = sampling == Sampling::Picture && m_list.textures[slot]->layers() ? m_list.textures[slot]->page() : 0;
    m_pending.clear();
    const auto base = static_cast<std::uint32_t>(m_list.vertices.size());
    if (!clipping)
        for (const Vertex& v : inPixels)
            m_list.vertices.push_back(toDraw(v, sampling));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= inPixels.size() || b >= inPixels.size() || c >= inPixels.size())
            continue;
        if (clipping)
            emitClipped(sampling, {inPixels[a], inPixels[b], inPixels[c]});
        else
            m_pending.insert(m_pending.end(), {base + a, base + b, base + c});
    }
    // Clipping may have left nothing, and an empty shape must not open a batch.
    if (m_pending.empty())
        return;
    Box visible, covered;
    measure(slot, liquid, inPixels, indices, visible, covered);
    visible = intersected(intersected(visible, bounds), reach);
    covered = intersected(covered, reach);
    if (isEmpty(visible))
        visible = {bounds.min, bounds.min}; // shows nothing, and so overlaps nothing
    place(slot, liquid, sampling, visible, covered);
}

void Painter::measure(std::uint32_t slot, int liquid, std::span<const Vertex> inPixels,
                      std::span<const std::uint32_t> indices, Box& visible, Box& covered) const {
    const StencilState state = stencil();
    // Only a shape that sets its pixels whatever lies beneath can hide what was drawn before.
    const bool canCover = liquid < 0 && samplingOf(slot) != Sampling::Alpha && m_material.blend == Blend::Normal &&
                          state.test == 0 && state.write == 0 && state.color;
    // These boxes are inside out, so that the first box united with them replaces them whole.
    constexpr float kFar = 1e30f;
    visible = {{kFar, kFar}, {-kFar, -kFar}};
    covered = visible;
    float coveredArea = 0;
    std::array<const Vertex*, 4> corners{};
    for (std::size_t i = 0; i + 2 < indices.size();) {
        Box part, hidden;
        // Six indices that form a parallelogram are measured as one piece. Otherwise one triangle
        // is taken, by its bounding box and covering nothing, and the search for a quad goes on
        // from the next.
        if (liquid < 0 && i + 5 < indices.size() && quadOf(indices.subspan(i, 6), inPixels, corners)) {
            measureQuad(slot, canCover, corners, part, hidden);
            i += 6;
        } else {
            part = {{kFar, kFar}, {-kFar, -kFar}};
            hidden = part;
            for (std::size_t k = i; k < i + 3; ++k)
                if (indices[k] < inPixels.size())
                    part = united(part, {inPixels[indices[k]].position, inPixels[indices[k]].position});
            i += 3;
        }
        if (!isEmpty(part))
            visible = united(visible, part);
        // The covered box is the largest single one and not a union, because a union could take in
        // gaps between quads. The test for emptiness is needed beside the area: an inside-out box
        // from 1 to 0 has sides of -1 and -1, and so an area of 1.
        if (const float area = (hidden.max.x - hidden.min.x) * (hidden.max.y - hidden.min.y);
            !isEmpty(hidden) && area > coveredArea) {
            covered = hidden;
            coveredArea = area;
        }
    }
}

// Without coverage data a textured quad counts as visible over its whole box and covers nothing,
// which errs towards keeping the order. With data, transparent margins no longer count as overlap.
void Painter::measureQuad(std::uint32_t slot, bool canCover, const std::array<const Vertex*, 4>& corners, Box& visible,
                          Box& covered) const {
    Box box{corners[0]->position, corners[0]->position};
    Box sampled{corners[0]->uv, corners[0]->uv};
    bool opaqueColour = true;
    for (const Vertex* corner : corners) {
        box = united(box, {corner->position, corner->position});
        sampled = united(sampled, {corner->uv, corner->uv});
        opaqueColour = opaqueColour && byte(corner->color.a) == 255;
    }
    visible = box;
    covered = {{1, 1}, {0, 0}};
    // An upright rectangle has each corner at a corner of its box.
    bool upright = true;
    for (const Vertex* corner : corners)
        upright = upright && (near(corner->position.x, box.min.x) || near(corner->position.x, box.max.x)) &&
                  (near(corner->position.y, box.min.y) || near(corner->position.y, box.max.y));
    canCover = canCover && upright && opaqueColour;
    if (slot == 0) {
        if (canCover)
            covered = box;
        return;
    }
    const AtlasCoverage* atlas = m_list.textures[slot]->coverage();
    const SpriteCoverage* sprite = atlas ? atlas->find(Rect::fromCorners(sampled.min, sampled.max)) : nullptr;
    if (!sprite)
        return;
    // Texture coordinates map to pixels affinely over the parallelogram.
    const Vec2 origin = corners[0]->uv, at = corners[0]->position;
    // Two edges from one corner fix the map. With uv edges (100, 0) and (0, 50) and pixel edges
    // (200, 0) and (0, 100), det is 5000, perU is (2, 0) and perV is (0, 2): a step of 1 in u
    // moves 2 pixels along x.
    const Vec2 du1 = corners[1]->uv - origin, du2 = corners[3]->uv - origin;
    const Vec2 dp1 = corners[1]->position - at, dp2 = corners[3]->position - at;
    const float det = du1.x * du2.y - du1.y * du2.x;
    if (std::abs(det) < 1e-6f)
        return;
    // The map's matrix, with columns for a step in u and in v.
    const Vec2 perU = (dp1 * du2.y - dp2 * du1.y) / det, perV = (dp2 * du1.x - dp1 * du2.x) / det;
    const auto toPixels = [&](const Rect& texels) {
        // Only texels that the quad samples count. Under a turn the mapped corners give a box
        // larger than the part itself, which will do for what is visible but not for what is
        // covered.
        const Vec2 low{std::max(texels.x, sampled.min.x), std::max(texels.y, sampled.min.y)};
        const Vec2 high{std::min(texels.x + texels.width, sampled.max.x),
                        std::min(texels.y + texels.height, sampled.max.y)};
        if (texels.width <= 0 || texels.height <= 0 || low.x > high.x || low.y > high.y)
            return Box{{1, 1}, {0, 0}};
        const auto map = [&](Vec2 uv) { return at + perU * (uv.x - origin.x) + perV * (uv.y - origin.y); };
        Box out{map(low), map(low)};
        for (const Vec2 uv : {high, Vec2{low.x, high.y}, Vec2{high.x, low.y}})
            out = united(out, {map(uv), map(uv)});
        return intersected(out, box);
    };
    visible = toPixels(sprite->visible);
    // The opaque part maps onto an upright box only when a step in u or in v moves along one axis alone.
    const float scale = std::max({std::abs(perU.x), std::abs(perU.y), std::abs(perV.x), std::abs(perV.y)});
    const bool axisAligned = (std::abs(perU.y) <= 1e-5f * scale && std::abs(perV.x) <= 1e-5f * scale) ||
                             (std::abs(perU.x) <= 1e-5f * scale && std::abs(perV.y) <= 1e-5f * scale);
    if (canCover && axisAligned)
        covered = toPixels(sprite->opaque);
}

// Cutting the geometry itself leaves no trace in the batch state, so shapes under different clips
// can still be drawn together. A triangle can gain a corner at each of the four sides, and so end
// with up to seven.
void Painter::emitClipped(Sampling sampling, const std::array<Vertex, 3>& triangle) {
    const Box reach = area();
    std::vector<Vertex> polygon(triangle.begin(), triangle.end()), scratch;
    // Gives how far along the edge from a to b the limit lies: from 2 to 10 with a limit at 4 it
    // is (4 - 2) / 8 = 0.25.
    const auto atX = [](float edge) { return [edge](Vec2 a, Vec2 b) { return (edge - a.x) / (b.x - a.x); }; };
    const auto atY = [](float edge) { return [edge](Vec2 a, Vec2 b) { return (edge - a.y) / (b.y - a.y); }; };
    clipAgainst(polygon, scratch, [&](Vec2 p) { return p.x >= reach.min.x; }, atX(reach.min.x));
    clipAgainst(polygon, scratch, [&](Vec2 p) { return p.x <= reach.max.x; }, atX(reach.max.x));
    clipAgainst(polygon, scratch, [&](Vec2 p) { return p.y >= reach.min.y; }, atY(reach.min.y));
    clipAgainst(polygon, scratch, [&](Vec2 p) { return p.y <= reach.max.y; }, atY(reach.max.y));
    if (polygon.size() < 3)
        return;
    const auto base = static_cast<std::uint32_t>(m_list.vertices.size());
    for (const Vertex& v : polygon)
        m_list.vertices.push_back(toDraw(v, sampling));
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i)
        m_pending.insert(m_pending.end(), {base, base + i, base + i + 1});
}

Sampling Painter::samplingOf(std::uint32_t slot) const {
    if (slot == 0)
        return Sampling::None;
    const auto* bitmap = std::get_if<Bitmap>(&m_list.textures[slot]->source());
    return bitmap && bitmap->format == PixelFormat::Alpha ? Sampling::Alpha : Sampling::Picture;
}

// A batch has one place for a picture and another for an alpha texture, and 0 means that the place
// is free. A plain shape fits beside either, and a picture can join a batch that so far has only
// alpha shapes. A batch that clears a mask is not joined, since it stands for a box and not for
// shapes.
bool Painter::joins(const Batch& batch, std::uint32_t slot, int liquid, Sampling sampling,
                    const StencilState& state) const {
    if (batch.liquid != liquid || !(batch.stencil == state) || !batch.stencilClear.empty())
        return false;
    if (liquid >= 0)
        return batch.texture == slot;
    switch (sampling) {
    case Sampling::None: return true;
    case Sampling::Picture:
        return batch.texture == 0 || batch.texture == slot ||
               Texture::sharesCall(*m_list.textures[batch.texture], *m_list.textures[slot]);
    case Sampling::Alpha: return batch.alphaTexture == 0 || batch.alphaTexture == slot;
    }
    return false;
}

void Painter::place(std::uint32_t slot, int liquid, Sampling sampling, const Box& bounds, const Box& covered) {
    const StencilState state = stencil();
    // A shape may go into an earlier batch only past batches that it does not touch: those draw other pixels, so the
    // order between them and the shape makes no difference, and what overlaps keeps its order. It goes into the
    // earliest that it can reach, so that what is drawn over it later can join early batches too: a room's picture
    // joins the rooms before it, and the figure that stands in it then joins their figures.
    std::size_t target = m_list.batches.size();
    // With 100 batches the search stops at batch 36, or sooner at the floor set by the last mask
    // or by the start of the painter.
    const std::size_t floor =
        std::max(m_floorBatch, m_list.batches.size() - std::min<std::size_t>(m_list.batches.size(), kLookBack));
    // Joining is tested before touching: a batch that overlaps the shape can still take it,
    // because the new indices go to its end and so draw on top. Only the batches before it are
    // then out of reach.
    for (std::size_t i = m_list.batches.size(); i-- > floor;) {
        if (joins(m_list.batches[i], slot, liquid, sampling, state))
            target = i;
        if (touches(m_bounds[i - m_firstBatch], bounds))
            break;
    }
    if (target == m_list.batches.size()) {
        m_list.batches.push_back(
            {.firstIndex = static_cast<std::uint32_t>(m_list.indices.size()), .liquid = liquid, .stencil = state});
        m_bounds.push_back(bounds);
    }

    Batch& batch = m_list.batches[target];
    // The indices go in at the end of the batch, which may be in the middle of the list. For a
    // batch from 12 with 6 indices that is 18; adding 6 moves a following batch from 18 to 24.
    const std::uint32_t at = batch.firstIndex + batch.indexCount;
    const auto added = static_cast<std::uint32_t>(m_pending.size());
    m_list.indices.insert(m_list.indices.begin() + at, m_pending.begin(), m_pending.end());
    // The offset counts from the start of the batch, so it stays right when later insertions move
    // the batch. The touched box errs towards more pixels and the covered one towards fewer, so
    // that hiding is not overstated.
    m_list.shapes.push_back(
        {.batch = static_cast<std::uint32_t>(target),
         .offset = batch.indexCount,
         .count = added,
         .texture = sampling == Sampling::Picture ? slot : 0,
         .touched = pixelsReached(bounds.min, bounds.max, m_list.width, m_list.height),
         .covered = isEmpty(covered) ? PixelBox{} : pixelsInside(covered.min, covered.max, m_list.width, m_list.height),
         .writesMask = m_writingMask});
    batch.indexCount += added;
    for (std::size_t i = target + 1; i < m_list.batches.size(); ++i)
        if (m_list.batches[i].firstIndex >= at)
            m_list.batches[i].firstIndex += added;
    if (liquid >= 0 || sampling == Sampling::Picture)
        batch.texture = slot;
    else if (sampling == Sampling::Alpha)
        batch.alphaTexture = slot;
    m_bounds[target - m_firstBatch] = united(m_bounds[target - m_firstBatch], bounds);
}

Painter::Box Painter::intersected(const Box& a, const Box& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

Painter::Box Painter::united(const Box& a, const Box& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool Painter::touches(const Box& a, const Box& b) {
    // Shapes that only meet along a line share no pixel: the GPU gives a pixel whose centre lies on an edge to the one
    // side of it only.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The clip is kept in pixels and upright: under a rotation it is the box around the turned
// rectangle. It is cut by the current area, so area needs to look at the top clip alone.
void Painter::pushClip(const Rect& rect) {
    Box box = pixelBox(rect);
    const Box reach = area();
    box.min = {std::max(box.min.x, reach.min.x), std::max(box.min.y, reach.min.y)};
    box.max = {std::min(box.max.x, reach.max.x), std::min(box.max.y, reach.max.y)};
    // A clip outside the area collapses to nothing rather than turn inside out: with an area up to
    // 100 and a clip from 120 to 150, both ends become 120.
    box.max = {std::max(box.max.x, box.min.x), std::max(box.max.y, box.min.y)};
    m_clips.push_back(box);
}

void Painter::popClip() {
    if (!m_clips.empty())
        m_clips.pop_back();
}

void Painter::beginMask() {
    if (m_writingMask) {
        log::warning("Painter: a mask was begun while another was being drawn; the first one ends there");
        endMask();
    }
    MaskLevel level;
    // Levels 0 to 7 have a bit. A deeper one is still pushed, so that its popMask removes it and
    // not the level around it; its shapes are dropped in triangles, and stencil skips it.
    level.live = static_cast<int>(m_masks.size()) < kMaxMaskLevels;
    if (!level.live)
        log::warning("Painter: masks nest at most {} deep; a deeper one hides nothing", kMaxMaskLevels);
    level.firstBatch = m_list.batches.size();
    // The mask's shapes are drawn again from its own batches to clear it: none may go into an earlier one.
    m_floorBatch = level.firstBatch;
    m_masks.push_back(level);
    m_writingMask = true;
}

void Painter::endMask() {
    if (!m_writingMask)
        return;
    m_writingMask = false;
    m_masks.back().endBatch = m_list.batches.size();
}

// Applies to the innermost mask and to shapes drawn from now on; those already placed keep the
// stencil state of their batch. The side may thus change between shapes under one mask.
void Painter::setMaskSide(MaskSide side) {
    if (!m_masks.empty())
        m_masks.back().side = side;
}

void Painter::popMask() {
    if (m_masks.empty())
        return;
    // Also ends a mask that is still being drawn, so that endBatch is set before it is read. Once
    // the level is removed, m_masks.size() is its own number and gives its bit below.
    endMask();
    const MaskLevel level = m_masks.back();
    m_masks.pop_back();
    // A mask that drew nothing set no bit, and one too deep had none, so neither needs clearing.
    if (!level.live || level.endBatch == level.firstBatch)
        return;
    // The mask's bit is cleared over its shapes, so that the stencil buffer is clean for what follows. Only this
    // mask has set its bit: a bigger box clears nothing else.
    Box covered = m_bounds[level.firstBatch - m_firstBatch];
    for (std::size_t i = level.firstBatch + 1; i < level.endBatch; ++i)
        covered = united(covered, m_bounds[i - m_firstBatch]);
    // One pixel is added on each side, within the target: a box from 10.3 to 20.2 is cleared from
    // 9 up to, but not including, 22.
    const int x0 = std::max(0, static_cast<int>(std::floor(covered.min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(covered.min.y)) - 1);
    const int x1 = std::min(m_list.width, static_cast<int>(std::ceil(covered.max.x)) + 1);
    const int y1 = std::min(m_list.height, static_cast<int>(std::ceil(covered.max.y)) + 1);
    if (x1 <= x0 || y1 <= y0)
        return;
    // This batch has no indices, only a box. Its bounds go into m_bounds too, so that a later
    // shape over the cleared pixels is not moved to a batch before the clear.
    Batch& clear = m_list.batches.emplace_back();
    clear.firstIndex = static_cast<std::uint32_t>(m_list.indices.size());
    clear.stencil = {.test = 0, .ref = 0, .write = static_cast<std::uint8_t>(1u << m_masks.size()), .color = false};
    clear.stencilClear = {x0, y0, x1 - x0, y1 - y0};
    m_list.shapes.push_back({.batch = static_cast<std::uint32_t>(m_list.batches.size() - 1),
                             .touched = clear.stencilClear,
                             .maskFrom = static_cast<std::uint32_t>(level.firstBatch),
                             .maskTo = static_cast<std::uint32_t>(level.endBatch)});
    m_bounds.push_back(
        {{static_cast<float>(x0), static_cast<float>(y0)}, {static_cast<float>(x1), static_cast<float>(y1)}});
}

} // namespace tw
