#pragma once

#include "engine/scene/Component.h"

namespace tw {

class Text;

/// A debug label of the frame rate, smoothed over about ten frames.
class uiFps : public Component {
public:
    static constexpr float kSmoothing = 0.1f;

    Text* mFpsText = nullptr;
    float deltaTime = 0;

protected:
    void update() override;
    void lateUpdate() override;
};

} // namespace tw
