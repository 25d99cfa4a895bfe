/*
 * Keeps the game's time in one static state that a frame loop advances, and converts between dates
 * and day counts in integer arithmetic. beginFrame turns elapsed seconds into a capped step, its
 * scaled twin and the running totals, which the getters read back. realtime and now bypass these
 * totals and ask the installed clock. Between beginFixedStep and endFixedStep both deltas read the
 * fixed step instead. Nothing here locks the state.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <ctime>
#include <thread>

namespace tw {
namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Counts the year from March, so a leap day falls at its end and January belongs to the year
    // before: 1970-01-01 becomes year 1969, day 306, and the sum ends at 719468 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula above: day 306 gives mp 10, which is January, and the year then
    // goes up by one.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

struct TimeState {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    std::uint64_t frames = 0;
    float scale = 1;
    bool inFixedStep = false;
};

TimeState& state() {
    static TimeState instance;
    return instance;
}

} // namespace

// The remainder lies between -6 and 6, so adding 11 keeps it positive for dates before 1970: day 0
// gives 4, day -1 gives 3.
int LocalDateTime::weekday() const {
    const std::int64_t days = dayNumber();
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((days % 7) + 11) % 7);
}

std::int64_t LocalDateTime::dayNumber() const {
    return daysFromCivil(year, month, day);
}

std::int64_t LocalDateTime::secondsSinceEpoch() const {
    return dayNumber() * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::fromSecondsSinceEpoch(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates towards zero, so -1 gives day 0 and rest -1; the shift makes that day -1
    // at 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalDateTime result;
    civilFromDays(days, result.year, result.month, result.day);
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest / 60 % 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

double SystemClock::seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

LocalDateTime SystemClock::now() {
    const std::time_t raw = std::time(nullptr);
    std::tm local{};
    localtime_r(&raw, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SystemClock::sleep(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double processorSeconds(ProcessorClock whose) {
    timespec now{};
    ::clock_gettime(whose == ProcessorClock::Thread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

LocalDateTime ManualClock::now() {
    // Drops the fraction: after 1.9 seconds the date has moved on by one.
    return m_start.plusSeconds(static_cast<std::int64_t>(m_seconds));
}

float Time::delta() {
    return state().inFixedStep ? kFixedStep : state().delta;
}
float Time::unscaledDelta() {
    return state().inFixedStep ? kFixedStep : state().unscaledDelta;
}
double Time::time() {
    return state().time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
double Time::realtime() {
    return state().clock->seconds();
}
std::uint64_t Time::frameCount() {
    return state().frames;
}
float Time::scale() {
    return state().scale;
}
void Time::setScale(float scale) {
    // A negative scale becomes 0, so beginFrame never takes time away. The current delta stays as
    // it is until the next beginFrame.
    state().scale = std::max(0.0f, scale);
}
LocalDateTime Time::now() {
    return state().clock->now();
}
Clock& Time::clock() {
    return *state().clock;
}

void Time::setClock(std::shared_ptr<Clock> clock) {
    // A null pointer is ignored, so clock() can dereference without a check.
    if (clock)
        state().clock = std::move(clock);
}

void Time::beginFrame(float unscaledSeconds) {
    TimeState& s = state();
    // A frame of 0.25 s at scale 0.5 adds 0.1 to unscaledTime and 0.05 to time.
    s.unscaledDelta = std::clamp(unscaledSeconds, 0.0f, kMaxFrameStep);
    s.delta = s.unscaledDelta * s.scale;
    s.time += s.delta;
    s.unscaledTime += s.unscaledDelta;
    ++s.frames;
}

void Time::beginFixedStep() {
    state().inFixedStep = true;
}
void Time::endFixedStep() {
    state().inFixedStep = false;
}
bool Time::inFixedStep() {
    return state().inFixedStep;
}

void Time::reset() {
    // The installed clock outlives the reset; the rest returns to its defaults.
    auto clock = state().clock;
    state() = TimeState{};
    state().clock = std::move(clock);
}

} // namespace tw
