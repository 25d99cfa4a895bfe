/*
 * Records each frame into a fresh draw list and hands it to the device, whose stats are copied
 * after drawing; measuring counts the recorded list without a device, and sizes are raised to at
 * least 1.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/GlDevice.h"
#include "engine/render/SceneDrawing.h"

namespace tw {

namespace {

int& mostTextureSide() {
    static int pixels = 0;
    return pixels;
}

} // namespace

Renderer::Renderer() : m_device(std::make_unique<GlDevice>(mostTextureSide())) {}

void Renderer::setMostTextureSide(int pixels) {
    // A negative limit is stored as 0, which means no limit.
    mostTextureSide() = std::max(0, pixels);
}

// Defined here because destroying the unique pointers needs the complete types that the header
// only declares.
Renderer::~Renderer() = default;

void Renderer::draw(const Viewport& viewport) {
    DrawList frame(std::max(1, viewport.width), std::max(1, viewport.height));
    frame.clearColor = Color::black();
    recordFrame(frame);
    m_device->drawToScreen(frame, viewport);
    m_stats = m_device->stats();
}

Bitmap Renderer::screenshot(int width, int height) {
    DrawList frame(std::max(1, width), std::max(1, height));
    frame.clearColor = Color::black();
    recordFrame(frame);
    Bitmap shot = m_device->drawToBitmap(frame);
    m_stats = m_device->stats();
    return shot;
}

RenderStats Renderer::measure(int width, int height) {
    DrawList frame(std::max(1, width), std::max(1, height));
    recordFrame(frame);
    return countWork(frame);
}

} // namespace tw
