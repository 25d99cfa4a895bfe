#pragma once

#include <functional>
#include <map>

namespace tw {

/// Listeners of one event of an interface element, told in the order they were added. A listener may add or remove
/// listeners while it is told; those added then wait for the next time.
template <typename... Args>
class Callbacks {
public:
    using Call = std::function<void(Args...)>;

    /// Returns an id for `remove`.
    int add(Call call) {
        const int id = m_next++;
        m_calls.emplace(id, std::move(call));
        return id;
    }
    void remove(int id) { m_calls.erase(id); }
    void clear() { m_calls.clear(); }
    bool empty() const { return m_calls.empty(); }

    void operator()(Args... args) const {
        const auto calls = m_calls;
        for (const auto& [id, call] : calls)
            if (m_calls.contains(id))
                call(args...);
    }

private:
    std::map<int, Call> m_calls;
    int m_next = 1;
};

} // namespace tw
