#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <vector>

namespace tw {

/// How a tween with more than one loop goes on: from the start again, back and forth, or onwards from where the
/// last loop ended (a spinner that turns by -360 degrees each loop).
enum class LoopType { Restart, Yoyo, Incremental };

/// How a rotation tween reaches its angle: the shortest way round, or through every degree it is told.
enum class RotateMode { Shortest, Beyond360 };

/// What a tween changes, so that one kind of an object's tweens can be killed and not the others.
enum class TweenProperty { Value, Position, Scale, Rotation, Color, Alpha, Sequence };

namespace detail {
struct TweenCore;
struct SequenceCore;
struct TweenAccess;
} // namespace detail

/// A running change of a value over time, made by the `Tweens` factories. It starts on the next frame, after its
/// delay, and takes its start value then. It advances on game time (so a time scale of 0 stops it) unless it is
/// unscaled, goes on while its owner is inactive, and dies with its owner: once the owner (or the component that it
/// changes) is destroyed, it is dropped without running any callback.
///
/// This is a handle: copies refer to the same tween, and a handle to a finished or killed tween does nothing.
/// The setters return the handle so that they chain:
///
///     Tweens::localRotate(spinner, -360, 2, RotateMode::Beyond360).relative().ease(Ease::Linear).loops(-1,
///         LoopType::Incremental);
class Tween {
public:
    Tween() = default;

    /// Not yet finished or killed.
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    /// Active and not paused.
    bool isPlaying() const;

    /// Seconds of waiting before it starts.
    Tween& delay(float seconds);
    /// -1 loops forever; 0 and 1 both play once.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    Tween& ease(Ease kind, float overshoot = kDefaultOvershoot, float period = 0);
    /// Follows the curve over the tween's time, 0 to 1 (`Ease::Custom`).
    Tween& ease(AnimationCurve curve);
    /// Advances on unscaled time: it goes on while the game's time scale is 0.
    Tween& unscaled(bool on = true);
    /// The end value is taken as an offset from the start value.
    Tween& relative(bool on = true);
    /// The duration given is a speed in units a second; the time follows from the distance at the start.
    Tween& speedBased(bool on = true);

    /// After every step that changed the value.
    Tween& onUpdate(std::function<void()> call);
    /// Once it reaches its end (never for endless loops), or when it is completed by code.
    Tween& onComplete(std::function<void()> call);
    /// When it ends in any way but its owner's destruction: after completion, or when it is killed.
    Tween& onKill(std::function<void()> call);

    void pause();
    void play();
    /// Goes to the end value at once (for endless loops, the end of the current loop), runs the completion and ends.
    void complete();
    /// Ends it where it is, or first completes it.
    void kill(bool complete = false);

    /// One loop's seconds, without the delay; or every loop's, -1 for endless loops.
    float duration(bool includeLoops = false) const;
    /// Seconds since it was made, its delay included.
    float elapsed() const;
    int completedLoops() const;

    bool operator==(const Tween& other) const { return m_core == other.m_core; }

protected:
    friend class Tweens;
    friend class Sequence;
    friend struct detail::TweenAccess;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> m_core;
};

/// Tweens and callbacks laid out on one time line, which loops, pauses and dies as one tween. Tweens given to a
/// sequence must not have started; they leave the free tweens and run only as part of it.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// After everything so far.
    Sequence& append(const Tween& tween);
    /// At the same time as the last one appended or inserted.
    Sequence& join(const Tween& tween);
    /// At a fixed time from the start.
    Sequence& insert(float seconds, const Tween& tween);
    Sequence& appendInterval(float seconds);
    /// Moves everything there is later by that much.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> call);
    Sequence& insertCallback(float seconds, std::function<void()> call);

private:
    friend class Tweens;
    friend struct detail::TweenAccess;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    detail::SequenceCore* sequence() const;
};

