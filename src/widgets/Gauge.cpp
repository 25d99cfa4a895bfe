#include "widgets/Gauge.h"

#include <fmt/format.h>

#include <cmath>

namespace tw::kit {

Gauge& Gauge::create(Object& parent, std::string_view name, Tone tone, Vec2 size, Vec2 position) {
    Image& groove = panel(parent, name, "ui_gauge", size, position);
    Gauge& gauge = groove.object().add<Gauge>();
    // The fill sits inside the groove's rim and grows from the left, keeping its round ends.
    const float rim = std::min(size.y * 0.18f, 8.0f);
    Image& fill = panel(groove.object(), "Fill", toneSprite("ui_gauge", tone), {size.x - 2 * rim, size.y - 2 * rim});
    RectTransform& fillRect = RectTransform::of(fill.object());
    fillRect.setAnchors({0, 0.5f}, {0, 0.5f});
    fillRect.setPivot({0, 0.5f});
    fillRect.setAnchoredPosition({rim, 0});
    fill.raycastTarget = false;
    gauge.m_fullWidth = size.x - 2 * rim;
    gauge.m_fill = &fill;
    gauge.m_label = &label(groove.object(), "Label", "", std::max(kTextSmall, size.y * 0.55f), size);
    return gauge;
}

void Gauge::setValue(float current, float total, bool showLabel) {
    const float fraction = total > 0 ? current / total : 0;
    setFraction(fraction, showLabel ? fmt::format("{}/{}", std::lround(current), std::lround(total)) : std::string());
}

void Gauge::setFraction(float fraction, std::string text) {
    m_fraction = std::clamp(fraction, 0.0f, 1.0f);
    RectTransform& fill = RectTransform::of(m_fill->object());
    // Below its two round ends the fill cannot shrink: it shows at least those, or nothing.
    const float least = fill.height();
    fill.setWidth(std::max(least, m_fullWidth * m_fraction));
    m_fill->object().setActive(m_fraction > 0);
    m_label->text = std::move(text);
}

} // namespace tw::kit
