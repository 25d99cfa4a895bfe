#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tw {

struct Collision;
class Collider;

/// A routine started by a component, for `Component::stopRoutine`.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

/// Behaviour attached to an object. The world calls the protected callbacks:
///
/// - `awake` once, at the first activation of its object (at once if the object is active when it is added),
///   followed by `enabled`; `enabled` and `disabled` whenever it becomes active and enabled or stops being so;
/// - `start` once, before its first `update`;
/// - every frame, while active and enabled: `update`, then its routines, delayed calls and tweens, then `lateUpdate`;
///   every physics step, `fixedUpdate` and the contact callbacks;
/// - `destroyed` when it or its object goes, at the end of a frame.
///
/// The names `onCreate`, `onEnable` and `onDisable` are left to the game. An exception that leaves a callback is
/// reported and the frame goes on.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *m_object; }
    Transform& transform() const { return m_object->transform(); }
    const std::string& name() const { return m_object->name(); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* get() const {
        return m_object->get<T>();
    }
    /// Removes this component at the end of the frame.
    void destroy();

    /// Runs `call` after `delaySeconds` of game time (0: after this frame's updates), under a name by which it can be
    /// asked about or cancelled. Delayed calls go on while the object is inactive and end with the component.
    void invoke(std::string name, float delaySeconds, std::function<void()> call);
    /// Then again every `intervalSeconds` until it is cancelled.
    void invokeRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> call);
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;
    void cancelInvoke(std::string_view name);
    void cancelInvoke();

    /// Starts a routine; it needs an active object and ends when that is deactivated. Null when the object is
    /// inactive, or when the routine ended at once.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    Handle<Component> handle() { return this; }

protected:
    virtual void awake() {}
    virtual void enabled() {}
    virtual void disabled() {}
    virtual void start() {}
    // These three, left as they are, tell the world that it need not call them again on this component.
    virtual void update();
    virtual void lateUpdate();
    virtual void fixedUpdate();
    virtual void destroyed() {}
    /// The world pose of the object changed by code: it or a parent was moved.
    virtual void transformChanged() {}

    /// Contacts, delivered after the physics step on both sides' components of both objects. Left as they are, they
    /// tell the physics that it need not gather a contact's details for this component.
    virtual void collisionEnter(const Collision&);
    virtual void collisionStay(const Collision&);
    virtual void collisionExit(const Collision&);
    virtual void triggerEnter(Collider&);
    virtual void triggerStay(Collider&);
    virtual void triggerExit(Collider&);

    virtual void applicationPause(bool /*paused*/) {}
    virtual void applicationFocus(bool /*focused*/) {}
    virtual void applicationQuit() {}

private:
    friend class Object;
    friend class World;
    /// Delivers the contact callbacks.
    friend class Physics;

    /// Its object became active: awake at the first time, then enabled.
    void wake();
    /// Its object became inactive: disabled, and its routines end.
    void sleep();

    Object* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    /// Active and enabled, as last told: `enabled` and `disabled` alternate strictly.
    bool m_live = false;
    bool m_destroying = false;
    /// The bit of `m_quiet` for a contact callback: the phase (enter, stay, exit), and whether it is a trigger's.
    static constexpr std::uint16_t contactBit(int phase, bool trigger) {
        return static_cast<std::uint16_t>(1u << (kContactBits + phase + (trigger ? 3 : 0)));
    }
    /// Below it, the bits of the world's walks.
    static constexpr int kContactBits = 3;

    /// The callbacks that this component leaves as the base class has them (the world's walks, then the contacts'),
    /// and the walks whose list holds it now.
    std::uint16_t m_quiet = 0;
    std::uint8_t m_listed = 0;
    std::uint64_t m_creationOrder = 0;
};

} // namespace tw
