#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace tw {

/// A line of text that the player types into once it is pressed. Typed text arrives through `Input`; "\b" deletes the
/// last character and a line break ends the editing. The shown text is plain (mark-up is shown as typed).
class InputField : public Selectable {
public:
    Handle<Text> textComponent;
    /// Shown while the field is empty and not being edited.
    Handle<Text> placeholder;
    /// Characters (code points) at most; 0 for no limit.
    int characterLimit = 0;
    Callbacks<const std::string&> onValueChanged;
    /// When editing ends: another press, a line break, or the field going away.
    Callbacks<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    /// Tells `onValueChanged` when it changes; cut to the limit.
    void setText(std::string text);
    bool isFocused() const { return m_focused; }

    bool handles(PointerEventKind kind) const override;
    void select() override;
    void deselect() override;
    void textInput(const std::string& typed) override;

protected:
    void update() override;
    void disabled() override;

private:
    void show();

    std::string m_text;
    bool m_focused = false;
};

} // namespace tw
