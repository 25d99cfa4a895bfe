/*
 * Keeps a set of particles that age, move and die, and draws each as a turned quad. Each update
 * moves the living ones, then emits what the elapsed time owes from bursts and a steady rate, both
 * through one capped emit. Starting resets the clock and can prewarm by running that same step
 * repeatedly. World-space particles get their place and scale once at birth, while the others stay
 * in local space and are transformed at each draw.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {
namespace {

/// A run shorter than this would emit its bursts without end.
constexpr float kMinDurationSeconds = 0.001f;
/// Prewarming simulates one lifetime in steps of this length.
constexpr float kPrewarmStepSeconds = 1.0f / 30;
constexpr float kOwedSlack = 1e-4f;
/// Swaying goes from side to side about once in this long.
constexpr float kSwayPeriodSeconds = 2;

std::uint32_t nextSeed() {
    // Each system gets its own sequence, the same in every run.
    static std::uint32_t seed = 1;
    return seed++;
}

// Spaces the keys evenly over 0 to 1 and blends two neighbours. With three keys, t = 0.75 gives
// 1.5, halfway between the second and the third.
template <typename T>
T overLife(const std::vector<T>& keys, float t, T none) {
    if (keys.empty())
        return none;
    if (keys.size() == 1)
        return keys[0];
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // At t = 1 the position is the last key itself; stopping one short keeps index + 1 in range
    // and leaves a fraction of 1.
    const auto index = std::min(static_cast<std::size_t>(at), keys.size() - 2);
    const float fraction = at - static_cast<float>(index);
    if constexpr (std::is_same_v<T, Color>)
        return Color::lerp(keys[index], keys[index + 1], fraction);
    else
        return lerp(keys[index], keys[index + 1], fraction);
}

} // namespace

ParticleSystem::ParticleSystem(ParticleSettings initial, SortingLayer layer, int order)
    : settings(std::move(initial)), m_random(nextSeed()) {
    setSorting(layer, order);
}

void ParticleSystem::enabled() {
    if (settings.playOnEnable)
        startEmitting();
}

void ParticleSystem::disabled() {
    // While this is set startEmitting returns early, so it must be cleared for the next enabling
    // to start afresh.
    m_emitting = false;
    m_particles.clear();
}

void ParticleSystem::update() {
    advance(Time::delta());
}

void ParticleSystem::play() {
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>(true))
        system->startEmitting();
}

void ParticleSystem::stop() {
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>(true))
        system->m_emitting = false;
}

void ParticleSystem::clear() {
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>(true))
        system->m_particles.clear();
}

void ParticleSystem::startEmitting() {
    if (m_emitting)
        return;
    m_emitting = true;
    m_time = 0;
    m_owed = 0;
    if (settings.prewarm) {
        const float lifetime = std::max(settings.lifetime.min, settings.lifetime.max);
        // The last step is cut to fit: a lifetime of 0.05 runs as 1/30 and then 1/60 of a second.
        for (float done = 0; done < lifetime; done += kPrewarmStepSeconds)
            advance(std::min(kPrewarmStepSeconds, lifetime - done));
    }
}

// Particles beyond the cap are dropped, not kept for later.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < settings.maxParticles; ++i)
        m_particles.push_back(makeParticle());
}

void ParticleSystem::advance(float seconds) {
    if (seconds <= 0)
        return;
    // Moving comes first, so particles born in this step are neither aged nor moved until the
    // next.
    moveParticles(seconds);
    emitDue(seconds);
}

void ParticleSystem::moveParticles(float seconds) {
    // The exponential makes drag slow a particle equally over a second however many steps that is
    // cut into; no drag gives a factor of 1.
    const float slowing = std::exp(-settings.drag * seconds);
    for (Particle& particle : m_particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + settings.gravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::emitDue(float seconds) {
    const float duration = std::max(settings.duration, kMinDurationSeconds);
    // Splits the time where a run ends. With a duration of 1, the clock at 0.9 and 0.3 to spend,
    // it does 0.1, wraps to 0 and does 0.2.
    while (seconds > 0 && m_emitting) {
        const float step = std::min(seconds, duration - m_time);
        const float end = m_time + step;
        // The window includes its start but not its end, so a burst on the border of two steps
        // fires once, and one at or past the duration does not fire.
        for (const ParticleSettings::Burst& burst : settings.bursts)
            if (burst.time >= m_time && burst.time < end)
                emit(burst.count);
        m_owed += settings.emissionRate * step;
        // A little slack, so that a rate's sum of float steps still comes to the whole number it should.
        const float whole = std::floor(m_owed + kOwedSlack);
        // Taken off even when the cap drops some, so no backlog builds up. The slack can leave
        // this slightly below zero, which later steps make up.
        m_owed -= whole;
        emit(static_cast<int>(whole));
        m_time = end;
        seconds -= step;
        if (m_time >= duration) {
            m_time = 0;
            m_emitting = settings.loop;
        }
    }
}

// Interpolating from a 0 to 1 draw also accepts a range whose ends are reversed.
float ParticleSystem::pick(ParticleSettings::Range range) {
    return lerp(range.min, range.max, std::uniform_real_distribution<float>(0, 1)(m_random));
}

ParticleSystem::Particle ParticleSystem::makeParticle() {
    Particle particle;
    const Vec2 inBox{pick({-settings.area.x / 2, settings.area.x / 2}),
                     pick({-settings.area.y / 2, settings.area.y / 2})};
    // The square root spreads points evenly by area: a draw of 0.25 lands at half the radius,
    // which encloses a quarter of the circle.
    const Vec2 inCircle = Vec2::fromDegrees(pick({0, 360}), settings.radius * std::sqrt(pick({0, 1})));
    particle.position = inBox + inCircle;
    const float angle = settings.direction + pick({-settings.spread / 2, settings.spread / 2});
    particle.velocity = Vec2::fromDegrees(angle, pick(settings.speed));
    if (settings.worldSpace) {
        const Affine& localToWorld = transform().localToWorld();
        particle.position = localToWorld.apply(particle.position);
        // The root of the determinant is the overall scale, 2 for an object stretched 4 by 1; the
        // absolute value admits mirrored objects.
        particle.velocity *= std::sqrt(std::abs(localToWorld.determinant()));
    }
    // The floor keeps draw from dividing an age by a zero lifetime.
    particle.lifetime = std::max(pick(settings.lifetime), kMinDurationSeconds);
    particle.size = pick(settings.size);
    if (settings.worldSpace)
        particle.size *= std::sqrt(std::abs(transform().localToWorld().determinant()));
    particle.rotation = pick(settings.rotation);
    particle.spin = pick(settings.spin);
    particle.swayPhase = pick({0, 2 * std::numbers::pi_v<float>});
    particle.sprite = settings.sprites.empty()
                          ? 0
                          : std::uniform_int_distribution<std::size_t>(0, settings.sprites.size() - 1)(m_random);
    particle.tint =
        settings.tints.empty()
            ? Color::white()
            : settings.tints[std::uniform_int_distribution<std::size_t>(0, settings.tints.size() - 1)(m_random)];
    return particle;
}

void ParticleSystem::draw(Painter& painter) {
    if (m_particles.empty())
        return;
    // Copied, because the painter returns a reference to the transform that is replaced below.
    const Affine localToWorld = painter.transform();
    // Particles keep their shape on a stretched object: only the object's overall scale sizes them.
    // A world-space particle was sized by the scale at its birth.
    const float scale = std::sqrt(std::abs(localToWorld.determinant()));
    const float turn = transform().rotation();
    painter.setTransform({});
    const Sprite glow = Sprite::glow();
    for (const Particle& particle : m_particles) {
        // The settings may have changed since the particle's birth, so its stored index can lie
        // past the end.
        const Sprite& sprite = particle.sprite < settings.sprites.size() && settings.sprites[particle.sprite]
                                   ? settings.sprites[particle.sprite]
                                   : glow;
        const float life = particle.age / particle.lifetime;
        Vec2 position = particle.position;
        // Worked out from the age at each draw and not stored, so the drift does not build up in
        // the position.
        if (settings.sway != 0)
            position.x += settings.sway * std::sin(particle.swayPhase +
                                                   particle.age * 2 * std::numbers::pi_v<float> / kSwayPeriodSeconds);
        float rotation = particle.rotation;
        if (settings.alignToVelocity)
            rotation += particle.velocity.degrees();
        if (!settings.worldSpace) {
            position = localToWorld.apply(position);
            rotation += turn;
        }
        const Vec2 spriteSize = sprite.size();
        const float longer = std::max(spriteSize.x, spriteSize.y);
        if (longer <= 0)
            continue;
        const float length =
            particle.size * overLife(settings.sizeOverLife, life, 1.0f) * (settings.worldSpace ? 1 : scale);
        // Fits the longer side to the length, then halves: a 2 by 1 sprite at length 0.4 gives 0.2
        // and 0.1.
        const Vec2 half = spriteSize * (length / longer / 2);
        const Color color = particle.tint * overLife(settings.colorOverLife, life, Color::white());
        const Vec2 right = Vec2::fromDegrees(rotation, half.x), up = Vec2::fromDegrees(rotation + 90, half.y);
        painter.quad(sprite.texture(), {Vertex{position - right - up, sprite.uv({0, 0}), color},
                                        Vertex{position + right - up, sprite.uv({1, 0}), color},
                                        Vertex{position + right + up, sprite.uv({1, 1}), color},
                                        Vertex{position - right + up, sprite.uv({0, 1}), color}});
    }
}

} // namespace tw
