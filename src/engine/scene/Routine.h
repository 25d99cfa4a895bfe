#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tw {

/// A frame-stepped routine: a coroutine that its component starts with `Component::startRoutine`. It runs up to its
/// first wait at once, then on later frames after the components' `update`. It ends with its component's object
/// being deactivated or destroyed, and an exception inside it is reported and ends it.
///
///     Routine Spy::seek() {
///         while (true) {
///             plan();
///             co_await wait(0.1f);
///         }
///     }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What the routine waits for: true once it may go on.
    using Ready = std::function<bool()>;

    struct promise_type {
        Ready ready;
        /// A routine awaited by this one, which runs in its place until it ends.
        std::unique_ptr<Routine> inner;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Runs it up to its next wait that is not yet over. Returns false once it has ended; rethrows what it threw.
    bool resume();
    bool done() const { return !m_handle || m_handle.done(); }

    // Lets one routine wait for another: `co_await fade();`.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> outer);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

/// Something a routine can `co_await`. It is tested from the next frame on, so even a wait that is over at once
/// lets a frame pass.
struct Wait {
    Routine::Ready ready;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const { routine.promise().ready = ready; }
    void await_resume() const noexcept {}
};

/// Seconds of scaled game time: stands still while the time scale is 0.
Wait wait(float seconds);
/// Seconds of unscaled time.
Wait waitRealtime(float seconds);
/// Until the next frame.
Wait nextFrame();
/// Until the condition holds, tested once a frame.
Wait waitUntil(std::function<bool()> condition);

} // namespace tw
