#pragma once

#include "engine/render/Bitmap.h"

#include <memory>

namespace tw {

class GlDevice;
struct DrawList;

/// A part of the window in pixels from the bottom left.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// Draws what the world's cameras see, lowest depth first. Make it once an OpenGL ES 3 context with an 8-bit stencil
/// buffer is current, and destroy it before that context. Throws `std::runtime_error` when GL refuses something.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Draws a frame into that part of the window, and black around it.
    void draw(const Viewport& viewport);
    /// Draws a frame of that size off the screen and reads it back; `Bitmap::encodePng` makes a file of it.
    Bitmap screenshot(int width, int height);

    /// Of the last frame drawn.
    const RenderStats& stats() const { return m_stats; }
    /// What a frame of that size would take. Needs no GL context.
    static RenderStats measure(int width, int height);
    /// Renderers made from now on take textures of at most that many pixels a side, as a GPU that takes no larger
    /// ones would, and halve larger pictures to fit (0: as large as the GPU takes).
    static void setMostTextureSide(int pixels);

private:
    std::unique_ptr<GlDevice> m_device;
    std::unique_ptr<DrawList> m_frame;
    RenderStats m_stats;
};

} // namespace tw
