#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Vertex.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tw {

struct Batch;
struct DrawVertex;
struct DrawList;
enum class Sampling : std::uint8_t;
struct LiquidShading;
struct StencilState;

/// What a drawable draws with. It records into a `DrawList` and touches neither GL nor pixels.
/// Shapes are in the local space of the current transform, y up; later shapes cover earlier ones.
/// A null texture draws plain colour.
class Painter {
public:
    explicit Painter(DrawList& list);

    /// Sets the mapping from the world to the target's pixels (from the bottom left).
    void setView(const Affine& worldToPixels);
    void setTransform(const Affine& localToWorld);
    const Affine& transform() const { return m_localToWorld; }
    void setMaterial(const Material& material) { m_material = material; }
    const Material& material() const { return m_material; }

    /// How many pixels of the target one local unit covers.
    float pixelsPerUnit() const;
    /// False when nothing of the rectangle can show, so that the work of drawing it can be saved.
    bool isVisible(const Rect& rect) const;
    /// A local rectangle that holds everything that can show.
    Rect visibleRect() const;

    void fill(const Rect& rect, Color color);
    /// Stretches the sprite over the rectangle.
    void sprite(const Sprite& sprite, const Rect& rect, Color color = {1, 1, 1, 1});
    /// Keeps the borders at `scale` local units a design pixel, or smaller where the rectangle has no room for them.
    void sliced(const Sprite& sprite, const Rect& rect, Color color = {1, 1, 1, 1}, float scale = 1);
    /// Like `sliced`, but repeats what lies between the borders, from the bottom left.
    void tiled(const Sprite& sprite, const Rect& rect, Color color = {1, 1, 1, 1}, float scale = 1);
    /// Four corners in order round the shape.
    void quad(const TexturePtr& texture, const std::array<Vertex, 4>& corners);
    /// Three indices a triangle, in either winding. A triangle with an index out of range is skipped.
    void triangles(const TexturePtr& texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    /// Draws rectangles of a liquid's summed field as its thresholded surface; see `LiquidShading`.
    void liquid(const TexturePtr& field, const LiquidShading& shading, std::span<const std::array<Vertex, 4>> quads);

    /// Cuts what follows to the rectangle (to its upright bounding box, if turned). Nests, and costs no draw call.
    void pushClip(const Rect& rect);
    void popClip();

    /// What is drawn between `beginMask` and `endMask` is not shown: where its texture is at least half opaque it
    /// forms a mask, and what follows shows only inside that until `popMask`. Nests up to eight deep; each mask
    /// costs about three draw calls, so prefer a clip.
    void beginMask();
    void endMask();
    /// Changes the side of the innermost mask on which drawing shows. Does nothing without a mask.
    void setMaskSide(MaskSide side);
    void popMask();

private:
    /// An upright box in the target's pixels.
    struct Box {
        Vec2 min;
        Vec2 max;
    };
    struct MaskLevel {
        MaskSide side = MaskSide::Inside;
        /// False past the eighth level: such a mask hides nothing and its shapes are dropped.
        bool live = true;
        std::size_t firstBatch = 0;
        std::size_t endBatch = 0;
    };

    Box pixelBox(const Rect& rect) const;
    /// The part of the target that drawing can reach: the target, cut by the clips.
    Box area() const;
    bool misses(const Box& box) const;
    void grid(const Sprite& sprite, const Rect& rect, Color color, float scale, bool repeat);
    void patch(const TexturePtr& texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    std::uint32_t slotFor(const TexturePtr& texture);
    StencilState stencil() const;
    /// Takes shapes already in pixels; clips, batches and stores them.
    void emit(std::uint32_t slot, int liquid, std::span<const Vertex> inPixels, std::span<const std::uint32_t> indices);
    /// Clips a triangle to the area and adds what is left to the pending triangles.
    void emitClipped(Sampling sampling, const std::array<Vertex, 3>& triangle);
    Sampling samplingOf(std::uint32_t slot) const;
    /// Whether a shape of that texture and state can be drawn in the batch's call.
    bool joins(const Batch& batch, std::uint32_t slot, int liquid, Sampling sampling, const StencilState& state) const;
    /// Puts the pending triangles, whose visible part lies within `bounds`, into the batch they join, and records the
    /// shape with the box it paints opaque (inverted for none).
    void place(std::uint32_t slot, int liquid, Sampling sampling, const Box& bounds, const Box& covered);
    /// The box in which a shape of those corners can change pixels, and the largest box in which it surely paints
    /// them opaque (inverted for none), from the coverage of its atlas page.
    void measure(std::uint32_t slot, int liquid, std::span<const Vertex> inPixels,
                 std::span<const std::uint32_t> indices, Box& visible, Box& covered) const;
    /// The same for a parallelogram of four corners in order round it.
    void measureQuad(std::uint32_t slot, bool canCover, const std::array<const Vertex*, 4>& corners, Box& visible,
                     Box& covered) const;
    static bool touches(const Box& a, const Box& b);
    static Box united(const Box& a, const Box& b);
    static Box intersected(const Box& a, const Box& b);
    static bool isEmpty(const Box& box) { return !(box.min.x < box.max.x && box.min.y < box.max.y); }
    /// Whether a fill of the rectangle would hide all that the target holds.
    bool coversTarget(const Rect& rect) const;
    DrawVertex toDraw(const Vertex& inPixels, Sampling sampling) const;

    DrawList& m_list;
    Affine m_worldToPixels;
    Affine m_localToWorld;
    Affine m_localToPixels;
    Material m_material;
    std::vector<Box> m_clips;
    std::vector<MaskLevel> m_masks;
    bool m_writingMask = false;
    /// The page of a set of layers that the shape being added samples.
    int m_page = 0;
    std::vector<Vertex> m_inPixels;
    /// The indices of the shape being added.
    std::vector<std::uint32_t> m_pending;
    /// The batches from `m_firstBatch` on are this painter's, and each covers its box.
    std::size_t m_firstBatch;
    std::vector<Box> m_bounds;
    /// No shape goes into a batch before this one: a mask's shapes stay after its start.
    std::size_t m_floorBatch;
};

} // namespace tw
