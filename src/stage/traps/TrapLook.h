#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tw {

class Object;

/// The picture of a bar that a stage stretches by scaling its body: a nine-slice sprite drawn at the body's size
/// with its outline and marks kept at their own thickness.
class TrapLook final : public Component {
public:
    /// The object whose scale the stage sets.
    Object* Body = nullptr;
    /// The picture's size at a scale of 1, world units.
    Vec2 BaseSize{1, 1};

protected:
    void enabled() override;
};

} // namespace tw
