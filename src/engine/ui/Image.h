#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace tw {

enum class ImageType {
    Simple, ///< The sprite stretched over the rectangle.
    Sliced, ///< Borders kept, the middle stretched.
    Tiled,  ///< Borders kept, the middle repeated from the bottom left.
    Filled, ///< A part of the sprite shown, by `fillAmount`.
};
enum class FillMethod { Horizontal, Vertical, Radial };
/// Where filling starts: Left or Right for a horizontal fill, Bottom or Top for a vertical one, and for a radial fill
/// the side of the centre at which the sweep begins.
enum class FillOrigin { Bottom, Right, Top, Left };

/// A sprite in an interface rectangle; without a sprite, a plain rectangle of its colour.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite shown, ImageType kind = ImageType::Simple) : sprite(std::move(shown)), type(kind) {}
    explicit Image(std::string_view spriteName, ImageType kind = ImageType::Simple)
        : Image(Sprite::find(spriteName), kind) {}

    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// 0 to 1.
    float fillAmount = 1;
    /// Radial fills only.
    bool fillClockwise = true;
    /// Simple and filled images keep the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;
    /// Local units a border's design pixel takes in sliced and tiled images.
    float borderScale = 1;

    /// Sizes the rectangle to the sprite.
    void setNativeSize();
    /// The sprite's size; nothing without one.
    Vec2 preferredSize() const;

protected:
    void populateMesh(UiMesh& mesh) override;

private:
    Rect drawnRect() const;
    void simple(UiMesh& mesh, const Rect& rect) const;
    void grid(UiMesh& mesh, const Rect& rect, bool repeat) const;
    void filled(UiMesh& mesh, const Rect& rect) const;
    Vertex corner(Vec2 position, Vec2 fraction) const;
};

} // namespace tw
