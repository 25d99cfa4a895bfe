/*
 * Runs a derived class's work on a background thread and reports how it ended. `StartWorker`
 * launches `Run`, which calls `Begin`, repeats `DoWork` until it sees the stop flag, keeps a
 * failure's text and finally publishes the end through `SetStopped`. `m_stopLock` guards both
 * flags and the error text, while progress has a mutex of its own.
 */
#include "minigames/common/Worker.h"

namespace tw::minigame {

Worker::~Worker() {
    Join();
}

void Worker::Join() {
    {
        std::lock_guard lock(m_stopLock);
        m_stopping = true;
    }
    if (m_thread.joinable())
        m_thread.join();
}

void Worker::StartWorker() {
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
}

void Worker::Run() {
    try {
        Begin();
        while (!Stopping())
            DoWork();
    } catch (const std::exception& failure) {
        std::lock_guard lock(m_stopLock);
        m_error = failure.what();
    } catch (...) {
        std::lock_guard lock(m_stopLock);
        m_error = "unknown failure";
    }
    SetStopped();
}

void Worker::Stop() {
    std::lock_guard lock(m_stopLock);
    m_stopping = true;
}

bool Worker::Stopping() const {
    std::lock_guard lock(m_stopLock);
    return m_stopping;
}

bool Worker::Stopped() const {
    std::lock_guard lock(m_stopLock);
    return m_stopped;
}

void Worker::SetStopped() {
    {
        std::lock_guard lock(m_stopLock);
        m_stopped = true;
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    m_stoppedChanged.notify_all();
    if (OnStopped)
        OnStopped();
}

void Worker::WaitUntilStopped() const {
    std::unique_lock lock(m_stopLock);
    // The predicate covers a run that ended before the wait began, and spurious wake-ups.
    m_stoppedChanged.wait(lock, [this] { return m_stopped; });
}

float Worker::Progress() const {
    std::lock_guard lock(m_progressLock);
    return m_progress;
}

void Worker::SetProgress(float progress) {
    std::lock_guard lock(m_progressLock);
    m_progress = progress;
}

std::string Worker::error() const {
    std::lock_guard lock(m_stopLock);
    return m_error;
}

} // namespace tw::minigame
