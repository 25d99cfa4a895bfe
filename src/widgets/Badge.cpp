/*
 * Builds and updates a small corner badge that starts hidden. setCount and setMark both go through
 * show, which sets the text, fits the width and turns the object on.
 */
#include "widgets/Badge.h"

#include "widgets/Kit.h"

namespace tw::kit {
namespace {

constexpr float kSide = 48;

} // namespace

Badge& Badge::create(Object& owner, std::string_view name) {
    Image& disc = panel(owner, name, "ui_badge", {kSide, kSide});
    disc.raycastTarget = false;
    RectTransform& rect = RectTransform::of(disc.object());
    rect.setAnchors({1, 1}, {1, 1});
    // Moves the disc 9.6 left and down from the owner's corner.
    rect.setAnchoredPosition({-kSide * 0.2f, -kSide * 0.2f});
    Badge& badge = disc.object().add<Badge>();
    badge.m_text = &label(disc.object(), "Count", "", kTextSmall, {kSide, kSide}, {0, 1});
    disc.object().setActive(false);
    return badge;
}

void Badge::setCount(int count) {
    if (count <= 0)
        object().setActive(false);
    else
        show(count > 99 ? "99+" : std::to_string(count));
}

void Badge::setMark(bool shown) {
    if (shown)
        show("!");
    else
        object().setActive(false);
}

bool Badge::isShown() const {
    return object().activeSelf();
}

void Badge::show(std::string text) {
    m_text->text = std::move(text);
    // One character keeps the round 48; "12" gives 52.8 and "99+" gives 79.2.
    RectTransform::of(object()).setWidth(std::max(kSide, kSide * 0.55f * static_cast<float>(m_text->text.size())));
    object().setActive(true);
}

} // namespace tw::kit
