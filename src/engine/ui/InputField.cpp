/*
 * Keeps the text of an editable field, takes typed characters while the field has focus and shows
 * the text with a blinking caret. Typed input is applied to a copy that goes through setText,
 * which cuts it to the limit, refreshes the display and reports a change. Focus starts in select
 * and ends in deselect, which reports the final text once per editing.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace tw {
namespace {

/// The caret shows for this long, then hides for as long (seconds of real time).
constexpr double kCaretBlinkSeconds = 0.5;

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (char c : text)
        count += !isContinuationByte(c);
    return count;
}

// UTF-8 puts continuation bytes after a lead byte, so the tail goes first and then the lead: for
// "é" (C3 A9) A9 is popped, then C3. Empty text stays empty.
void dropLastCodePoint(std::string& text) {
    while (!text.empty() && isContinuationByte(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

} // namespace

bool InputField::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Select || kind == PointerEventKind::TextInput || Selectable::handles(kind);
}

void InputField::setText(std::string text) {
    if (characterLimit > 0)
        while (codePoints(text) > static_cast<std::size_t>(characterLimit))
            dropLastCodePoint(text);
    if (text == m_text)
        return;
    m_text = std::move(text);
    show();
    onValueChanged(m_text);
}

void InputField::select() {
    if (!isInteractable())
        return;
    m_focused = true;
    show();
}

void InputField::deselect() {
    if (!m_focused)
        return;
    m_focused = false;
    show();
    onEndEdit(m_text);
}

void InputField::textInput(const std::string& typed) {
    if (!m_focused || !isInteractable())
        return;
    std::string text = m_text;
    for (char c : typed) {
        if (c == '\b') {
            dropLastCodePoint(text);
        } else if (c == '\n' || c == '\r') {
            // Stored before focus ends, so that onEndEdit gets what was typed ahead of the break.
            // Whatever follows the break in `typed` is dropped.
            setText(std::move(text));
            if (EventSystem::current().selected() == &object())
                EventSystem::current().setSelected(nullptr);
            else
                deselect();
            return;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            text.push_back(c);
        }
    }
    setText(std::move(text));
}

void InputField::disabled() {
    Selectable::disabled();
    deselect();
}

void InputField::update() {
    Selectable::update();
    // The caret depends on the time, so the display is refreshed even when the text stays the
    // same.
    show();
}

void InputField::show() {
    const bool caretOn = m_focused && std::fmod(Time::realtime(), 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (Text* shown = textComponent.get()) {
        shown->style.rich = false;
        shown->text = caretOn ? m_text + "|" : m_text;
    }
    if (Text* hint = placeholder.get())
        hint->setEnabled(m_text.empty() && !m_focused);
}

} // namespace tw
