/*
 * Changes values over time. A factory in Tweens fills a core with a getter and a setter, adds it
 * to the current world's TweenSystem and returns a handle that shares the core. Each frame the
 * system adds the time step to the core's elapsed time; `goTo` turns that into a loop and a
 * fraction, and `applyAt` turns those into a value. A sequence is a core too, whose `applyAt`
 * drives the tweens placed in it. Start values are read at the first step, not at creation, and
 * callbacks may kill tweens in the middle of a step, so the code checks for that again after
 * calling out.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tw {
namespace detail {

/// The state of one tween, shared by its handles. Times are in seconds from the tween's creation.
struct TweenCore {
    virtual ~TweenCore() = default;

    // The object whose life bounds the tween: once it is gone `alive` is false, and the system
    // retires the tween at its next update.
    Handle<Object> owner;
    /// The component the tween changes, when it changes one: its destruction ends the tween too.
    Handle<Component> guard;
    // Kept apart from the handle, since a null `guard` alone could mean either that there was no
    // component or that it was destroyed.
    bool hasGuard = false;
    // The object or component the tween was made for, used only as an address to compare in `kill`
    // and `isTweening`.
    const void* target = nullptr;
    TweenProperty property = TweenProperty::Value;

    float delay = 0;
    // Below zero for endless; 0 is played once, as `loopCount` has it.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease easeKind = kDefaultEase;
    EaseParams params;
    AnimationCurve curve;
    bool unscaled = false;
    bool relative = false;
    bool speedBased = false;
    // Checked where the system steps a tween, so pausing a sequence holds everything in it.
    bool paused = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    /// One loop's time; for a speed-based tween, the speed until it starts.
    float duration = 0;
    // Includes the delay. It is a double so that small steps still count after an endless tween
    // has run for a long time.
    double elapsed = 0;
    bool started = false;
    // Unlike `killed` this can be undone: a sequence clears it to play the tween again.
    bool finished = false;
    bool killed = false;
    /// Part of a sequence, which advances it.
    bool nested = false;
    // The system skips a tween in the frame that made it, so settings chained onto the new handle
    // are in place before the first step.
    std::uint64_t createdFrame = 0;
    // The loop of the last value set; -1 before the first one and after a rewind.
    int lastLoop = -1;
    int completed = 0;

    bool alive() const { return !killed && owner.get() && (!hasGuard || guard.get()); }
    int loopCount() const { return loops == 0 ? 1 : loops; }
    bool endless() const { return loops < 0; }
    /// The delay and every loop; infinite for endless loops.
    double fullDuration() const {
        // A delay of 0.5 and three loops of 2 seconds make 6.5.
        return endless() ? std::numeric_limits<double>::infinity()
                         : static_cast<double>(delay) + static_cast<double>(duration) * loopCount();
    }
    /// The delay and one loop, for endless tweens inside a sequence.
    double spanInSequence() const { return endless() ? static_cast<double>(delay) + duration : fullDuration(); }

    float eased(float t) const { return easeKind == Ease::Custom ? curve.evaluate(t) : ease(easeKind, t, params); }
    /// The eased progress of a loop, mirrored on the way back of a yoyo.
    float progress(int loop, float fraction) const {
        // Odd loops of a yoyo run backwards along the same eased curve: loop 1 at fraction 0.25
        // shows what loop 0 showed at 0.75.
        const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
        return eased(back ? 1 - fraction : fraction);
    }
    /// How many whole loops lie behind this one, for incremental loops.
    float increments(int loop) const { return loopType == LoopType::Incremental ? static_cast<float>(loop) : 0; }

    /// Takes the start values; a speed-based tween also turns its speed into a duration.
    virtual void startup() {}
    /// Sets the value at `fraction` (0 to 1) of loop `loop`.
    virtual void applyAt(int loop, float fraction) = 0;
    /// Back to the state before its start, for a sequence that begins a loop again.
    virtual void rewind() {
        // A tween that never started has no start value to go back to. `started` stays true, so a
        // repeated loop keeps the start values it first took.
        if (started)
            applyAt(0, 0);
        lastLoop = -1;
        finished = false;
    }

    /// Runs one of its own callbacks. The callback may kill this tween, which lets go of its callbacks: it is held
    /// apart while it runs, and put back unless the tween died or the callback was replaced meanwhile.
    void call(std::function<void()>& callback, const char* what) {
        if (!callback)
            return;
        auto running = std::move(callback);
        // A moved-from function may still hold something, so it is emptied by hand; the test after
        // the call relies on that to notice a replacement.
        callback = nullptr;
        guarded(what, running);
        if (!killed && !callback)
            callback = std::move(running);
    }

    /// Puts the tween at `time` seconds from its creation (the delay included). True once at its end.
    bool goTo(double time) {
        // The delay holds back only the first start. Once started, a time inside the delay is
        // valid, as when a yoyo sequence runs backwards, and shows the start of loop 0.
        if (time < delay && !started)
            return false;
        if (!started) {
            // From here on the start values count as taken, so `startup` runs once in a tween's
            // life.
            started = true;
            startup();
        }
        const double inside = std::max(0.0, time - delay);
        int loop = 0;
        float fraction = 1;
        bool done = false;
        // Without a length there is nothing to divide by: the tween goes straight to the end of
        // its last loop and is done.
        if (duration <= 0) {
            loop = endless() ? 0 : loopCount() - 1;
            done = true;
        } else if (!endless() && inside >= static_cast<double>(duration) * loopCount()) {
            // The end is the last loop at fraction 1. Dividing would give the loop after it at
            // fraction 0, which for a restarting tween is the start value.
            loop = loopCount() - 1;
            done = true;
        } else {
            // With a delay of 1 and loops of 2 seconds, time 4.5 lies 3.5 inside: loop 1, fraction
            // 0.75.
            loop = static_cast<int>(inside / duration);
            fraction = static_cast<float>((inside - static_cast<double>(loop) * duration) / duration);
        }
        // A loop that was left between two steps still reaches its end, so its last value is shown once.
        if (lastLoop >= 0 && loop > lastLoop)
            applyAt(lastLoop, 1);
        applyAt(loop, fraction);
        lastLoop = loop;
        completed = done ? loopCount() : loop;
        // Comes after the value is set, so the callback sees the new value.
        call(onUpdate, "tween update");
        return done;
    }

    /// Ends it for good and lets go of what its callbacks hold.
    void retire() {
        killed = true;
        // A callback may hold a handle to this very tween and so keep its core alive; clearing
        // them breaks that circle.
        onUpdate = onComplete = onKill = nullptr;
        release();
    }
    virtual void release() {}

    void finish() {
        finished = true;
        // The callbacks are taken out first because `retire` clears them. They run when the tween
        // is already dead, so a callback sees it as inactive. Completion comes before kill.
        auto completion = std::move(onComplete);
        auto kill = std::move(onKill);
        retire();
        if (completion)
            guarded("tween completion", completion);
        if (kill)
            guarded("tween kill", kill);
    }

    void completeNow() {
        if (killed)
            return;
        // A tween completed before its first step still has to read its start values, on which a
        // relative end or a speed depends.
        if (!started) {
            started = true;
            startup();
        }
        // An endless tween has no last loop, so it stops at the end of the one it is in.
        if (endless())
            applyAt(std::max(lastLoop, 0), 1);
        else
            goTo(fullDuration());
        finish();
    }

    void killNow() {
        if (killed)
            return;
        // The value stays where the last step left it, and `onComplete` is dropped without being
        // called.
        auto kill = std::move(onKill);
        retire();
        if (kill)
            guarded("tween kill", kill);
    }
};

static float distanceOf(float a, float b) {
    return std::abs(b - a);
}
static float distanceOf(Vec2 a, Vec2 b) {
    return (b - a).length();
}
// The largest change of a channel counts, so a speed-based colour tween takes the time its slowest
// channel needs: red moving by 0.5 and alpha by 1 give 1.
static float distanceOf(Color a, Color b) {
    return std::max({std::abs(b.r - a.r), std::abs(b.g - a.g), std::abs(b.b - a.b), std::abs(b.a - a.a)});
}
// A difference rather than a colour to show: channels may be below zero, which lets a tween darken
// or fade.
static Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
static Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
static Color operator*(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

/// From the value found at the start to the end value, through the getter and setter.
template <typename T>
struct ValueCore final : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T end{};
    T from{};
    T to{};
    bool shortestAngle = false;

    void startup() override {
        from = get();
        // From 3 with an end of 2, a relative tween goes to 5 and a plain one to 2.
        to = relative ? from + end : end;
        // Only angles are wrapped, and those are floats. With `wrapDegrees` bringing -340 to 20, a
        // turn from 350 to 10 ends at 370, not by way of 180.
        if constexpr (std::is_same_v<T, float>)
            if (shortestAngle)
                to = from + wrapDegrees(to - from);
        // Until now `duration` held the speed: a distance of 10 at speed 5 becomes 2 seconds. A
        // speed of zero or less gives no duration, so the end value is set at once.
        if (speedBased)
            duration = duration > 0 ? distanceOf(from, to) / duration : 0;
    }
    // Incremental loops add the whole change once for each loop behind: from 0 to 10, loop 2 at
    // half progress gives 25.
    void applyAt(int loop, float fraction) override {
        set(from + (to - from) * (increments(loop) + progress(loop, fraction)));
    }
    void release() override {
        get = nullptr;
        set = nullptr;
    }
};

/// Adds its own change to whatever the colour is, so that changes of several tweens add up.
struct BlendCore final : TweenCore {
    std::function<Color()> get;
    std::function<void(Color)> set;
    Color end;
    // The full change, measured from the colour found at the start.
    Color change;
    // What this tween has added to the colour so far, to be taken off again at the next step.
    Color applied = Color::clear();

    void startup() override { change = end - get(); }
    void applyAt(int loop, float fraction) override {
        // Only the difference from the last step is added. With 0.3 applied and 0.4 due the colour
        // moves by 0.1, and whatever other tweens added in the meantime stays.
        const Color now = change * (increments(loop) + progress(loop, fraction));
        set(get() + (now - applied));
        applied = now;
    }
    void rewind() override {
        // The base sets the value back to the start, which needs the old `applied`; it can be
        // cleared only after that.
        TweenCore::rewind();
        applied = Color::clear();
    }
    void release() override {
        get = nullptr;
        set = nullptr;
    }
};

/// A straight move with arcs laid over it.
struct JumpCore final : TweenCore {
    std::function<Vec2()> get;
    std::function<void(Vec2)> set;
    Vec2 end;
    Vec2 from;
    // The height of an arc at its middle, where 4 * 0.5 * 0.5 is 1.
    float power = 0;
    int jumps = 1;

    void startup() override { from = get(); }
    void applyAt(int loop, float fraction) override {
        const float along = progress(loop, fraction);
        const Vec2 target = relative ? from + end : end;
        Vec2 at = Vec2::lerp(from, target, along);
        // The whole part counts finished arcs, the rest is the place within the current one. With
        // two jumps, progress 0.25 gives 0.5: the top of the first arc.
        const float arcs = along * static_cast<float>(std::max(1, jumps));
        const float within = arcs - std::floor(arcs);
        // An ease that overshoots takes progress past 1, where no further arc may begin.
        if (along < 1)
            at.y += power * 4 * within * (1 - within);
        set(at);
    }
    void release() override {
        get = nullptr;
        set = nullptr;
    }
};

/// Out by `punch` and back, dying away; its own shape replaces the ease.
struct PunchCore final : TweenCore {
    std::function<Vec2()> get;
    std::function<void(Vec2)> set;
    Vec2 punch;
    Vec2 origin;
    int vibrato = 10;
    float elasticity = 1;

    void startup() override { origin = get(); }
    void applyAt(int, float fraction) override {
        // One loop holds `vibrato` full waves under a factor that falls from 1 to 0. With 10 waves
        // the first peak is at fraction 0.025 and reaches 0.975 of the punch; at fraction 1 the
        // factor is 0, so it ends at the origin.
        float wave = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(vibrato) * fraction);
        // Scales only the swing to the far side: elasticity 0 removes it, 1 keeps it as large as
        // the near one.
        if (wave < 0)
            wave *= std::clamp(elasticity, 0.0f, 1.0f);
        set(origin + punch * (wave * (1 - fraction)));
    }
    void release() override {
        get = nullptr;
        set = nullptr;
    }
};

/// Moves between random points about the origin, drawn at the start, and back to it.
struct ShakeCore final : TweenCore {
    std::function<Vec2()> get;
    std::function<void(Vec2)> set;
    Vec2 strength;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
    Vec2 origin;
    // Offsets from the origin, the first and last of them zero. They are drawn once, so later
    // loops repeat the same shake.
    std::vector<Vec2> points;

    void startup() override {
        origin = get();
        // `vibrato` counts moves per second here: 10 over half a second makes 5 moves, which need
        // 6 points. At least one move is kept, so there are always two points to blend between.
        const int moves = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
        points.assign(1, Vec2{});
        float angle = Random::range(0.0f, 360.0f);
        for (int i = 0; i < moves - 1; ++i) {
            // With 5 moves the four random points have sizes 1, 0.8, 0.6 and 0.4.
            const float size = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(moves) : 1;
            const Vec2 direction = Vec2::fromDegrees(angle);
            points.push_back({direction.x * strength.x * size, direction.y * strength.y * size});
            // Half a turn sends each point to the other side of the origin. A randomness of 90
            // spreads that turn between 135 and 225 degrees.
            angle += 180 + Random::range(-randomness / 2, randomness / 2);
        }
        points.push_back(Vec2{});
    }
    void applyAt(int, float fraction) override {
        const float at = fraction * static_cast<float>(points.size() - 1);
        // At fraction 1 `at` is the last index, which has no point after it. The limit keeps the
        // last pair, blended fully to its end.
        const auto index = std::min(static_cast<std::size_t>(at), points.size() - 2);
        Vec2 offset = Vec2::lerp(points[index], points[index + 1], at - static_cast<float>(index));
        if (snapping)
            offset = {std::round(offset.x), std::round(offset.y)};
        set(origin + offset);
    }
    void release() override {
        get = nullptr;
        set = nullptr;
    }
};

// Tweens and callbacks placed on a time line of their own. Items are stepped in the order they
// were added, so where two set the same value at once, the later one shows.
struct SequenceCore final : TweenCore {
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        /// Shared, so that a pass over the items holds it while it runs.
        std::shared_ptr<const std::function<void()>> callback;
    };
    std::vector<Item> items;
    // Where the latest tween was placed, which is where `join` puts the next one.
    double lastInsert = 0;
    // Time line position of the last step. -1 lies before every item, so that a callback at 0
    // counts as crossed.
    double lastTime = -1;
    int lastSequenceLoop = -1;

    // The length reaches to the latest end: items at 0 lasting 2 and at 1 lasting 3 give 4. An
    // endless item counts with one loop.
    void recompute() {
        double end = 0;
        for (const Item& item : items)
            end = std::max(end, item.at + (item.tween ? item.tween->spanInSequence() : 0.0));
        duration = static_cast<float>(end);
    }

    /// Everything goes back to its start, last first, so that the first tween's start shows.
    void rewindItems() {
        // Going by index and holding each tween: a setter (of a value tween) may kill this sequence and its items.
        for (std::size_t i = items.size(); i-- > 0 && !killed;)
            if (i < items.size())
                if (const std::shared_ptr<TweenCore> tween = items[i].tween; tween && tween->alive())
                    tween->rewind();
    }

    void applyAt(int loop, float fraction) override {
        // Time runs evenly here, as the sequence's own ease is not used. On the way back of a yoyo
        // 4 seconds long, fraction 0.25 is time 3.
        const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
        const double time = static_cast<double>(back ? 1 - fraction : fraction) * duration;
        // A new loop jumps back to time 0, so all items must return to their start. A yoyo turns
        // round at the end it has reached and needs no jump.
        if (loop != lastSequenceLoop && lastSequenceLoop >= 0 && loopType != LoopType::Yoyo) {
            rewindItems();
            lastTime = -1;
        }
        // Any callback may kill this sequence, which lets go of its items: each pass holds what it uses, and the
        // loop ends once the sequence is dead.
        for (std::size_t i = 0; i < items.size() && !killed; ++i) {
            if (const auto callback = items[i].callback) {
                const double at = items[i].at;
                // Going forwards, the time just reached belongs to the step and the last one does
                // not; going backwards likewise. A step from 0.9 to 1.1 runs a callback at 1, and
                // the next step from 1.1 does not run it again.
                const bool crossed = time >= lastTime ? (at > lastTime && at <= time) || (lastTime < 0 && at <= time)
                                                      : (at < lastTime && at >= time);
                if (crossed && *callback)
                    guarded("sequence callback", *callback);
                continue;
            }
            const std::shared_ptr<TweenCore> held = items[i].tween;
            const double at = items[i].at;
            TweenCore& tween = *held;
            if (!tween.alive())
                continue;
            // Without this the clamp below would turn a time before the tween's turn into 0 and
            // start it early, reading its start value before earlier items had moved it.
            if (!tween.started && time - at < tween.delay)
                continue;
            // A step past the end still lands on it: a tween at 1 lasting 2 gets 2 at time 3.4,
            // and so shows its last value.
            const double local = std::clamp(time - at, 0.0, tween.spanInSequence());
            // A tween that is done is left alone, or it would set its end value at every step over
            // what later items do to the same target.
            if (tween.finished && local >= tween.spanInSequence())
                continue;
            if (tween.goTo(local) && !tween.endless() && !tween.finished) {
                tween.finished = true;
                // Goes through `call`, which puts the callback back, so that it runs again in the
                // next loop; `finish` would give it up.
                tween.call(tween.onComplete, "tween completion");
            } else if (local < tween.spanInSequence()) {
                // Time has moved back inside the tween, so reaching its end again counts as a new
                // completion.
                tween.finished = false;
            }
        }
        lastTime = time;
        lastSequenceLoop = loop;
    }
    void rewind() override {
        // The base version is not used: it would call `applyAt` at 0, and that would run the
        // callbacks placed there.
        rewindItems();
        lastTime = -1;
        lastSequenceLoop = -1;
        lastLoop = -1;
        finished = false;
    }
    void release() override {
        // Nested tweens are stepped by this sequence alone, so they end with it.
        for (Item& item : items)
            if (item.tween && !item.tween->killed) {
                item.tween->retire();
            }
        items.clear();
    }
};

struct TweenAccess {
    static Tween wrap(std::shared_ptr<TweenCore> core) { return Tween(std::move(core)); }
    static Sequence wrapSequence(std::shared_ptr<TweenCore> core) { return Sequence(std::move(core)); }
};

} // namespace detail

using detail::TweenCore;

namespace {

TweenSystem& system() {
    return World::current().system<TweenSystem>();
}

// Fills in what every kind of tween shares. The core is not in the system yet: the caller sets its
// getter, setter and shape, then adds it.
template <typename Core>
std::shared_ptr<Core> make(Object& owner, const void* target, TweenProperty property, float seconds) {
    auto core = std::make_shared<Core>();
    core->owner = owner.handle();
    core->target = target;
    core->property = property;
    core->duration = seconds;
    core->createdFrame = Time::frameCount();
    return core;
}

template <typename T>
Tween valueTween(Object& owner, Component* guard, std::function<T()> get, std::function<void(T)> set, T end,
                 float seconds, TweenProperty property, bool shortestAngle = false) {
    // One address is kept, so a tween made for a component is found by `kill` on that component
    // and not by `kill` on its object.
    auto core = make<detail::ValueCore<T>>(owner, guard ? static_cast<const void*>(guard) : &owner, property, seconds);
    if (guard) {
        core->guard = guard->handle();
        core->hasGuard = true;
    }
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->shortestAngle = shortestAngle;
    system().add(core);
    return detail::TweenAccess::wrap(core);
}

} // namespace

// --- Tween ---

bool Tween::isActive() const {
    return m_core && m_core->alive() && !m_core->finished;
}
bool Tween::isPlaying() const {
    return isActive() && !m_core->paused;
}
// This and the setters below write into the shared core, so every copy of the handle sees the
// change; on an empty handle they do nothing.
Tween& Tween::delay(float seconds) {
    if (m_core)
        m_core->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    if (m_core) {
        m_core->loops = count < 0 ? -1 : count;
        m_core->loopType = type;
    }
    return *this;
}
Tween& Tween::ease(Ease kind, float overshoot, float period) {
    if (m_core) {
        m_core->easeKind = kind;
        m_core->params = {overshoot, period};
    }
    return *this;
}
Tween& Tween::ease(AnimationCurve curve) {
    if (m_core) {
        // `eased` reads the curve only for this kind; choosing another ease later leaves the curve
        // unused.
        m_core->easeKind = Ease::Custom;
        m_core->curve = std::move(curve);
    }
    return *this;
}
Tween& Tween::unscaled(bool on) {
    if (m_core)
        m_core->unscaled = on;
    return *this;
}
// Value and jump tweens read this; the other kinds take no notice of it.
Tween& Tween::relative(bool on) {
    if (m_core)
        m_core->relative = on;
    return *this;
}
// Makes the seconds given to the factory a speed in units per second. Only value tweens turn it
// into a duration.
Tween& Tween::speedBased(bool on) {
    if (m_core)
        m_core->speedBased = on;
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> call) {
    // A dead tween has let go of its callbacks and would never run a new one, only hold on to what
    // it captured.
    if (m_core && !m_core->killed)
        m_core->onUpdate = std::move(call);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> call) {
    if (m_core && !m_core->killed)
        m_core->onComplete = std::move(call);
    return *this;
}
Tween& Tween::onKill(std::function<void()> call) {
    if (m_core && !m_core->killed)
        m_core->onKill = std::move(call);
    return *this;
}
void Tween::pause() {
    if (m_core)
        m_core->paused = true;
}
void Tween::play() {
    if (m_core)
        m_core->paused = false;
}
void Tween::complete() {
    if (m_core && m_core->alive())
        m_core->completeNow();
}
void Tween::kill(bool complete) {
    if (!m_core || !m_core->alive())
        return;
    // Completing sets the end value and runs `onComplete` before `onKill`; a plain kill runs
    // `onKill` alone.
    if (complete)
        m_core->completeNow();
    else
        m_core->killNow();
}
float Tween::duration(bool includeLoops) const {
    if (!m_core)
        return 0;
    if (!includeLoops)
        return m_core->duration;
    // The delay is left out: three loops of 2 seconds give 6. Endless tweens give -1.
    return m_core->endless() ? -1.0f : m_core->duration * static_cast<float>(m_core->loopCount());
}
float Tween::elapsed() const {
    return m_core ? static_cast<float>(m_core->elapsed) : 0;
}
int Tween::completedLoops() const {
    return m_core ? m_core->completed : 0;
}

// --- Sequence ---

detail::SequenceCore* Sequence::sequence() const {
    // The cast holds because a Sequence handle is made only around a SequenceCore. Null once the
    // sequence has started or died, so building calls made after that change nothing.
    auto* core = static_cast<detail::SequenceCore*>(m_core.get());
    return core && !core->killed && !core->started ? core : nullptr;
}

namespace {

// A tween can be in one sequence at most and must not have begun, since the sequence decides when
// its start value is read. A sequence cannot hold itself.
bool adopt(detail::SequenceCore& sequence, const Tween& tween, const std::shared_ptr<TweenCore>& core) {
    if (!core || core->killed || core->nested || core->started || core.get() == &sequence) {
        log::warning("a sequence was given a tween that has started, ended or belongs elsewhere; it is left out");
        return false;
    }
    (void)tween;
    // From now on the system passes the tween over and drops it from its list; the sequence's item
    // keeps it alive.
    core->nested = true;
    return true;
}

} // namespace

Sequence& Sequence::append(const Tween& tween) {
    if (auto* seq = sequence(); seq && adopt(*seq, tween, tween.m_core)) {
        // The present end becomes the start of the new tween: after one of 2 seconds the next
        // begins at 2.
        seq->lastInsert = seq->duration;
        seq->items.push_back({seq->lastInsert, tween.m_core, nullptr});
        seq->recompute();
    }
    return *this;
}
Sequence& Sequence::join(const Tween& tween) {
    if (auto* seq = sequence(); seq && adopt(*seq, tween, tween.m_core)) {
        // Starts together with the tween placed last: with A at 0 for 2 seconds and B appended at
        // 2, a joined C starts at 2.
        seq->items.push_back({seq->lastInsert, tween.m_core, nullptr});
        seq->recompute();
    }
    return *this;
}
Sequence& Sequence::insert(float seconds, const Tween& tween) {
    if (auto* seq = sequence(); seq && adopt(*seq, tween, tween.m_core)) {
        // Remembered, so that a following `join` lines up with this tween.
        seq->lastInsert = std::max(0.0f, seconds);
        seq->items.push_back({seq->lastInsert, tween.m_core, nullptr});
        seq->recompute();
    }
    return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
    if (auto* seq = sequence())
        seq->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
    if (auto* seq = sequence()) {
        const float shift = std::max(0.0f, seconds);
        // Everything placed so far moves by the same amount, `lastInsert` as well, so a later
        // `join` still meets its partner.
        for (auto& item : seq->items)
            item.at += shift;
        seq->lastInsert += shift;
        seq->duration += shift;
    }
    return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> call) {
    // Sits at the present end and takes no time. `lastInsert` is left as it is, so a `join` after
    // it still goes with the last tween.
    if (auto* seq = sequence())
        seq->items.push_back({seq->duration, nullptr, std::make_shared<const std::function<void()>>(std::move(call))});
    return *this;
}
Sequence& Sequence::insertCallback(float seconds, std::function<void()> call) {
    if (auto* seq = sequence()) {
        seq->items.push_back(
            {std::max(0.0f, seconds), nullptr, std::make_shared<const std::function<void()>>(std::move(call))});
        // A callback past the end has to lengthen the sequence, or time would never reach it.
        seq->duration = std::max(seq->duration, std::max(0.0f, seconds));
    }
    return *this;
}

// --- Tweens ---

Tween Tweens::move(Object& object, Vec2 world, float seconds) {
    // The closures keep a reference to the transform, so they may run only while the object lives;
    // `alive` is checked before the system steps a tween.
    Transform& t = object.transform();
    return valueTween<Vec2>(
        object, nullptr, [&t] { return t.position(); }, [&t](Vec2 p) { t.setPosition(p); }, world, seconds,
        TweenProperty::Position);
}
Tween Tweens::moveX(Object& object, float worldX, float seconds) {
    Transform& t = object.transform();
    // The other axis is read anew at each step, so `moveX` and `moveY` can run side by side. Both
    // count as Position, so killing that property ends both.
    return valueTween<float>(
        object, nullptr, [&t] { return t.position().x; }, [&t](float x) { t.setPosition({x, t.position().y}); }, worldX,
        seconds, TweenProperty::Position);
}
Tween Tweens::moveY(Object& object, float worldY, float seconds) {
    Transform& t = object.transform();
    return valueTween<float>(
        object, nullptr, [&t] { return t.position().y; }, [&t](float y) { t.setPosition({t.position().x, y}); }, worldY,
        seconds, TweenProperty::Position);
}
Tween Tweens::localMove(Object& object, Vec2 local, float seconds) {
    Transform& t = object.transform();
    return valueTween<Vec2>(
        object, nullptr, [&t] { return t.localPosition(); }, [&t](Vec2 p) { t.setLocalPosition(p); }, local, seconds,
        TweenProperty::Position);
}
Tween Tweens::localMoveX(Object& object, float x, float seconds) {
    Transform& t = object.transform();
    return valueTween<float>(
        object, nullptr, [&t] { return t.localPosition().x; },
        [&t](float v) { t.setLocalPosition({v, t.localPosition().y}); }, x, seconds, TweenProperty::Position);
}
Tween Tweens::localMoveY(Object& object, float y, float seconds) {
    Transform& t = object.transform();
    return valueTween<float>(
        object, nullptr, [&t] { return t.localPosition().y; },
        [&t](float v) { t.setLocalPosition({t.localPosition().x, v}); }, y, seconds, TweenProperty::Position);
}
Tween Tweens::scale(Object& object, Vec2 scale, float seconds) {
    Transform& t = object.transform();
    return valueTween<Vec2>(
        object, nullptr, [&t] { return t.localScale(); }, [&t](Vec2 s) { t.setLocalScale(s); }, scale, seconds,
        TweenProperty::Scale);
}
Tween Tweens::scaleX(Object& object, float x, float seconds) {
    Transform& t = object.transform();
    return valueTween<float>(
        object, nullptr, [&t] { return t.localScale().x; },
        [&t](float v) { t.setLocalScale(Vec2{v, t.localScale().y}); }, x, seconds, TweenProperty::Scale);
}
Tween Tweens::scaleY(Object& object, float y, float seconds) {
    Transform& t = object.transform();
    return valueTween<float>(
        object, nullptr, [&t] { return t.localScale().y; },
        [&t](float v) { t.setLocalScale(Vec2{t.localScale().x, v}); }, y, seconds, TweenProperty::Scale);
}
Tween Tweens::rotate(Object& object, float degrees, float seconds, RotateMode mode) {
    Transform& t = object.transform();
    // Without the shortest mode the plain difference is turned: from 350 to 10 goes back by 340
    // degrees.
    return valueTween<float>(
        object, nullptr, [&t] { return t.rotation(); }, [&t](float r) { t.setRotation(r); }, degrees, seconds,
        TweenProperty::Rotation, mode == RotateMode::Shortest);
}
Tween Tweens::localRotate(Object& object, float degrees, float seconds, RotateMode mode) {
    Transform& t = object.transform();
    return valueTween<float>(
        object, nullptr, [&t] { return t.localRotation(); }, [&t](float r) { t.setLocalRotation(r); }, degrees, seconds,
        TweenProperty::Rotation, mode == RotateMode::Shortest);
}

namespace {

Tween jumpTween(Object& object, Vec2 end, float power, int jumps, float seconds, bool local) {
    Transform& t = object.transform();
    auto core = make<detail::JumpCore>(object, &object, TweenProperty::Position, seconds);
    if (local) {
        core->get = [&t] { return t.localPosition(); };
        core->set = [&t](Vec2 p) { t.setLocalPosition(p); };
    } else {
        core->get = [&t] { return t.position(); };
        core->set = [&t](Vec2 p) { t.setPosition(p); };
    }
    core->end = end;
    core->power = power;
    core->jumps = jumps;
    system().add(core);
    return detail::TweenAccess::wrap(core);
}

Tween punchTween(Object& object, Vec2 punch, float seconds, int vibrato, float elasticity, bool scale) {
    Transform& t = object.transform();
    auto core =
        make<detail::PunchCore>(object, &object, scale ? TweenProperty::Scale : TweenProperty::Position, seconds);
    if (scale) {
        core->get = [&t] { return t.localScale(); };
        core->set = [&t](Vec2 s) { t.setLocalScale(s); };
    } else {
        core->get = [&t] { return t.localPosition(); };
        core->set = [&t](Vec2 p) { t.setLocalPosition(p); };
    }
    core->punch = punch;
    // With no waves the punch would never leave its origin.
    core->vibrato = std::max(1, vibrato);
    core->elasticity = elasticity;
    system().add(core);
    return detail::TweenAccess::wrap(core);
}

} // namespace

Tween Tweens::jump(Object& object, Vec2 world, float power, int jumps, float seconds) {
    return jumpTween(object, world, power, jumps, seconds, false);
}
Tween Tweens::localJump(Object& object, Vec2 local, float power, int jumps, float seconds) {
    return jumpTween(object, local, power, jumps, seconds, true);
}
Tween Tweens::punchScale(Object& object, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return punchTween(object, punch, seconds, vibrato, elasticity, true);
}
Tween Tweens::punchPosition(Object& object, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return punchTween(object, punch, seconds, vibrato, elasticity, false);
}
Tween Tweens::shakePosition(Object& object, float seconds, Vec2 strength, int vibrato, float randomness, bool snapping,
                            bool fadeOut) {
    Transform& t = object.transform();
    auto core = make<detail::ShakeCore>(object, &object, TweenProperty::Position, seconds);
    // Works on the local position, so a shaken object still follows a parent that moves.
    core->get = [&t] { return t.localPosition(); };
    core->set = [&t](Vec2 p) { t.setLocalPosition(p); };
    core->strength = strength;
    core->vibrato = std::max(1, vibrato);
    core->randomness = randomness;
    core->snapping = snapping;
    core->fadeOut = fadeOut;
    system().add(core);
    return detail::TweenAccess::wrap(core);
}

// `owner` bounds the tween's life but is not changed by it: whatever `get` and `set` refer to must
// last as long as the owner does.
Tween Tweens::to(Object& owner, std::function<float()> get, std::function<void(float)> set, float end, float seconds,
                 TweenProperty property) {
    return valueTween<float>(owner, nullptr, std::move(get), std::move(set), end, seconds, property);
}
Tween Tweens::to(Object& owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds,
                 TweenProperty property) {
    return valueTween<Vec2>(owner, nullptr, std::move(get), std::move(set), end, seconds, property);
}
Tween Tweens::to(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds,
                 TweenProperty property) {
    return valueTween<Color>(owner, nullptr, std::move(get), std::move(set), end, seconds, property);
}
Tween Tweens::to(Component& target, std::function<float()> get, std::function<void(float)> set, float end,
                 float seconds, TweenProperty property) {
    // The component is the guard as well, so the tween ends with the component even while its
    // object lives on.
    return valueTween<float>(target.object(), &target, std::move(get), std::move(set), end, seconds, property);
}
Tween Tweens::to(Component& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds,
                 TweenProperty property) {
    return valueTween<Vec2>(target.object(), &target, std::move(get), std::move(set), end, seconds, property);
}
Tween Tweens::to(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                 float seconds, TweenProperty property) {
    return valueTween<Color>(target.object(), &target, std::move(get), std::move(set), end, seconds, property);
}
Tween Tweens::value(Object& owner, float from, float to, float seconds, std::function<void(float)> step) {
    // There is nowhere outside to read a start value from, so getter and setter share this one,
    // which begins at `from`.
    auto current = std::make_shared<float>(from);
    return valueTween<float>(
        owner, nullptr, [current] { return *current; },
        [current, step = std::move(step)](float v) {
            *current = v;
            if (step)
                step(v);
        },
        to, seconds, TweenProperty::Value);
}
Tween Tweens::blend(Component& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float seconds) {
    auto core = make<detail::BlendCore>(target.object(), &target, TweenProperty::Color, seconds);
    core->guard = target.handle();
    core->hasGuard = true;
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    system().add(core);
    return detail::TweenAccess::wrap(core);
}

Sequence Tweens::sequence(Object& owner) {
    // Starts with no length and grows as items are added. If it stays empty, it is done at its
    // first step.
    auto core = make<detail::SequenceCore>(owner, &owner, TweenProperty::Sequence, 0);
    system().add(core);
    return Sequence(core);
}

namespace {

/// Kills the matching tweens, free or inside sequences; returns how many.
int killMatching(const std::function<bool(const TweenCore&)>& matches, bool complete) {
    // Nothing is created just to be searched: without a world or a tween system there is nothing
    // to kill.
    if (!World::exists())
        return 0;
    auto* tweens = World::current().findSystem<TweenSystem>();
    if (!tweens)
        return 0;
    // Collected first and killed afterwards, because the callbacks run by a kill may add tweens or
    // empty a sequence during the walk.
    std::vector<std::shared_ptr<TweenCore>> found;
    std::function<void(const std::shared_ptr<TweenCore>&)> visit = [&](const std::shared_ptr<TweenCore>& core) {
        if (!core->alive() || core->finished)
            return;
        if (matches(*core)) {
            found.push_back(core);
            // A matching sequence takes its items with it, so they are not visited and it counts
            // as one.
            return;
        }
        // The property stands for the type here, so no other kind of core may be made with it.
        if (core->property == TweenProperty::Sequence)
            for (const auto& item : static_cast<detail::SequenceCore&>(*core).items)
                if (item.tween)
                    visit(item.tween);
    };
    tweens->forEach([&](const std::shared_ptr<TweenCore>& core) {
        // A tween adopted since the last update may still be in the system's list; it is reached
        // through its sequence instead.
        if (!core->nested)
            visit(core);
    });
    for (const auto& core : found) {
        // A tween inside a sequence cannot be finished ahead of it, so it is killed where it
        // stands even when `complete` is asked for.
        if (complete && !core->nested)
            core->completeNow();
        else
            core->killNow();
    }
    return static_cast<int>(found.size());
}

} // namespace

int Tweens::kill(Object& target, bool complete) {
    return killMatching([&](const TweenCore& core) { return core.target == &target; }, complete);
}
int Tweens::kill(Object& target, TweenProperty property, bool complete) {
    return killMatching([&](const TweenCore& core) { return core.target == &target && core.property == property; },
                        complete);
}
int Tweens::kill(Component& target, bool complete) {
    return killMatching([&](const TweenCore& core) { return core.target == &target; }, complete);
}
int Tweens::killAll(bool complete) {
    return killMatching([](const TweenCore& core) { return !core.nested; }, complete);
}
bool Tweens::isTweening(const Object& target) {
    bool found = false;
    if (auto* tweens = World::exists() ? World::current().findSystem<TweenSystem>() : nullptr)
        tweens->forEach([&](const std::shared_ptr<TweenCore>& core) {
            found = found || (core->target == &target && core->alive() && !core->finished);
        });
    return found;
}
bool Tweens::isTweening(const Component& target) {
    bool found = false;
    if (auto* tweens = World::exists() ? World::current().findSystem<TweenSystem>() : nullptr)
        tweens->forEach([&](const std::shared_ptr<TweenCore>& core) {
            found = found || (core->target == &target && core->alive() && !core->finished);
        });
    return found;
}

void Tweens::setCapacity(int tweens, int sequences) {
    // Tweens and sequences share one list, so their numbers are added; negative ones count as 0.
    system().reserve(static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

// --- TweenSystem ---

void TweenSystem::add(std::shared_ptr<detail::TweenCore> core) {
    m_tweens.push_back(std::move(core));
}

void TweenSystem::update() {
    const std::uint64_t frame = Time::frameCount();
    // Tweens made by callbacks during this loop are appended, and wait for the next frame.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        // A copy, not a reference: a callback may add a tween and move the list's storage during
        // the step.
        const std::shared_ptr<TweenCore> core = m_tweens[i];
        if (core->nested || core->killed || core->finished)
            continue;
        // The owner or component is gone, so the tween ends without running any callback.
        if (!core->alive()) {
            core->retire();
            continue;
        }
        if (core->paused || core->createdFrame == frame)
            continue;
        const float step = core->unscaled ? Time::unscaledDelta() : Time::delta();
        // With game time held, nothing is set and `onUpdate` does not run; unscaled tweens go on
        // by their own step.
        if (step <= 0)
            continue;
        core->elapsed += step;
        bool done = false;
        try {
            done = core->goTo(core->elapsed);
        } catch (const std::exception& error) {
            // A getter or setter that throws would throw again every frame: the tween ends here.
            log::exception("tween step", error);
            core->retire();
            continue;
        }
        // The step's own callbacks may have killed the tween or destroyed its owner, and then it
        // must not complete.
        if (done && core->alive())
            core->finish();
    }
    // Removal waits until the loop is over, so that indices hold. Nested tweens leave as well, as
    // their sequences step them.
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& core) {
        return core->nested || core->killed || core->finished;
    });
}

} // namespace tw
