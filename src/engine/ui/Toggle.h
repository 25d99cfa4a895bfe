#pragma once

#include "engine/ui/Selectable.h"

#include <vector>

namespace tw {

class ToggleGroup;

/// A control that is on or off; a click switches it. Its check mark shows exactly while it is on.
class Toggle : public Selectable {
public:
    /// Shown while on: its graphic is enabled then.
    Handle<Graphic> checkmark;
    Callbacks<bool> onValueChanged;

    bool isOn() const { return m_on; }
    /// Tells the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    /// Joins a group (null: none), in which one toggle at most is on.
    void setGroup(ToggleGroup* group);
    ToggleGroup* group() const;

    bool handles(PointerEventKind kind) const override;
    void pointerClick(PointerData& data) override;

protected:
    void enabled() override;
    void destroyed() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showCheckmark();

    bool m_on = false;
    Handle<Component> m_group;
};

/// Toggles of which one at most is on; a click on the one that is on turns it off only when `allowSwitchOff`.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    /// The toggles that are on.
    std::vector<Toggle*> activeToggles() const;
    const std::vector<Handle<Toggle>>& toggles() const { return m_toggles; }
    void setAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void join(Toggle& toggle);
    void leave(Toggle& toggle);
    /// The toggle came on: the others go off.
    void turnedOn(Toggle& toggle, bool notify);

    std::vector<Handle<Toggle>> m_toggles;
};

} // namespace tw
