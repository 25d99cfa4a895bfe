/*
 * Lends each tracked object a slot in one shared table for its lifetime, and tells successive
 * tenants of a slot apart by its generation. Construction and destruction each raise that number
 * by one, and `find` answers only when index and generation both match.
 */
#include "engine/scene/Handle.h"

#include <vector>

namespace tw {
namespace {

struct Slot {
    Tracked* target = nullptr;
    /// Odd while the slot is taken; starting at 1 keeps 0 free for the empty handle.
    std::uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

Table& table() {
    static Table instance;
    return instance;
}

} // namespace

Tracked::Tracked() {
    Table& t = table();
    if (t.free.empty()) {
        m_index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    } else {
        m_index = t.free.back();
        t.free.pop_back();
    }
    Slot& slot = t.slots[m_index];
    slot.target = this;
    // The first tenant gets 1, its end makes it 2 and the next tenant gets 3, so a handle holding
    // 1 no longer matches.
    m_generation = ++slot.generation;
}

Tracked::~Tracked() {
    Table& t = table();
    Slot& slot = t.slots[m_index];
    slot.target = nullptr;
    ++slot.generation;
    t.free.push_back(m_index);
}

Tracked* Tracked::find(std::uint32_t index, std::uint32_t generation) {
    const Table& t = table();
    if (index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == generation ? slot.target : nullptr;
}

} // namespace tw
