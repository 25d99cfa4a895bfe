#pragma once

#include <memory>
#include <string>

namespace tw {

/// A GL ES 3 context with an 8-bit stencil buffer and no display, current once made: for tests and tools that draw
/// without a window. It asks SDL for its offscreen video driver unless `SDL_VIDEODRIVER` says otherwise.
class OffscreenGl {
public:
    /// Null when no context can be made; `error` then says why.
    static std::unique_ptr<OffscreenGl> create(std::string& error);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    void makeCurrent();

private:
    OffscreenGl() = default;
    void* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace tw
