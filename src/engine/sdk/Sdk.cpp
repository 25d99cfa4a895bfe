/*
 * Keeps one provider per service in a single static store and creates the desktop one when a
 * service is first asked for. Each access also makes sure that the current world has an SdkSystem,
 * whose update runs the deferred calls and then the ad provider's timers. Install replaces a slot
 * and destroys its old provider, so references obtained earlier must not be kept across it.
 */
#include "engine/sdk/Sdk.h"

#include "engine/core/Log.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AndroidBridge.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Reminders.h"
#include "engine/sdk/Social.h"

#include <vector>

namespace tw {
namespace {

struct Deferred {
    Handle<Component> owner;
    // Tells a call without an owner from one whose owner has died, as both handles read empty by
    // the time the call is due.
    bool owned = false;
    std::function<void()> call;
};

struct Providers {
    std::unique_ptr<AdProvider> ads;
    std::unique_ptr<AnalyticsProvider> analytics;
    std::unique_ptr<AttributionProvider> attribution;
    std::unique_ptr<SocialProvider> social;
    std::unique_ptr<ReminderProvider> reminders;
    std::unique_ptr<PlatformProvider> platform;
    std::unique_ptr<AndroidBridge> android;
    std::vector<Deferred> deferred;
};

// Built on first use, so it is ready however early the first caller comes.
Providers& providers() {
    static Providers instance;
    return instance;
}

/// Makes sure that the world runs the providers' timers.
void attach() {
    if (World::exists())
        World::current().system<SdkSystem>();
}

template <typename Interface, typename Desktop>
Interface& provider(std::unique_ptr<Interface>& slot) {
    // Done on every access, not just at creation: providers outlive a world, and a new world needs
    // its own system. Before any world exists this does nothing, and a later access makes up for
    // it.
    attach();
    if (!slot)
        slot = std::make_unique<Desktop>();
    return *slot;
}

} // namespace

AdProvider& Sdk::ads() {
    return provider<AdProvider, DesktopAds>(providers().ads);
}
AnalyticsProvider& Sdk::analytics() {
    return provider<AnalyticsProvider, DesktopAnalytics>(providers().analytics);
}
AttributionProvider& Sdk::attribution() {
    return provider<AttributionProvider, DesktopAttribution>(providers().attribution);
}
SocialProvider& Sdk::social() {
    return provider<SocialProvider, DesktopSocial>(providers().social);
}
ReminderProvider& Sdk::reminders() {
    return provider<ReminderProvider, DesktopReminders>(providers().reminders);
}
PlatformProvider& Sdk::platform() {
    return provider<PlatformProvider, DesktopPlatform>(providers().platform);
}
AndroidBridge& Sdk::android() {
    return provider<AndroidBridge, DesktopAndroidBridge>(providers().android);
}

// Installing null empties the slot, so the next access creates the desktop provider again.
void Sdk::install(std::unique_ptr<AdProvider> provider) {
    providers().ads = std::move(provider);
}
void Sdk::install(std::unique_ptr<AnalyticsProvider> provider) {
    providers().analytics = std::move(provider);
}
void Sdk::install(std::unique_ptr<AttributionProvider> provider) {
    providers().attribution = std::move(provider);
}
void Sdk::install(std::unique_ptr<SocialProvider> provider) {
    providers().social = std::move(provider);
}
void Sdk::install(std::unique_ptr<ReminderProvider> provider) {
    providers().reminders = std::move(provider);
}
void Sdk::install(std::unique_ptr<PlatformProvider> provider) {
    providers().platform = std::move(provider);
}
void Sdk::install(std::unique_ptr<AndroidBridge> provider) {
    providers().android = std::move(provider);
}

// Deferred calls that have not run yet are dropped along with the providers.
void Sdk::reset() {
    providers() = Providers();
}

void Sdk::defer(Handle<Component> owner, std::function<void()> call) {
    attach();
    // A handle that was never set means no owner; one that was set and reads empty means a gone one.
    const bool owned = !(owner == Handle<Component>());
    providers().deferred.push_back({owner, owned, std::move(call)});
}

void Sdk::update() {
    Providers& p = providers();
    // Calls deferred while these run wait for the next frame.
    std::vector<Deferred> due;
    due.swap(p.deferred);
    // An ownerless call always runs; an owned one runs only while its owner lives.
    for (Deferred& deferred : due)
        if (!deferred.owned || deferred.owner)
            guarded("deferred service callback", deferred.call);
    // Tests the slot directly, since going through ads() would create a provider nobody asked for.
    // Running after the deferred calls lets it see requests they have just made.
    if (p.ads)
        p.ads->update();
}

void SdkSystem::update() {
    Sdk::update();
}

} // namespace tw
