#pragma once

#include "engine/scene/Component.h"

namespace tw {

/// Rides on every fly-in icon: when the icon's object is switched off (its screen hid), its tweens end and it goes,
/// so that no icon is left hanging in a hidden screen.
class AddGold final : public Component {
protected:
    void disabled() override;
};

} // namespace tw
