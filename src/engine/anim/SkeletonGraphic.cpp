/*
 * Draws a figure as part of the interface: it takes the alpha of the canvas groups first, pushes a
 * clip for each enabled mask above the object, then draws the figure in its own space.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw {

void SkeletonGraphic::draw(Painter& painter) {
    const float alpha = CanvasGroup::alphaOf(object());
    if (alpha <= 0)
        return;
    int clips = 0;
    for (Object* at = object().parent(); at; at = at->parent()) {
        const auto* mask = at->get<RectMask>();
        const auto* area = at->get<RectTransform>();
        if (mask && mask->isEnabled() && area) {
            // The mask's rectangle is in the mask's own space, so its transform has to be set
            // before the clip is pushed.
            painter.setTransform(at->transform().localToWorld());
            painter.pushClip(area->rect());
            ++clips;
        }
    }
    painter.setTransform(transform().localToWorld());
    drawFigure(painter, Color::white().withAlpha(alpha));
    for (int i = 0; i < clips; ++i)
        painter.popClip();
}

} // namespace tw
