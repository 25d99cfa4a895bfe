#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace tw {

/// Put on a camera's object, it takes that camera off the screen and lets its view be captured instead.
class RenderTexture final : public Component {
public:
    RenderTexture(int width, int height) : m_width(width), m_height(height) {}

    /// What the camera sees now, over transparency; its orthographic size spans the height. It works without a GL
    /// context, since the view is recorded now and turned into pixels when the texture is first drawn.
    /// Null when the object has no camera.
    TexturePtr capture();

private:
    int m_width;
    int m_height;
};

} // namespace tw
