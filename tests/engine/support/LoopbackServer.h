#pragma once

#include <httplib.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace tw::test {

/// An HTTP server on 127.0.0.1 at a free port, run on its own thread for the life of the object. Add routes with
/// `server.Get` and friends before `start`.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void start() {
        m_port = server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            throw std::runtime_error("cannot bind a loopback port");
        m_thread = std::thread([this] { server.listen_after_bind(); });
        // Until the loop runs, a stop would be missed and the thread never end.
        while (!server.is_running())
            std::this_thread::yield();
    }
    void stop() {
        server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    /// "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int port() const { return m_port; }

    httplib::Server server;

private:
    int m_port = 0;
    std::thread m_thread;
};

} // namespace tw::test
