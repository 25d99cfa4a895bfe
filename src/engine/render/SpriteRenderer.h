#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <optional>

namespace tw {

enum class DrawMode { Simple, Sliced, Tiled };

/// Shows a sprite with its pivot at the object's position.
class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite shown, SortingLayer layer = SortingLayer::Default, int order = 0);
    explicit SpriteRenderer(std::string_view spriteName, SortingLayer layer = SortingLayer::Default, int order = 0);

    Sprite sprite;
    Color color{1, 1, 1, 1};
    DrawMode drawMode = DrawMode::Simple;
    bool flipX = false;
    bool flipY = false;
    /// Design pixels in one local unit: 1 for an object under a canvas.
    float pixelsPerUnit = kSpritePixelsPerUnit;

    /// In local units: the sprite's own size, unless the mode is sliced or tiled and a size was set.
    Vec2 size() const;
    void setSize(Vec2 size) { m_size = size; }
    /// What it covers in local units, before flipping.
    Rect localBounds() const;

    void draw(Painter& painter) override;

private:
    std::optional<Vec2> m_size;
};

/// Shows nothing itself: the opaque part of its sprite is the mask to which `Drawable::maskSide` refers.
class SpriteMask final : public SpriteRenderer {
public:
    using SpriteRenderer::SpriteRenderer;
};

} // namespace tw
