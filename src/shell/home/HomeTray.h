#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace tw {

class Object;

/// A side button of the home screen that stands for a group of rarely used ones: a tap lays the group out in a row
/// beside it, and a tap anywhere else, or on one of them, puts it away. The group's button shows only while one of
/// its members may be shown, and wears a badge while one of them does.
class HomeTray : public Component {
public:
    /// The group's button, with its badge.
    Object* Toggle = nullptr;
    Object* ToggleBadge = nullptr;
    /// The row that holds the members, and the screen-wide catch behind it that puts it away.
    Object* Row = nullptr;
    Object* Catch = nullptr;
    /// The panel behind the row's shown members, first in the row; sized to them.
    Object* Backing = nullptr;
    /// Design pixels of panel around the members, and the panel's height.
    float BackingRim = 10;
    float BackingHeight = 180;
    /// Design pixels between the centres of two members, and from the group's button to the nearest; the row runs
    /// towards the screen's middle.
    float Step = 150;
    float Direction = -1;

    struct Member {
        Object* place = nullptr;
        Object* badge = nullptr;
    };
    std::vector<Member> Members;

    void Open();
    void Close();
    void Toggled();
    bool IsOpen() const;

protected:
    void lateUpdate() override;
    void disabled() override;

private:
    /// Shows the group's button and badge from its members, and closes the row's gaps.
    void follow();
    std::vector<bool> m_shown;
};

} // namespace tw
