#pragma once

#include "engine/scene/Handle.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace tw {

/// A bus handler: a call bound to its owner. Two handlers are equal when they call the same operation on the same
/// owner, so a handler made again for `GameNoti::enable` finds its registration. It is dead once its owner is gone.
template <typename... Args>
class NotiHandler {
public:
    NotiHandler() = default;

    template <typename Owner>
        requires std::is_base_of_v<Tracked, Owner>
    NotiHandler(Owner& owner, void (Owner::*method)(Args...))
        : m_owner(&owner), m_call([target = &owner, method](Args... args) { (target->*method)(args...); }) {
        m_key.assign(typeid(Owner).name());
        m_key.append(reinterpret_cast<const char*>(&method), sizeof(method));
    }
    /// A handler of a lambda: equal only to its copies, or to one made with the same `key`.
    NotiHandler(Tracked& owner, std::function<void(Args...)> call, std::string key = {})
        : m_owner(&owner), m_call(std::move(call)), m_key(std::move(key)) {
        if (m_key.empty())
            m_key = "#" + std::to_string(++s_nextKey);
    }

    bool alive() const { return m_call && m_owner.get() != nullptr; }
    void operator()(Args... args) const {
        if (alive())
            m_call(args...);
    }
    bool operator==(const NotiHandler& other) const { return m_owner == other.m_owner && m_key == other.m_key; }

private:
    static inline unsigned long long s_nextKey = 0;
    Handle<Tracked> m_owner;
    std::function<void(Args...)> m_call;
    std::string m_key;
};

using onNotiVoid = NotiHandler<>;
using onNotiInt = NotiHandler<int>;
using onNotiFloat = NotiHandler<float>;
using onNotiString = NotiHandler<const std::string&>;

enum class NotiType { Int = 0, Float = 1, String = 2, Void = 3 };

/// One registration.
struct _Noti {
    std::string name;
    NotiType type = NotiType::Void;
    bool bEnable = true;
    onNotiInt notiInt;
    onNotiFloat notiFloat;
    onNotiString notiString;
    onNotiVoid notiVoid;

    bool alive() const;
};

/// Registrations by payload kind, delivered newest first. A registration whose owner is gone is skipped and dropped,
/// so a bus that stage objects register on at every stage neither calls freed objects nor grows without end.
/// Handlers may register during a delivery; those are not called by it. A handler that throws ends the delivery.
class BaseNoti {
public:
    void add(std::string name, onNotiInt handler) {
        append(NotiType::Int, std::move(name), _Noti{.notiInt = std::move(handler)});
    }
    void add(std::string name, onNotiFloat handler) {
        append(NotiType::Float, std::move(name), _Noti{.notiFloat = std::move(handler)});
    }
    void add(std::string name, onNotiString handler) {
        append(NotiType::String, std::move(name), _Noti{.notiString = std::move(handler)});
    }
    void add(std::string name, onNotiVoid handler) {
        append(NotiType::Void, std::move(name), _Noti{.notiVoid = std::move(handler)});
    }

    void push(std::string_view name, int value);
    void push(std::string_view name, float value);
    void push(std::string_view name, const std::string& value);
    void push(std::string_view name);

    /// Every no-argument registration of that handler, whatever its name.
    void enable(const onNotiVoid& handler, bool on);
    void enable(std::string_view name, const onNotiInt& handler, bool on);
    void enable(std::string_view name, const onNotiFloat& handler, bool on);
    void enable(std::string_view name, const onNotiString& handler, bool on);

    /// Live registrations of that kind, for tests and the driver.
    std::size_t count(NotiType type) const;

    /// Whether a push honours `bEnable`: the stage bus does, the application bus does not.
    bool honoursEnable = true;
    /// The application bus keeps every kind in one list, in registration order.
    bool singleList = false;

private:
    std::vector<_Noti>& listOf(NotiType type) { return m_arrList[singleList ? 0 : static_cast<int>(type)]; }
    void append(NotiType type, std::string name, _Noti registration);
    template <typename Call>
    void deliver(NotiType type, std::string_view name, const Call& call);
    void sweep();

    std::vector<_Noti> m_arrList[4];
    int m_nDepth = 0;
};

/// The application bus: profile changes to the screens.
class Noti {
public:
    static void init();
    static void add(std::string name, onNotiInt handler) { bus().add(std::move(name), std::move(handler)); }
    static void add(std::string name, onNotiFloat handler) { bus().add(std::move(name), std::move(handler)); }
    static void add(std::string name, onNotiString handler) { bus().add(std::move(name), std::move(handler)); }
    static void add(std::string name, onNotiVoid handler) { bus().add(std::move(name), std::move(handler)); }
    static void push(std::string_view name, int value) { bus().push(name, value); }
    static void push(std::string_view name, float value) { bus().push(name, value); }
    static void push(std::string_view name, const std::string& value) { bus().push(name, value); }
    static void push(std::string_view name, const char* value) { bus().push(name, std::string(value)); }
    static void push(std::string_view name) { bus().push(name); }
    static void _push(std::string_view name) { push(name); }
    static BaseNoti& bus();
};

/// The stage bus: stage events to the stage objects, which mute their registrations while inactive.
class GameNoti {
public:
    static void init();
    static void add(std::string name, onNotiInt handler) { bus().add(std::move(name), std::move(handler)); }
    static void add(std::string name, onNotiFloat handler) { bus().add(std::move(name), std::move(handler)); }
    static void add(std::string name, onNotiString handler) { bus().add(std::move(name), std::move(handler)); }
    static void add(std::string name, onNotiVoid handler) { bus().add(std::move(name), std::move(handler)); }
    static void push(std::string_view name, int value) { bus().push(name, value); }
    static void push(std::string_view name, float value) { bus().push(name, value); }
    static void push(std::string_view name, const std::string& value) { bus().push(name, value); }
    static void push(std::string_view name, const char* value) { bus().push(name, std::string(value)); }
    static void push(std::string_view name) { bus().push(name); }
    static void _push(std::string_view name) { push(name); }
    static void enable(const onNotiVoid& handler, bool on) { bus().enable(handler, on); }
    static void enable(std::string_view name, const onNotiInt& handler, bool on) { bus().enable(name, handler, on); }
    static void enable(std::string_view name, const onNotiFloat& handler, bool on) { bus().enable(name, handler, on); }
    static void enable(std::string_view name, const onNotiString& handler, bool on) { bus().enable(name, handler, on); }
    static BaseNoti& bus();
};

} // namespace tw
