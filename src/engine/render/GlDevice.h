#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tw {

struct DrawList;

/// Turns draw lists into pixels with OpenGL ES 3 on the current context. Textures are made when first drawn and
/// dropped once nobody holds them; a recorded picture is drawn into its texture once. The pages of a set of layers
/// share an array texture, which grows as its pages are first drawn. A picture larger than the GPU takes is halved
/// until it fits, and is drawn blurred rather than not at all.
class GlDevice {
public:
    /// Throws `std::runtime_error` when a shader does not compile. `mostTextureSide` lowers the largest texture that
    /// the GPU takes, as a device that takes less would (0 for as large as it takes).
    explicit GlDevice(int mostTextureSide = 0);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// Into that part of the default framebuffer, black around it.
    void drawToScreen(const DrawList& list, const Viewport& viewport);
    /// Off the screen, read back top row first.
    Bitmap drawToBitmap(const DrawList& list);

    /// What the last call drew, with the pictures it had to make.
    const RenderStats& stats() const { return m_stats; }

private:
    struct Program;
    struct GpuTexture {
        std::weak_ptr<const Texture> owner;
        /// 0 for a page of a set of layers, which lives in its set's texture.
        unsigned id = 0;
        /// Before any halving: what texture coordinates are divided by.
        int width = 1;
        int height = 1;
        /// How often the pixels were halved to fit.
        int halvings = 0;
        bool alpha = false;
        /// Drawn pictures hold their bottom row first.
        bool flipped = false;
        /// For a page of a set of layers: the set, and its layer there.
        const TextureLayers* set = nullptr;
        int layer = -1;
    };
    /// The array texture of a set of layers, and which layer holds each page (-1 for none yet).
    struct LayerSet {
        std::weak_ptr<const TextureLayers> owner;
        unsigned id = 0;
        int layers = 0;
        int halvings = 0;
        std::vector<int> freeLayers;
        std::array<float, TextureLayers::kMostPages> layerOf{};
    };

    const GpuTexture& realise(const TexturePtr& texture);
    /// Puts a page into a layer of its set's texture.
    void realiseLayer(const Texture& page, GpuTexture& made);
    /// Copies a page's pixels into its layer.
    void uploadLayer(const Texture& page, const GpuTexture& made);
    /// Makes room for one more layer, keeping those held.
    void growLayers(LayerSet& set, const TextureLayers& layers);
    /// Uploads the bitmap, halved as often as needed, into the bound 2D texture.
    void upload(const Bitmap& bitmap, GpuTexture& made);
    /// How often a picture of that size must be halved to fit.
    int halvingsFor(int width, int height) const;
    void realiseAll(const DrawList& list);
    void render(const DrawList& list, unsigned framebuffer, int x, int y);
    void purge();
    /// Gives back what a texture holds on the GPU.
    void forget(const GpuTexture& texture);
    void clearErrors();
    /// The framebuffer that pictures and shots are drawn in, with a stencil buffer of at least that size.
    unsigned offscreenFramebuffer(int width, int height);

    /// Made when first needed, by what a batch samples and whether it writes a mask.
    std::vector<std::unique_ptr<Program>> m_sprites;
    std::unique_ptr<Program> m_liquid;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    unsigned m_offscreen = 0;
    unsigned m_offscreenStencil = 0;
    int m_stencilWidth = 0;
    int m_stencilHeight = 0;
    unsigned m_shotColor = 0;
    int m_shotWidth = 0;
    int m_shotHeight = 0;
    GpuTexture m_white;
    std::unordered_map<const Texture*, GpuTexture> m_textures;
    std::unordered_map<const TextureLayers*, LayerSet> m_layerSets;
    unsigned m_copyFramebuffer = 0;
    int m_mostTextureSide = 0;
    RenderStats m_stats;
};

} // namespace tw
