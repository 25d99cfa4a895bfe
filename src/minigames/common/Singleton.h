#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace tw::minigame {

/// The readable name of a type, "tw::WL::SaveManagerWickerlace", for log lines.
template <typename T>
std::string typeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

/// One instance per concrete class T, reached from anywhere in its mini-game scene. T registers itself when it is
/// created; a later duplicate stays alive but unregistered. The registration is a handle, so an instance that has
/// been destroyed (its scene unloaded) counts as none and the next visit registers its new objects quietly.
/// `Base` is the component class that T builds on (the framework's screen manager, say), so that the singleton
/// registration can sit over any component.
template <typename T, typename Base = Component>
class SingletonComponent : public Base {
public:
    /// The registered instance; when there is none, the first active one of the loaded scenes, which is then
    /// registered. Logs a warning and gives null when the scene has none.
    static T* Instance() {
        if (T* held = s_instance.get())
            return held;
        if (World::exists())
            for (T* found : World::current().template findAll<T>()) {
                s_instance = found;
                found->Initialize();
                return found;
            }
        log::warning("[SingletonComponent] Returning null instance for component of type {}.", typeName<T>());
        return nullptr;
    }
    /// Whether an instance is registered; looks nothing up.
    static bool Exists() { return s_instance.get() != nullptr; }

    /// Runs `OnInitialize` once in the life of this object.
    void Initialize() {
        if (m_initialized)
            return;
        m_initialized = true;
        OnInitialize();
    }

protected:
    /// Registers this object, or refuses (with a warning) when another instance is registered.
    bool SetInstance() {
        T* self = static_cast<T*>(this);
        if (T* held = s_instance.get(); held && held != self) {
            log::warning("[SingletonComponent] Instance already set for type {}", typeName<T>());
            return false;
        }
        s_instance = self;
        Initialize();
        return true;
    }
    /// The creation step: subclasses that extend it run it first.
    void awake() override {
        SetInstance();
        Base::awake();
    }
    /// A hook for one-time set-up after registration.
    virtual void OnInitialize() {}

private:
    static inline Handle<T> s_instance;
    bool m_initialized = false;
};

} // namespace tw::minigame
