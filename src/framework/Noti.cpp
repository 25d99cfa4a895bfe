/*
 * Delivers named notifications with an int, float, string or no payload to registered handlers,
 * newest first. Each push goes through deliver, which counts its nesting depth; sweep drops
 * registrations of dead owners only at depth zero, so it does not shrink a list under a running
 * walk. Of the two static buses, one keeps all kinds in a single list and ignores the enable flag,
 * and the other keeps the defaults.
 */
#include "framework/Noti.h"

#include <algorithm>

namespace tw {

// append sets the type that goes with the one handler filled in; the other three are default-made
// and count as dead.
bool _Noti::alive() const {
    switch (type) {
    case NotiType::Int: return notiInt.alive();
    case NotiType::Float: return notiFloat.alive();
    case NotiType::String: return notiString.alive();
    case NotiType::Void: return notiVoid.alive();
    }
    return false;
}

void BaseNoti::append(NotiType type, std::string name, _Noti registration) {
    registration.name = std::move(name);
    registration.type = type;
    registration.bEnable = true;
    sweep();
    listOf(type).push_back(std::move(registration));
}

void BaseNoti::sweep() {
    // Only between deliveries: a delivery walks the lists by index.
    if (m_nDepth > 0)
        return;
    for (auto& list : m_arrList)
        std::erase_if(list, [](const _Noti& n) { return !n.alive(); });
}

template <typename Call>
void BaseNoti::deliver(NotiType type, std::string_view name, const Call& call) {
    // The destructor lowers the depth even when a handler throws; with nested pushes only the
    // outermost one sweeps.
    struct Depth {
        BaseNoti& bus;
        explicit Depth(BaseNoti& b) : bus(b) { ++bus.m_nDepth; }
        ~Depth() {
            --bus.m_nDepth;
            bus.sweep();
        }
    } depth(*this);
    std::vector<_Noti>& list = listOf(type);
    // The start index is fixed before the first call: three entries are walked as 2, 1, 0, and one
    // added meanwhile lands at 3, unvisited.
    for (std::size_t i = list.size(); i-- > 0;) {
        // Copied: the handler may add registrations, which can move the list.
        const _Noti registration = list[i];
        // The type test matters in the single list, where kinds are mixed. Liveness is tested at
        // each turn, as an earlier handler may have destroyed the owner.
        if (registration.type != type || (honoursEnable && !registration.bEnable) || registration.name != name ||
            !registration.alive())
            continue;
        call(registration);
    }
}

void BaseNoti::push(std::string_view name, int value) {
    deliver(NotiType::Int, name, [value](const _Noti& n) { n.notiInt(value); });
}
void BaseNoti::push(std::string_view name, float value) {
    deliver(NotiType::Float, name, [value](const _Noti& n) { n.notiFloat(value); });
}
void BaseNoti::push(std::string_view name, const std::string& value) {
    deliver(NotiType::String, name, [&value](const _Noti& n) { n.notiString(value); });
}
void BaseNoti::push(std::string_view name) {
    deliver(NotiType::Void, name, [](const _Noti& n) { n.notiVoid(); });
}

void BaseNoti::enable(const onNotiVoid& handler, bool on) {
    for (_Noti& n : listOf(NotiType::Void))
        if (n.type == NotiType::Void && n.notiVoid == handler)
            n.bEnable = on;
}
void BaseNoti::enable(std::string_view name, const onNotiInt& handler, bool on) {
    for (_Noti& n : listOf(NotiType::Int))
        if (n.type == NotiType::Int && n.name == name && n.notiInt == handler)
            n.bEnable = on;
}
void BaseNoti::enable(std::string_view name, const onNotiFloat& handler, bool on) {
    for (_Noti& n : listOf(NotiType::Float))
        if (n.type == NotiType::Float && n.name == name && n.notiFloat == handler)
            n.bEnable = on;
}
void BaseNoti::enable(std::string_view name, const onNotiString& handler, bool on) {
    for (_Noti& n : listOf(NotiType::String))
        if (n.type == NotiType::String && n.name == name && n.notiString == handler)
            n.bEnable = on;
}

std::size_t BaseNoti::count(NotiType type) const {
    // listOf is not const, so its index rule is repeated here and must stay the same.
    const auto& list = m_arrList[singleList ? 0 : static_cast<int>(type)];
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [type](const _Noti& n) { return n.type == type && n.alive(); }));
}

namespace {
BaseNoti& applicationBus() {
    static BaseNoti bus;
    return bus;
}
BaseNoti& stageBus() {
    static BaseNoti bus;
    return bus;
}
} // namespace

void Noti::init() {
    // This replaces the lists and the depth counter, so it must not run inside a delivery. The
    // flags fall back to their defaults and are set again below.
    applicationBus() = BaseNoti{};
    applicationBus().honoursEnable = false;
    applicationBus().singleList = true;
}
BaseNoti& Noti::bus() {
    // Set on each access, so a registration made before init already lands in the single list.
    BaseNoti& bus = applicationBus();
    bus.honoursEnable = false;
    bus.singleList = true;
    return bus;
}

void GameNoti::init() {
    stageBus() = BaseNoti{};
}
BaseNoti& GameNoti::bus() {
    return stageBus();
}

} // namespace tw
