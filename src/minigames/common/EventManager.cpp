/*
 * Keeps a list of handlers per event id and hands a sent event to them once its payload matches
 * the declared types. Until the first update, events that pass are queued; that update replays
 * them through SendEvent, which checks them a second time. The declaration table is filled in
 * awake, so an event sent to a listened-to id before that fails the check.
 */
#include "minigames/common/EventManager.h"

#include "engine/core/Log.h"

namespace tw::minigame {

int EventBus::RegisterEventHandler(const std::string& eventId, EventHandler handler) {
    const int id = m_nextHandlerId++;
    m_eventHandlers[eventId].push_back({id, std::move(handler)});
    return id;
}

void EventBus::UnRegisterEventHandler(const std::string& eventId, int handlerId) {
    const auto found = m_eventHandlers.find(eventId);
    if (found == m_eventHandlers.end())
        return;
    auto& list = found->second;
    for (auto at = list.begin(); at != list.end(); ++at)
        if (at->id == handlerId) {
            list.erase(at);
            return;
        }
}

void EventBus::SendEvent(const std::string& eventId, const EventData& data) {
    const auto found = m_eventHandlers.find(eventId);
    if (found == m_eventHandlers.end())
        return;
    if (!Check(eventId, data))
        return;
    if (!m_updateLoopStarted) {
        m_earlyEvents.push_back({eventId, data});
        return;
    }
    // By index, reading the length each time: a handler added during the delivery is called in it too.
    for (std::size_t i = 0; i < found->second.size(); ++i) {
        // Called through a copy: a handler that registers another for the same id can reallocate
        // the list, and one that unregisters itself erases its own entry while it runs.
        const EventHandler handler = found->second[i].handler;
        handler(eventId, data);
    }
}

bool EventBus::Check(const std::string& eventId, const EventData& data) const {
    const auto declared = m_eventDataTypes.find(eventId);
    if (declared == m_eventDataTypes.end()) {
        log::error("[EventManager] Event Id does not exists in the data types dictionary, eventId: {}", eventId);
        return false;
    }
    if (declared->second.size() != data.size()) {
        log::error("[EventManager] Number of data items does not match number of types the event is expecting, "
                   "eventId: {}",
                   eventId);
        return false;
    }
    // Types must be equal, with no conversion: a value made from a string literal holds const
    // char* and fails where std::string is declared.
    for (std::size_t i = 0; i < data.size(); ++i)
        if (std::type_index(data[i].type()) != declared->second[i]) {
            log::error("[EventManager] Mismatched data type for event, eventId: {}", eventId);
            return false;
        }
    return true;
}

void EventBus::awake() {
    // Handlers that objects woken earlier registered stay.
    m_eventDataTypes = GetEventDataTypes();
}

void EventBus::update() {
    if (m_updateLoopStarted)
        return;
    // Raised before the replay, or SendEvent would queue the events again instead of delivering
    // them.
    m_updateLoopStarted = true;
    std::vector<EarlyEvent> early = std::move(m_earlyEvents);
    m_earlyEvents.clear();
    for (const EarlyEvent& event : early)
        SendEvent(event.eventId, event.data);
}

} // namespace tw::minigame
