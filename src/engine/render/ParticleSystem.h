#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

#include <cstddef>
#include <random>
#include <vector>

namespace tw {

/// How a particle system emits and what becomes of its particles. Lengths are in the object's local units, times in
/// seconds and angles in degrees counter-clockwise from the x axis.
struct ParticleSettings {
    /// Each particle draws its own value from between the two.
    struct Range {
        float min = 0;
        float max = min;
    };
    struct Burst {
        float time = 0; ///< Into each run of `duration`.
        int count = 0;
    };

    std::vector<Sprite> sprites; ///< Each particle picks one; a soft glow when there are none.
    std::vector<Color> tints;    ///< Each particle picks one; white when there are none.

    float duration = 1;
    bool loop = true;
    bool playOnEnable = true;
    bool prewarm = false;   ///< Starts as if it had been running for one lifetime.
    float emissionRate = 0; ///< Particles a second.
    std::vector<Burst> bursts;
    int maxParticles = 256;

    /// Particles stay behind when the object moves, and `direction` and `gravity` do not turn with it.
    bool worldSpace = false;
    Vec2 area;        ///< They start anywhere in a box of this size around the object,
    float radius = 0; ///< plus anywhere in a circle of this radius.
    float direction = 90;
    float spread = 360; ///< The whole angle of the fan around `direction`.

    Range lifetime{1};
    Range speed{1};
    Range size{0.2f}; ///< The sprite's longer side. A stretched object stretches the emitter, not the particles.
    Range rotation;
    Range spin;                   ///< Degrees a second.
    bool alignToVelocity = false; ///< Adds the direction of travel to the rotation.
    Vec2 gravity;
    float drag = 0; ///< Speed falls by a factor of e in 1 / drag seconds.
    float sway = 0; ///< How far it drifts from side to side, like snow.

    /// Factors at evenly spaced moments from birth to death; none means no change.
    std::vector<float> sizeOverLife;
    std::vector<Color> colorOverLife;
};

/// Emits and shows particles. They are only for the eye: they draw nothing from the game's random source.
/// Disabling it removes its particles.
class ParticleSystem : public Drawable {
public:
    explicit ParticleSystem(ParticleSettings initial = {}, SortingLayer layer = SortingLayer::Effect, int order = 0);

    /// May be changed at any time.
    ParticleSettings settings;

    /// Starts emitting from the beginning unless it is emitting already. Also plays the systems of child objects.
    void play();
    /// Ends emission, here and in child objects; the particles live out their time.
    void stop();
    /// Removes the particles, here and in child objects.
    void clear();
    void emit(int count);

    bool isEmitting() const { return m_emitting; }
    bool isPlaying() const { return m_emitting || !m_particles.empty(); }
    std::size_t particleCount() const { return m_particles.size(); }

    void draw(Painter& painter) override;

protected:
    void enabled() override;
    void disabled() override;
    void update() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float rotation = 0;
        float spin = 0;
        float swayPhase = 0;
        std::size_t sprite = 0;
        Color tint;
    };

    void startEmitting();
    /// Runs the system on by that much game time.
    void advance(float seconds);
    void moveParticles(float seconds);
    void emitDue(float seconds);
    Particle makeParticle();
    float pick(ParticleSettings::Range range);

    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    bool m_emitting = false;
    float m_time = 0;
    float m_owed = 0;
};

} // namespace tw
