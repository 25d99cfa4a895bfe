/*
 * Lays a sprite out around its pivot in local units and hands it to the painter whole, sliced or
 * tiled; draw takes its rectangle from localBounds, which in turn relies on size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"

namespace tw {

SpriteRenderer::SpriteRenderer(Sprite shown, SortingLayer layer, int order) : sprite(std::move(shown)) {
    setSorting(layer, order);
}

SpriteRenderer::SpriteRenderer(std::string_view spriteName, SortingLayer layer, int order)
    : SpriteRenderer(Sprite::find(spriteName), layer, order) {}

Vec2 SpriteRenderer::size() const {
    if (m_size && drawMode != DrawMode::Simple)
        return *m_size;
    return sprite ? sprite.size() / pixelsPerUnit : Vec2{};
}

Rect SpriteRenderer::localBounds() const {
    if (!sprite)
        return {};
    const Vec2 spriteSize = sprite.size();
    // As a fraction the pivot keeps its relative place at any shown size: 25 of 100 pixels, shown
    // 4 units wide, puts the left edge at -1.
    const Vec2 pivot{spriteSize.x > 0 ? sprite.pivot().x / spriteSize.x : 0.5f,
                     spriteSize.y > 0 ? sprite.pivot().y / spriteSize.y : 0.5f};
    const Vec2 shown = size();
    return {-pivot.x * shown.x, -pivot.y * shown.y, shown.x, shown.y};
}

void SpriteRenderer::draw(Painter& painter) {
    if (!sprite || pixelsPerUnit <= 0)
        return;
    const Rect rect = localBounds();
    // The pivot is the local origin, so a negative scale mirrors the sprite about its pivot.
    if (flipX || flipY)
        painter.setTransform(painter.transform() * Affine::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f}));
    switch (drawMode) {
    case DrawMode::Simple: painter.sprite(sprite, rect, color); break;
    case DrawMode::Sliced: painter.sliced(sprite, rect, color, 1 / pixelsPerUnit); break;
    case DrawMode::Tiled: painter.tiled(sprite, rect, color, 1 / pixelsPerUnit); break;
    }
}

} // namespace tw
