#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

struct EventParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};
using EventParameters = std::vector<EventParameter>;

/// An analytics service.
class AnalyticsProvider {
public:
    virtual ~AnalyticsProvider() = default;
    /// Makes sure that the service can run; `done` gets "available" or the reason it cannot, on the main thread, in a
    /// later frame, unless its owner is gone.
    virtual void checkDependencies(Handle<Component> owner, std::function<void(std::string_view status)> done) = 0;
    virtual void logEvent(std::string_view name, const EventParameters& parameters) = 0;
};

/// An attribution service: events carry text parameters.
class AttributionProvider {
public:
    virtual ~AttributionProvider() = default;
    virtual void setDebug(bool debug) = 0;
    virtual void initialise(std::string_view developerKey, std::string_view appId) = 0;
    virtual void start() = 0;
    /// A stopped service drops every event.
    virtual bool isStopped() const = 0;
    virtual void sendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) = 0;
};

/// Writes every event to the log as one line.
class DesktopAnalytics final : public AnalyticsProvider {
public:
    void checkDependencies(Handle<Component> owner, std::function<void(std::string_view status)> done) override;
    void logEvent(std::string_view name, const EventParameters& parameters) override;
};

/// Writes every event to the log as one line; it is stopped until `start`.
class DesktopAttribution final : public AttributionProvider {
public:
    void setDebug(bool debug) override;
    void initialise(std::string_view developerKey, std::string_view appId) override;
    void start() override;
    bool isStopped() const override { return !m_started; }
    void sendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) override;

private:
    bool m_started = false;
};

} // namespace tw
