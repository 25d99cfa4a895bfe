#pragma once

#include "engine/scene/Component.h"
#include "widgets/Kit.h"

namespace tw::kit {

/// A progress bar: a dark groove, a coloured fill and, when wanted, "done/total" across it.
class Gauge final : public Component {
public:
    static Gauge& create(Object& parent, std::string_view name, Tone tone, Vec2 size, Vec2 position = {});

    /// Fills `current` of `total`; the label shows both unless `showLabel` is false. A total of 0 or less shows empty.
    void setValue(float current, float total, bool showLabel = true);
    /// A fraction from 0 to 1 and any label.
    void setFraction(float fraction, std::string text = {});
    float fraction() const { return m_fraction; }
    Text& text() const { return *m_label; }

private:
    Image* m_fill = nullptr;
    Text* m_label = nullptr;
    float m_fraction = 0;
    float m_fullWidth = 0;
};

} // namespace tw::kit
