/*
 * Steps coroutines by hand: each `resume` asks whether the current wait is over, be it an awaited
 * routine or a `ready` test, and only then runs the body to its next wait. The functions at the
 * end build those tests. A routine alone owns its coroutine frame, so moving passes it on and the
 * destructor frees it.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Time.h"

namespace tw {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle)
        m_handle.destroy();
}

bool Routine::resume() {
    if (done())
        return false;
    promise_type& promise = m_handle.promise();
    if (promise.inner) {
        if (promise.inner->resume())
            return true;
        promise.inner.reset();
    } else if (promise.ready) {
        if (!promise.ready())
            return true;
        // Cleared before the body runs, as the body stores its next test in the same place.
        promise.ready = nullptr;
    }
    m_handle.resume();
    if (promise.error)
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    return !m_handle.done();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> outer) {
    // The awaited routine starts at once, as a routine started from a component does; if it ends without waiting,
    // the outer one goes straight on.
    if (!resume())
        return false;
    // The frame now belongs to the outer promise, whose `resume` steps it from here on.
    outer.promise().inner = std::make_unique<Routine>(std::move(*this));
    return true;
}

Wait wait(float seconds) {
    // Counted from this call, not from the `co_await`.
    const double due = Time::time() + seconds;
    return {[due] { return Time::time() >= due; }};
}

Wait waitRealtime(float seconds) {
    const double due = Time::unscaledTime() + seconds;
    return {[due] { return Time::unscaledTime() >= due; }};
}

Wait nextFrame() {
    return {[] { return true; }};
}

Wait waitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

} // namespace tw
