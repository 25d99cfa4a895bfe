#pragma once

#include <cstdint>
#include <type_traits>

namespace tw {

/// What a `Handle` can point at: objects and components. Each one holds a slot in a table whose generation
/// changes when it is destroyed, so that every handle to it reads as empty from then on.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    std::uint32_t slotIndex() const { return m_index; }
    std::uint32_t slotGeneration() const { return m_generation; }

    /// The target of that slot, or null once it is gone.
    static Tracked* find(std::uint32_t index, std::uint32_t generation);

private:
    std::uint32_t m_index;
    std::uint32_t m_generation;
};

/// A reference that never dangles: it reads as null once its target is destroyed.
template <typename T>
class Handle {
    static_assert(std::is_base_of_v<Tracked, T>);

public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            m_index = target->slotIndex();
            m_generation = target->slotGeneration();
        }
    }
    template <typename U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (m_generation == 0)
            return nullptr;
        return static_cast<T*>(Tracked::find(m_index, m_generation));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const {
        return m_index == other.m_index && m_generation == other.m_generation;
    }
    bool operator==(const T* target) const { return get() == target; }
    void reset() { m_index = m_generation = 0; }

private:
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

} // namespace tw
