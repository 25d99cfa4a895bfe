#pragma once

#include "engine/scene/Component.h"
#include "widgets/Kit.h"

namespace tw::kit {

/// The frame of a popup, as the style frames draw it: the screen dimmed, a dusk panel with a paper sheet, a ribbon
/// with the title over its top edge and a red close button at its corner. Content goes under `body()`, whose
/// rectangle is the sheet.
class PopupFrame final : public Component {
public:
    static PopupFrame& create(Object& parent, std::string_view name, std::string title, Vec2 size,
                              Tone ribbon = Tone::Violet);

    Object& body() const { return *m_body; }
    Text& title() const { return *m_title; }
    Button& closeButton() const { return *m_close; }
    /// The panel that pops; its parent is the dimmed screen.
    Object& panel() const { return *m_panel; }

    /// Plays the opening: the dim fades in and the panel pops from small with a slight overshoot. Runs on unscaled
    /// time, so that it works over a paused stage.
    void pop();

private:
    Object* m_panel = nullptr;
    Object* m_body = nullptr;
    Text* m_title = nullptr;
    Button* m_close = nullptr;
    Image* m_dim = nullptr;
};

} // namespace tw::kit
