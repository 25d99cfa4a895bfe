/*
 * Draws the round picture that the hint and skip windows share, and adds the second icon that lets
 * one pay button show either means of payment.
 */
#include "stage/hints/HintLayout.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "widgets/Kit.h"

namespace tw::hintlayout {
namespace {

constexpr float kGlowSide = 250;
constexpr float kDiscSide = 170;
constexpr float kIconSide = 120;

} // namespace

void picture(Object& body, std::string_view sprite, Color glow) {
    Image& light = kit::icon(body, "Glow", "ui_glow", {kGlowSide, kGlowSide}, {0, kPictureY});
    light.color = glow.withAlpha(0.6f);
    light.raycastTarget = false;
    Image& disc = kit::icon(body, "Disc", "ui_disc", {kDiscSide, kDiscSide}, {0, kPictureY});
    disc.color = kit::palette::dusk;
    disc.raycastTarget = false;
    kit::icon(body, "Picture", sprite, {kIconSide, kIconSide}, {0, kPictureY}).raycastTarget = false;
}

Object& itemIcon(Object& beside, std::string_view sprite) {
    // `beside` must have a parent and already hold its final size and place, since both are read
    // here once. The new icon starts hidden; each window's CheckItem then shows one of the pair.
    Object& parent = *beside.parent();
    const RectTransform& place = RectTransform::of(beside);
    Image& icon = kit::icon(parent, "ItemIcon", sprite, place.sizeDelta(), place.anchoredPosition());
    icon.raycastTarget = false;
    icon.object().setActive(false);
    return icon.object();
}

} // namespace tw::hintlayout
