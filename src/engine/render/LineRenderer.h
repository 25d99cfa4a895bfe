#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace tw {

/// Shows a smooth-edged line through points, with round ends.
class LineRenderer : public Drawable {
public:
    std::vector<Vec2> points;
    /// Whether points and widths are in world units or in the object's own.
    bool worldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    /// A border on either side, inside the width.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    /// When set, it is repeated along the line (its x axis) in place of the plain stroke, ends and border.
    Sprite sprite;

    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color color) { startColor = endColor = color; }

    void draw(Painter& painter) override;
};

} // namespace tw
