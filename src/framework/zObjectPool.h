#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <vector>

namespace tw {

/// A pool of reusable elements that it owns. `Get` hands out a free one or makes one; `Release` takes it back.
template <typename T>
class zObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit zObjectPool(Action onGet = {}, Action onRelease = {})
        : m_ActionOnGet(std::move(onGet)), m_ActionOnRelease(std::move(onRelease)) {}

    T& Get() {
        T* element;
        if (m_Stack.empty()) {
            m_all.push_back(std::make_unique<T>());
            element = m_all.back().get();
            ++countAll;
        } else {
            element = m_Stack.back();
            m_Stack.pop_back();
        }
        if (m_ActionOnGet)
            m_ActionOnGet(*element);
        return *element;
    }

    void Release(T& element) {
        if (!m_Stack.empty() && m_Stack.back() == &element)
            log::error("Internal error. Trying to destroy object that is already released to pool.");
        if (m_ActionOnRelease)
            m_ActionOnRelease(element);
        m_Stack.push_back(&element);
    }

    int countAll = 0;
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return countAll - countInactive(); }

private:
    std::vector<T*> m_Stack;
    std::vector<std::unique_ptr<T>> m_all;
    Action m_ActionOnGet, m_ActionOnRelease;
};

/// Reusable lists of one element type; a released list comes back empty.
template <typename T>
class zListPool {
public:
    static std::vector<T>& Get() { return pool().Get(); }
    static void Release(std::vector<T>& list) { pool().Release(list); }

private:
    static zObjectPool<std::vector<T>>& pool() {
        static zObjectPool<std::vector<T>> s_ListPool({}, [](std::vector<T>& list) { list.clear(); });
        return s_ListPool;
    }
};

} // namespace tw
