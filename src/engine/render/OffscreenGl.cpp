/*
 * Makes a GL context on a hidden window through SDL, and undoes each step in reverse when
 * destroyed.
 */
#include "engine/render/OffscreenGl.h"

#include <SDL.h>

#include <cstdlib>

namespace tw {
namespace {

/// The window is never shown; GL needs one to hang the context on.
constexpr int kWindowPixels = 16;

} // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::create(std::string& error) {
    // The last argument keeps a value that is already set. This comes before SDL starts video,
    // which is when the driver is chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL reads the attributes when the window and context are made, so they are set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // From here the destructor undoes the video start, also on the failure return below.
    std::unique_ptr<OffscreenGl> made(new OffscreenGl);
    SDL_Window* window =
        SDL_CreateWindow("offscreen", 0, 0, kWindowPixels, kWindowPixels, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    made->m_window = window;
    made->m_context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!made->m_context) {
        error = SDL_GetError();
        return nullptr;
    }
    return made;
}

OffscreenGl::~OffscreenGl() {
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window)
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGl::makeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context));
}

} // namespace tw
