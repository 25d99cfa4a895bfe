#pragma once

#include "engine/anim/SkeletonRenderer.h"

namespace tw {

/// A figure shown in the interface: one design pixel to a local unit under a canvas, on the interface's layer. Like
/// the interface's graphics, it fades with the canvas groups above it and is cut by the rectangle masks above it.
class SkeletonGraphic final : public SkeletonRenderer {
public:
    SkeletonGraphic() { setUp(); }
    explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> figure, std::string skin = {})
        : SkeletonRenderer(std::move(figure), std::move(skin)) {
        setUp();
    }

    void draw(Painter& painter) override;

private:
    void setUp() {
        pixelsPerUnit = 1;
        sortingLayer = SortingLayer::UI;
    }
};

} // namespace tw
