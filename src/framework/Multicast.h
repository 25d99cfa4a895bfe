#pragma once

#include "framework/Noti.h"

#include <algorithm>
#include <vector>

namespace tw {

/// A list of handlers that one call reaches, oldest first. A handler is removed by an equal one (same owner and
/// operation); handlers whose owner is gone are skipped and dropped.
template <typename... Args>
class Multicast {
public:
    using Handler = NotiHandler<Args...>;

    void add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    /// Removes the latest registration equal to the handler.
    void remove(const Handler& handler) {
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it)
            if (*it == handler) {
                m_handlers.erase(std::next(it).base());
                return;
            }
    }
    Multicast& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    Multicast& operator-=(const Handler& handler) {
        remove(handler);
        return *this;
    }
    void clear() { m_handlers.clear(); }
    bool empty() const {
        return std::none_of(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.alive(); });
    }
    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.alive(); }));
    }

    /// Handlers added or removed by a handler take effect from the next call.
    void operator()(Args... args) {
        std::erase_if(m_handlers, [](const Handler& h) { return !h.alive(); });
        const auto snapshot = m_handlers;
        for (const Handler& handler : snapshot)
            handler(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace tw
