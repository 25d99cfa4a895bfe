#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace tw {

/// A hinge: at the stage's announcement it ties the body it is on to the body under its point with a slack joint,
/// so that the two may come closer there but never part.
class DJoint final : public Component {
public:
    /// The layers searched for the body to tie to; set by the template.
    std::uint32_t JointMask = 0;

    /// The body tied to, or null.
    class Rigidbody* tiedBody() const;

protected:
    void awake() override;
    void enabled() override;
    void disabled() override;

private:
    void OnStartStageReady();
};

} // namespace tw
