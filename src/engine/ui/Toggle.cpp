/*
 * Clicks and both setters end in one private `set`, which applies the group's rule, updates the
 * check mark and then tells the listeners. A toggle that comes on makes its group switch the
 * others off through the same `set`. That call does not come back to the group, because going off
 * never triggers `turnedOn`.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace tw {

ToggleGroup* Toggle::group() const {
    // The cast holds because `setGroup` alone writes the handle, and it accepts nothing but a
    // ToggleGroup.
    return static_cast<ToggleGroup*>(m_group.get());
}

void Toggle::setGroup(ToggleGroup* joined) {
    if (ToggleGroup* old = group())
        old->leave(*this);
    m_group = joined;
    if (joined) {
        joined->join(*this);
        // A toggle that joins while on wins over the one that was on in the group, and the
        // listeners of the latter are told.
        if (m_on)
            joined->turnedOn(*this, true);
    }
}

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    ToggleGroup* joined = group();
    // In a group that must keep one on, the last one on stays on.
    if (!on && m_on && joined && !joined->allowSwitchOff && joined->activeToggles().size() <= 1)
        return;
    if (on == m_on)
        return;
    // The value and the check mark change before any listener runs, so listeners see the new
    // state. In a group, the toggles going off report before this one does.
    m_on = on;
    showCheckmark();
    if (on && joined)
        joined->turnedOn(*this, notify);
    if (notify)
        onValueChanged(on);
}

void Toggle::showCheckmark() {
    if (Graphic* mark = checkmark.get())
        mark->setEnabled(m_on);
}

bool Toggle::handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::handles(kind);
}

void Toggle::pointerClick(PointerData&) {
    if (isInteractable())
        setIsOn(!m_on);
}

void Toggle::enabled() {
    Selectable::enabled();
    // The mark may have been left shown or hidden regardless of the value, so it is matched here.
    showCheckmark();
}

void Toggle::destroyed() {
    if (ToggleGroup* joined = group())
        joined->leave(*this);
}

bool ToggleGroup::anyTogglesOn() const {
    return !activeToggles().empty();
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& toggle : m_toggles)
        if (toggle && toggle->isOn())
            on.push_back(toggle.get());
    return on;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // A copy: the listeners that hear a toggle go off may add toggles to the group or take them out.
    for (const Handle<Toggle>& toggle : std::vector(m_toggles))
        if (toggle)
            toggle->set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::join(Toggle& toggle) {
    if (std::ranges::find(m_toggles, Handle<Toggle>(&toggle)) == m_toggles.end())
        m_toggles.emplace_back(&toggle);
}

void ToggleGroup::leave(Toggle& toggle) {
    // Handles of toggles that no longer exist are dropped along the way.
    std::erase_if(m_toggles, [&](const Handle<Toggle>& one) { return !one || one.get() == &toggle; });
}

void ToggleGroup::turnedOn(Toggle& toggle, bool notify) {
    // The rule that keeps the last one on is lifted during the sweep, so that no toggle can refuse
    // to go off, and then put back.
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (const Handle<Toggle>& other : std::vector(m_toggles))
        if (other && other.get() != &toggle)
            other->set(false, notify);
    allowSwitchOff = keep;
}

} // namespace tw
