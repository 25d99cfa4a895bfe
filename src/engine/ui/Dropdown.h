#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace tw {

/// A control that shows its chosen option and, when clicked, a list of all of them over everything else on its
/// canvas; a click on an option chooses it, a click anywhere else closes the list.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    /// Shows the chosen option.
    Handle<Text> captionText;
    /// The look of the list: its panel, its rows and their text.
    Sprite listSprite;
    Color listColor = Color::hex(0xfff8ea);
    Color chosenRowColor = Color::hex(0xdce3f7);
    Color textColor = Color::hex(0x1e1b33);
    float textSize = 28;
    /// Design pixels; a row is a touch target.
    float rowHeight = 72;
    /// More rows than this scroll.
    int visibleRows = 6;
    Callbacks<int> onValueChanged;

    int value() const { return m_value; }
    /// Clamped to the options; tells the listeners when it changes.
    void setValue(int value);
    void setValueWithoutNotify(int value);
    /// Shows the chosen option's text in the caption.
    void refreshShownValue();

    void show();
    void hide();
    bool isExpanded() const { return static_cast<bool>(m_list); }
    /// The list's rows while it is shown, in the order of the options.
    std::vector<Object*> rows() const;

    bool handles(PointerEventKind kind) const override;
    void pointerClick(PointerData& data) override;

protected:
    void disabled() override;
    void destroyed() override;

private:
    void choose(int value, bool notify);

    int m_value = 0;
    Handle<Object> m_list;
    Handle<Object> m_blocker;
    std::vector<Handle<Object>> m_rows;
};

} // namespace tw
