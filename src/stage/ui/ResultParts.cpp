/*
 * Darkens the screen around a round opening by drawing a huge shade only outside a disc's mask,
 * then lays a coloured ring along the edge.
 */
#include "stage/ui/ResultParts.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "widgets/Kit.h"

namespace tw::resultParts {
namespace {

/// The shade reaches well past every edge, even with the circle at its largest.
constexpr float kShadeSide = 6000;
constexpr float kShadeAlpha = 0.78f;
constexpr float kRingWidth = 14;

} // namespace

Object& spotlight(Object& root, Vec2 at, float radius, Color ringColor) {
    RectTransform& circle = kit::node(root, "CircleMask", {2 * radius, 2 * radius}, at);
    Image& disc = circle.object().add<Image>("ui_disc");
    disc.raycastTarget = false;
    // The disc only gives the mask its shape; undrawn, it leaves the view inside the circle clear.
    circle.object().add<Mask>().showMaskGraphic = false;
    Image& shade = kit::panel(circle.object(), "Shade", "ui_white", {kShadeSide, kShadeSide});
    shade.type = ImageType::Simple;
    shade.color = kit::palette::ink.withAlpha(kShadeAlpha);
    shade.outsideMask = true;
    Image& ring = kit::icon(circle.object(), "Ring", "ui_ring", {2 * radius + kRingWidth, 2 * radius + kRingWidth});
    // For radius 82 the ring is 178 wide over a disc of 164, so its outer 7 pixels would be lost
    // to the mask.
    ring.maskable = false;
    ring.color = ringColor;
    return circle.object();
}

} // namespace tw::resultParts
