#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace tw {

/// A calendar day and time of day, as the player's wall clock shows it.
struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    /// 0 is Sunday.
    int weekday() const;
    /// Days since 1970-01-01.
    std::int64_t dayNumber() const;
    /// Seconds since 1970-01-01 00:00, as if the local time were UTC.
    std::int64_t secondsSinceEpoch() const;
    static LocalDateTime fromSecondsSinceEpoch(std::int64_t seconds);
    LocalDateTime plusSeconds(std::int64_t seconds) const {
        return fromSecondsSinceEpoch(secondsSinceEpoch() + seconds);
    }
    bool operator==(const LocalDateTime&) const = default;
};

/// Where real time and the date come from. Nothing else in the program reads the system's clock.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds from an arbitrary start; never goes back.
    virtual double seconds() = 0;
    virtual LocalDateTime now() = 0;
    /// Waits so long, or, on a simulated clock, lets that much time pass.
    virtual void sleep(double seconds) = 0;
};

/// The system's monotonic clock and local time zone.
class SystemClock final : public Clock {
public:
    SystemClock();
    double seconds() override;
    LocalDateTime now() override;
    void sleep(double seconds) override;

private:
    std::chrono::steady_clock::time_point m_start;
};

/// Time that passes only when told to: for tests and the driver.
class ManualClock final : public Clock {
public:
    explicit ManualClock(LocalDateTime start = {2027, 1, 4, 10, 0, 0}) : m_start(start) {}
    double seconds() override { return m_seconds; }
    LocalDateTime now() override;
    void sleep(double seconds) override { advance(seconds); }
    void advance(double seconds) { m_seconds += seconds; }

private:
    LocalDateTime m_start;
    double m_seconds = 0;
};

/// Whose processor time `processorSeconds` reads.
enum class ProcessorClock { Thread, Process };

/// Processor seconds used so far by the calling thread, or by the whole process and all its threads: the cost of
/// work, whatever else the machine is doing. For measuring only; game time comes from `Time`.
double processorSeconds(ProcessorClock whose = ProcessorClock::Thread);

/// The game's view of time, advanced by the frame loop. All of it reads the injected clock.
class Time {
public:
    /// Every physics step lasts this long; inside one, `delta` reads it too.
    static constexpr float kFixedStep = 0.02f;
    /// A frame never advances game time by more than this, however long it took.
    static constexpr float kMaxFrameStep = 0.1f;

    /// Seconds of game time since the previous frame: scaled, and capped by `kMaxFrameStep`.
    static float delta();
    /// The same without the time scale.
    static float unscaledDelta();
    /// Game time since the start: scaled.
    static double time();
    /// Unscaled time since the start.
    static double unscaledTime();
    /// The clock's time, whatever the frame loop does.
    static double realtime();
    static std::uint64_t frameCount();

    /// 0 stops physics, tweens, delays and animation; input and drawing go on.
    static float scale();
    static void setScale(float scale);

    static LocalDateTime now();
    static Clock& clock();
    /// Installs the clock that every reading comes from. The default is a `SystemClock`.
    static void setClock(std::shared_ptr<Clock> clock);

    /// The frame loop's side: starts a frame that lasted `unscaledSeconds`.
    static void beginFrame(float unscaledSeconds);
    /// Inside a physics step `delta` reads `kFixedStep`.
    static void beginFixedStep();
    static void endFixedStep();
    static bool inFixedStep();
    /// Back to the start, for tests.
    static void reset();
};

} // namespace tw
