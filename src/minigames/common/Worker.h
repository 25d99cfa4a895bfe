#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tw::minigame {

/// Work done on a thread of its own: `Begin` once, then `DoWork` again and again until `Stop`. A failure inside
/// either is kept in `error` and ends the run; it never leaves the thread.
class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    /// A class that derives from it calls `Join` in its own destructor, so that the thread never runs a half-destroyed
    /// worker.
    virtual ~Worker();

    /// Starts the thread. Call it once.
    virtual void StartWorker();
    /// Runs the work on the calling thread, as the worker's thread would.
    void Run();
    /// The run ends after the step in progress.
    virtual void Stop();
    bool Stopping() const;
    /// True once the run has ended; the only sign that the thread has left `Run`.
    bool Stopped() const;
    float Progress() const;
    /// Blocks until the run has ended.
    void WaitUntilStopped() const;
    /// Asks the run to stop and waits for its thread, if it has one.
    void Join();

    /// Why the run ended early, if it did: the failure's message.
    std::string error() const;
    /// Runs on the worker's thread once it has stopped, outside every lock.
    std::function<void()> OnStopped;

protected:
    virtual void Begin() = 0;
    virtual void DoWork() = 0;
    virtual void SetStopped();
    void SetProgress(float progress);

private:
    mutable std::mutex m_stopLock;
    mutable std::condition_variable m_stoppedChanged;
    bool m_stopping = false;
    bool m_stopped = false;
    mutable std::mutex m_progressLock;
    float m_progress = 0;
    std::string m_error;
    std::thread m_thread;
};

} // namespace tw::minigame