/// Makes tweens in the current world. `owner` is the object whose destruction ends the tween; for the transform
/// tweens it is also the target by which `kill` finds them. Move, scale and rotate tweens work on the transform;
/// `color`, `fade` and `blendColor` on any component that has a `color` (a member or `color()` and `setColor`),
/// and `fade` prefers an `alpha` of the same kinds (a canvas group's); `scroll` on a scroll view. Tweens of a
/// component have it as their target, and end with it.
class Tweens {
public:
    static Tween move(Object& object, Vec2 world, float seconds);
    static Tween moveX(Object& object, float worldX, float seconds);
    static Tween moveY(Object& object, float worldY, float seconds);
    static Tween localMove(Object& object, Vec2 local, float seconds);
    static Tween localMoveX(Object& object, float x, float seconds);
    static Tween localMoveY(Object& object, float y, float seconds);
    static Tween scale(Object& object, Vec2 scale, float seconds);
    static Tween scale(Object& object, float uniform, float seconds) {
        return scale(object, {uniform, uniform}, seconds);
    }
    static Tween scaleX(Object& object, float x, float seconds);
    static Tween scaleY(Object& object, float y, float seconds);
    static Tween rotate(Object& object, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween localRotate(Object& object, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    /// Moves to `world` in `jumps` arcs that rise `power` above the straight way.
    static Tween jump(Object& object, Vec2 world, float power, int jumps, float seconds);
    static Tween localJump(Object& object, Vec2 local, float power, int jumps, float seconds);
    /// Swings the local scale out by `punch` and back, `vibrato` times, settling where it began. `elasticity`, 0 to
    /// 1, is how far each swing goes beyond the start on the way back. The ease is not used.
    static Tween punchScale(Object& object, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween punchPosition(Object& object, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    /// Shakes the local position about where it was, `vibrato` moves a second, each up to `strength` away, and
    /// ends there. `randomness` (degrees) turns each move off the line of the last; `snapping` rounds to whole units;
    /// `fadeOut` makes the moves smaller towards the end. The ease is not used.
    static Tween shakePosition(Object& object, float seconds, Vec2 strength, int vibrato = 10, float randomness = 90,
                               bool snapping = false, bool fadeOut = true);

    /// Any value, read and written through the functions; the target for `kill` is the owner.
    static Tween to(Object& owner, std::function<float()> get, std::function<void(float)> set, float end, float seconds,
                    TweenProperty property = TweenProperty::Value);
    static Tween to(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds,
                    TweenProperty property = TweenProperty::Value);
    static Tween to(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds,
                    TweenProperty property = TweenProperty::Value);
    /// The same for a value of a component: the component is the target, and its destruction ends the tween.
    static Tween to(Component& target, std::function<float()> get, std::function<void(float)> set, float end,
                    float seconds, TweenProperty property = TweenProperty::Value);
    static Tween to(Component& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float seconds, TweenProperty property = TweenProperty::Value);
    static Tween to(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float seconds, TweenProperty property = TweenProperty::Value);
    /// From one number to another, handed to `step` at every change.
    static Tween value(Object& owner, float from, float to, float seconds, std::function<void(float)> step);
    /// Adds its change to the colour at each step instead of setting it, so that several can run at once.
    static Tween blend(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float seconds);

    template <typename C>
    static Tween color(C& target, Color end, float seconds) {
        auto [get, set] = colorOf(target);
        return to(static_cast<Component&>(target), std::move(get), std::move(set), end, seconds, TweenProperty::Color);
    }
    template <typename C>
    static Tween blendColor(C& target, Color end, float seconds) {
        auto [get, set] = colorOf(target);
        return blend(static_cast<Component&>(target), std::move(get), std::move(set), end, seconds);
    }
    template <typename C>
    static Tween fade(C& target, float alpha, float seconds) {
        if constexpr (requires { target.alpha = 1.0f; }) {
            return to(
                static_cast<Component&>(target), [&target] { return static_cast<float>(target.alpha); },
                [&target](float a) { target.alpha = a; }, alpha, seconds, TweenProperty::Alpha);
        } else if constexpr (requires {
                                 target.setAlpha(1.0f);
                                 static_cast<float>(target.alpha());
                             }) {
            return to(
                static_cast<Component&>(target), [&target] { return static_cast<float>(target.alpha()); },
                [&target](float a) { target.setAlpha(a); }, alpha, seconds, TweenProperty::Alpha);
        } else {
            auto [get, set] = colorOf(target);
            return to(
                static_cast<Component&>(target), [get] { return get().a; },
                [get, set](float a) { set(get().withAlpha(a)); }, alpha, seconds, TweenProperty::Alpha);
        }
    }

    /// A scroll view's normalised position (0 to 1 on each axis), through `normalizedPosition()` and
    /// `setNormalizedPosition`.
    template <typename C>
    static Tween scroll(C& view, Vec2 normalised, float seconds) {
        return to(
            static_cast<Component&>(view), [&view] { return static_cast<Vec2>(view.normalizedPosition()); },
            [&view](Vec2 at) { view.setNormalizedPosition(at); }, normalised, seconds, TweenProperty::Position);
    }

    /// A new empty sequence; add to it at once, in this frame.
    static Sequence sequence(Object& owner);

    /// Ends the tweens whose target is the object (its transform tweens and the value tweens it owns), or only those
    /// that change one property; with `complete`, they first jump to their ends (those inside a sequence only end).
    /// Returns how many.
    static int kill(Object& target, bool complete = false);
    static int kill(Object& target, TweenProperty property, bool complete = false);
    static int kill(Component& target, bool complete = false);
    /// Every tween of the current world.
    static int killAll(bool complete = false);
    static bool isTweening(const Object& target);
    static bool isTweening(const Component& target);
    /// Makes room for that many tweens and sequences at once, so that a busy screen does not grow the lists.
    static void setCapacity(int tweens, int sequences);

private:
    template <typename C>
    static auto colorOf(C& target) {
        using Get = std::function<Color()>;
        using Set = std::function<void(Color)>;
        if constexpr (requires { target.color = Color{}; }) {
            return std::pair<Get, Set>{[&target] { return static_cast<Color>(target.color); },
                                       [&target](Color c) { target.color = c; }};
        } else {
            static_assert(
                requires {
                    target.setColor(Color{});
                    static_cast<Color>(target.color());
                }, "the target needs a colour: a member `color`, or `color()` and `setColor`");
            return std::pair<Get, Set>{[&target] { return static_cast<Color>(target.color()); },
                                       [&target](Color c) { target.setColor(c); }};
        }
    }
};

/// Runs the world's tweens once a frame, in the order they were made. `Tweens` adds to it.
class TweenSystem final : public WorldSystem {
public:
    void update() override;
    void add(std::shared_ptr<detail::TweenCore> core);
    /// Applies `action` to every free tween, including those made this frame.
    template <typename Action>
    void forEach(Action&& action) {
        for (std::size_t i = 0; i < m_tweens.size(); ++i)
            action(m_tweens[i]);
    }
    std::size_t size() const { return m_tweens.size(); }
    void reserve(std::size_t count) { m_tweens.reserve(count); }

private:
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
};

} // namespace tw
