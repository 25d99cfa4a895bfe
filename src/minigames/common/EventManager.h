#pragma once

#include "minigames/common/Singleton.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace tw::minigame {

/// The payload of an event: its values in the order its declaration lists their types.
using EventData = std::vector<std::any>;
using EventHandler = std::function<void(const std::string& eventId, const EventData& data)>;
/// Per event id, the exact types its payload carries.
using EventDataTypes = std::map<std::string, std::vector<std::type_index>, std::less<>>;

/// The event bus of a mini-game scene, keyed by text ids. Every id is declared with its payload types; an event that
/// does not match its declaration is logged and dropped. Events sent before the bus's first frame wait for it, so
/// that objects which wake later still hear them.
class EventBus : public Component {
public:
    /// Handlers stay until the scene goes; the same handler added twice is called twice. Returns an id for
    /// `UnRegisterEventHandler`.
    int RegisterEventHandler(const std::string& eventId, EventHandler handler);
    void UnRegisterEventHandler(const std::string& eventId, int handlerId);
    /// Delivers the event to the id's handlers in registration order (queued until the first frame). An id that
    /// nobody listens to is dropped without a word.
    void SendEvent(const std::string& eventId, const EventData& data = {});
    /// Whether the payload matches the id's declaration; logs why when it does not.
    bool Check(const std::string& eventId, const EventData& data) const;

protected:
    virtual EventDataTypes GetEventDataTypes() const = 0;
    void awake() override;
    void update() override;

private:
    struct Registered {
        int id;
        EventHandler handler;
    };
    struct EarlyEvent {
        std::string eventId;
        EventData data;
    };
    EventDataTypes m_eventDataTypes;
    std::map<std::string, std::vector<Registered>, std::less<>> m_eventHandlers;
    std::vector<EarlyEvent> m_earlyEvents;
    bool m_updateLoopStarted = false;
    int m_nextHandlerId = 1;
};

/// The bus of one game: a singleton of the concrete manager T, which declares the game's events.
template <typename T>
class EventManager : public SingletonComponent<T, EventBus> {};

} // namespace tw::minigame
