#pragma once

#include "engine/core/Math.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidEffect.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tw {

/// Which of its batch's textures a corner takes its colour from.
enum class Sampling : std::uint8_t {
    None,    ///< Plain colour: the corner's colour alone.
    Picture, ///< The batch's `texture`.
    Alpha,   ///< The batch's `alphaTexture`, white covered as its one channel says.
};

/// A corner as the GPU takes it: in the target's pixels from the bottom left.
struct DrawVertex {
    Vec2 position;
    Vec2 uv;                           ///< Texture pixels from the top left.
    std::array<std::uint8_t, 4> color; ///< Not premultiplied.
    std::array<std::uint8_t, 4> fill;  ///< The fill colour, and the phase in the fourth byte.
    float additive = 0;                ///< 1 adds light instead of covering.
    /// A `Sampling`, as a number for the GPU, plus `kSamplingPages` times the page of a set of layers it samples.
    float sampling = 0;
};

/// What `DrawVertex::sampling` is multiplied by for the page of a set of layers.
inline constexpr int kSamplingPages = 4;

/// How a batch uses the stencil buffer, one bit a mask level.
struct StencilState {
    std::uint8_t test = 0; ///< The bits that must equal those of `ref` for a pixel to be drawn.
    std::uint8_t ref = 0;
    std::uint8_t write = 0; ///< The bits that take the values of `ref` where a pixel passes.
    bool color = true;      ///< False while a mask is written: nothing shows.
    bool cut = false;       ///< Drops what is less than half opaque, so that a mask follows its picture's shape.
    bool operator==(const StencilState&) const = default;
};

/// How a liquid's summed field becomes a surface.
struct LiquidShading {
    LiquidLook look;
    LiquidFinish finish;
    float outlinePixels = 3;       ///< The width of the outline, in target pixels.
    float fieldPixelsPerPixel = 1; ///< How much coarser than the target the field is.
    bool operator==(const LiquidShading&) const = default;
};

/// An upright box in the target's pixels from the bottom left.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelBox&) const = default;
};

/// A run of triangles drawn with one state: one draw call. Plain colour, one picture and one alpha texture (the
/// glyphs) share a call, each corner saying which it samples, so that text, fills and sprites of one atlas page that
/// follow each other merge. The picture may be any page of a set of layers (`TextureLayers`), and its corners sample
/// the pages that they name.
struct Batch {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t texture = 0;      ///< A slot of `DrawList::textures` holding colour; 0 while none is sampled.
    std::uint32_t alphaTexture = 0; ///< A slot of `DrawList::textures` holding one channel; 0 while none is sampled.
    int liquid = -1;                ///< A slot of `DrawList::liquids`, when the texture is a liquid's field.
    StencilState stencil;
    /// A batch with a box and no triangles sets the stencil bits of `stencil.write` to 0 inside the box, as a mask is
    /// put away: far cheaper than drawing the mask's shapes again.
    PixelBox stencilClear;
};

/// What the recording knows of one shape, so that shapes that later ones hide can be dropped and the rest batched
/// anew.
struct ShapeSpan {
    std::uint32_t batch = 0;
    std::uint32_t offset = 0; ///< Its first index, counted from its batch's first.
    std::uint32_t count = 0;
    /// The slot of `DrawList::textures` whose colour it samples; 0 for none.
    std::uint32_t texture = 0;
    /// The pixels whose colour it may change; their centres lie inside the box.
    PixelBox touched;
    /// The pixels it paints wholly opaque whatever lies beneath; empty for none.
    PixelBox covered;
    /// It writes a mask: it shows nothing, and is dropped only with the clearing of its mask.
    bool writesMask = false;
    /// For the clearing of a mask (a batch with a `stencilClear`): the batches that wrote that mask.
    std::uint32_t maskFrom = 0;
    std::uint32_t maskTo = 0;
};

/// A recorded frame or off-screen picture: everything a GPU needs, with nothing of GL in it.
struct DrawList {
    DrawList(int targetWidth, int targetHeight) : width(targetWidth), height(targetHeight) { textures.emplace_back(); }

    int width = 0;
    int height = 0;
    /// What the target holds before anything is drawn: transparency for a picture, black for a frame.
    Color clearColor = Color::clear();
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<TexturePtr> textures;
    std::vector<LiquidShading> liquids;
    /// Every shape in the order drawn, batches' clearings of masks among them.
    std::vector<ShapeSpan> shapes;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace tw
