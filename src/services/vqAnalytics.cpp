/*
 * Sends game events to an attribution service and an analytics service, and schedules local
 * reminders. EventLog is the common entry: it passes each event to whichever of the two managers
 * exists, and each manager shapes the values for its own service. The managers and the reminder
 * component register themselves as single instances in awake, before start brings up the services.
 * Analytics events logged before the dependency check has succeeded are dropped, not queued.
 */
#include "services/vqAnalytics.h"

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Reminders.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "framework/FrameworkSettings.h"

namespace tw {
namespace {

constexpr std::string_view kChannelName = "Default Channel";
constexpr std::string_view kChannelDescription = "Generic notifications";
constexpr int kChannelImportanceHigh = 4;

/// Registers the component as the single instance, or destroys its object when there is one.
template <typename T>
bool becomeInstance(T* self) {
    // The instance already registered wins, and the newcomer destroys its own object. The winner
    // is kept across scene changes, so a scene that contains another copy does not replace it.
    if (T::inst && T::inst != self) {
        self->object().destroy();
        return false;
    }
    T::inst = self;
    self->object().keepAcrossScenes();
    return true;
}

void sendAttribution(std::string_view event, std::string_view parameter, std::string value) {
    AttributionProvider& attribution = Sdk::attribution();
    // While attribution is stopped the event is discarded; nothing is stored for sending later.
    if (attribution.isStopped())
        return;
    attribution.sendEvent(event, {{std::string(parameter), std::move(value)}});
}

} // namespace

vqAttributionMng::vqAttributionMng() {
    // The keys are read during construction, so they are in place when start passes them to the
    // service.
    DevKey = settingText(Settings::document(), "attribution.devKey");
    AppID = settingText(Settings::document(), "attribution.appId");
    IsDebug = Settings::at("attribution.debug").asBool(false);
}

void vqAttributionMng::awake() {
    becomeInstance(this);
}

void vqAttributionMng::start() {
    AttributionProvider& attribution = Sdk::attribution();
    // Debug mode, then keys, then start: the service is configured before it begins to run.
    attribution.setDebug(IsDebug);
    attribution.initialise(DevKey, AppID);
    attribution.start();
}

void vqAttributionMng::destroyed() {
    // A rejected duplicate is destroyed as well, and the check keeps it from clearing the pointer
    // to the registered instance.
    if (inst == this)
        inst = nullptr;
}

void vqAttributionMng::Log(std::string_view event, int n) {
    // With no parameter name given, the event's own name serves as one: event "level" with 5 is
    // sent as level = "5". This service gets numbers as text.
    sendAttribution(event, event, std::to_string(n));
}
void vqAttributionMng::Log(std::string_view event, std::string_view parameter) {
    // A parameter without a value is sent as "1" here, whereas the analytics manager sends an
    // empty text for the same call.
    sendAttribution(event, parameter, "1");
}
void vqAttributionMng::Log(std::string_view event, std::string_view parameter, std::string_view value) {
    sendAttribution(event, parameter, std::string(value));
}
void vqAttributionMng::Log(std::string_view event, std::string_view parameter, int n) {
    sendAttribution(event, parameter, std::to_string(n));
}

void vqAnalyticsMng::awake() {
    becomeInstance(this);
}

void vqAnalyticsMng::start() {
    Sdk::analytics().checkDependencies(this, [this](std::string_view status) {
        // The answer arrives through a callback, and until it says "available" every Log overload
        // below does nothing. Any other status leaves logging off and writes an error.
        if (status == "available")
            bInit = true;
        else
            log::error("the analytics service cannot run: {}", status);
    });
}

void vqAnalyticsMng::destroyed() {
    if (inst == this)
        inst = nullptr;
}

void vqAnalyticsMng::Log(std::string_view event) {
    if (bInit)
        Sdk::analytics().logEvent(event, {});
}
void vqAnalyticsMng::Log(std::string_view event, int n) {
    // The event's name doubles as the parameter name, as in the attribution manager, but the
    // number stays a 64-bit integer instead of becoming text.
    if (bInit)
        Sdk::analytics().logEvent(event, {{std::string(event), std::int64_t{n}}});
}
void vqAnalyticsMng::Log(std::string_view event, std::string_view parameter) {
    if (bInit)
        Sdk::analytics().logEvent(event, {{std::string(parameter), std::string()}});
}
void vqAnalyticsMng::Log(std::string_view event, std::string_view parameter, std::string_view value) {
    if (bInit)
        Sdk::analytics().logEvent(event, {{std::string(parameter), std::string(value)}});
}
void vqAnalyticsMng::Log(std::string_view event, std::string_view parameter, int n) {
    if (bInit)
        Sdk::analytics().logEvent(event, {{std::string(parameter), std::int64_t{n}}});
}

void EventLog::Send(std::string_view event, std::string_view parameter) {
    // The two managers are tested separately, so a scene with only one of them still logs to that
    // one, and with neither the call has no effect.
    if (vqAttributionMng::inst)
        vqAttributionMng::inst->Log(event, parameter);
    if (vqAnalyticsMng::inst)
        vqAnalyticsMng::inst->Log(event, parameter);
}
void EventLog::Send(std::string_view event, std::string_view parameter, std::string_view value) {
    if (vqAttributionMng::inst)
        vqAttributionMng::inst->Log(event, parameter, value);
    if (vqAnalyticsMng::inst)
        vqAnalyticsMng::inst->Log(event, parameter, value);
}
void EventLog::Send(std::string_view event, std::string_view parameter, int n) {
    if (vqAttributionMng::inst)
        vqAttributionMng::inst->Log(event, parameter, n);
    if (vqAnalyticsMng::inst)
        vqAnalyticsMng::inst->Log(event, parameter, n);
}

void vqLocalNotiMng::awake() {
    becomeInstance(this);
}

void vqLocalNotiMng::destroyed() {
    if (inst == this)
        inst = nullptr;
}

void vqLocalNotiMng::RegisterNotificationChannel(std::string_view channel) {
    Sdk::reminders().registerChannel(
        {std::string(channel), std::string(kChannelName), std::string(kChannelDescription), kChannelImportanceHigh});
}

void vqLocalNotiMng::SendPush(std::string_view channel, std::string_view title, std::string_view body,
                              LocalDateTime fireTime) {
    // The channel is registered before each reminder, so callers can name a new channel without
    // preparing it first. Every channel gets the same display name, description and importance;
    // only its id differs.
    RegisterNotificationChannel(channel);
    Sdk::reminders().schedule({std::string(channel), std::string(title), std::string(body), std::string(kSmallIcon),
                               std::string(kLargeIcon), fireTime, std::string(kIntentData)});
}

void vqLocalNotiMng::CancelAllNotifications() {
    Sdk::reminders().cancelAll();
}

void vqLocalNotiMng::CheckNotificationIntentData() {
    // The value is present only when a reminder opened the app; it is written to the debug log and
    // not acted on.
    if (auto data = Sdk::reminders().openedFrom())
        log::debug("opened from a reminder: {}", *data);
}

} // namespace tw
