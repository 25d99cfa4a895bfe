/*
 * Records the camera's view into a draw list and moves that into a texture; a missing camera or
 * non-positive size gives null.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawing.h"
#include "engine/scene/Camera.h"

namespace tw {

TexturePtr RenderTexture::capture() {
    const auto* camera = get<Camera>();
    if (!camera || m_width <= 0 || m_height <= 0)
        return nullptr;
    DrawList picture(m_width, m_height);
    recordCapture(picture, *camera);
    return Texture::fromDrawing(std::move(picture));
}

} // namespace tw
