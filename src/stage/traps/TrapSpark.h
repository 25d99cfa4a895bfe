#pragma once

#include "engine/scene/Component.h"

namespace tw {

class ParticleSystem;

/// An electric spark between two posts: it burns figures that wear no safety boots, destroys jewels and burns bags,
/// keys and safes that pass through it.
class Trap_Spark final : public Component {
public:
    // Set by the template.
    Object* SparkParticle = nullptr;
    /// The posts at both ends, kept at their own size however long the spark is.
    Object* PostLeft = nullptr;
    Object* PostRight = nullptr;
    /// The flickering arc between the posts.
    Object* Arc = nullptr;

    /// Lays the spark out once placed: turned by `rotation` degrees clockwise, `scale` world units long.
    void set(float rotation, float scale);

    /// Whether a spark at that rotation stands near upright, which stretches its particles along y.
    static bool isUpright(float rotation);
    /// Volume of the spark's sound.
    static constexpr float kSoundVolume = 0.5f;

protected:
    void enabled() override;
    void triggerEnter(Collider& collider) override;
};

} // namespace tw
