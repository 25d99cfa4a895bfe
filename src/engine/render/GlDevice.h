#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tw {

struct DrawList;

/// Turns draw lists into pixels with OpenGL ES 3 on the current context. Textures are made when first drawn and
/// dropped once nobody holds them; a recorded picture is drawn into its texture once.
class GlDevice {
public:
    /// Throws `std::runtime_error` when a shader does not compile.
    GlDevice();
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
        unsigned id = 0;
        int width = 1;
        int height = 1;
        bool alpha = false;
        /// Drawn pictures hold their bottom row first.
        bool flipped = false;
    };

    const GpuTexture& realise(const TexturePtr& texture);
    void realiseAll(const DrawList& list);
    void render(const DrawList& list, unsigned framebuffer, int x, int y);
    void purge();
    void clearErrors();
    /// The framebuffer that pictures and shots are drawn in, with a stencil buffer of at least that size.
    unsigned offscreenFramebuffer(int width, int height);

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
    RenderStats m_stats;
};

} // namespace tw
