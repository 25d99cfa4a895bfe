#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tw {

class Rigidbody;

/// One puff of toxic gas. It drifts where walls and pins let it; its trigger kills figures without a gas mask.
class Gas final : public Component {
public:
    float mGasScaleMin = 1;
    float mGasScaleMax = 1;

protected:
    void awake() override;
    void enabled() override;

private:
    float m_fGravityScale = 1;
    Vec2 m_vec3Scale{1, 1};
    Rigidbody* m_rigidBody = nullptr;
};

} // namespace tw
