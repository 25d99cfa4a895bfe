#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace tw {

/// The spinning blade "trap3": it turns on the spot, burns the bags, keys and safes it touches and takes coins.
/// A figure that touches it dies of that (the figure decides, by the blade's name).
class Trap final : public Component {
public:
    /// Degrees a second, counter-clockwise; set by the template.
    float TurnSpeed = 0;

protected:
    void update() override;
    void collisionEnter(const Collision& collision) override;
};

} // namespace tw
