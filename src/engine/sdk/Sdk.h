#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

#include <functional>

#include <memory>

namespace tw {

class AdProvider;
class AnalyticsProvider;
class AttributionProvider;
class SocialProvider;
class ReminderProvider;
class PlatformProvider;
class AndroidBridge;

/// The outside services that the game reaches. Each is the desktop provider until another is installed (tests
/// install their own).
class Sdk {
public:
    static AdProvider& ads();
    static AnalyticsProvider& analytics();
    static AttributionProvider& attribution();
    static SocialProvider& social();
    static ReminderProvider& reminders();
    static PlatformProvider& platform();
    static AndroidBridge& android();

    static void install(std::unique_ptr<AdProvider> provider);
    static void install(std::unique_ptr<AnalyticsProvider> provider);
    static void install(std::unique_ptr<AttributionProvider> provider);
    static void install(std::unique_ptr<SocialProvider> provider);
    static void install(std::unique_ptr<ReminderProvider> provider);
    static void install(std::unique_ptr<PlatformProvider> provider);
    static void install(std::unique_ptr<AndroidBridge> provider);
    /// Back to the desktop providers, for tests.
    static void reset();

    /// Runs `call` in the next frame's system update, unless its owner is gone by then: how providers deliver
    /// their callbacks on the main thread, never from inside the call that asked for them.
    static void defer(Handle<Component> owner, std::function<void()> call);
    /// Runs what is due now: the deferred calls and the providers' timers. `SdkSystem` calls it.
    static void update();
};

/// Runs the providers' timers and deferred callbacks once a frame. Made on first use of a provider in a world.
class SdkSystem final : public WorldSystem {
public:
    void update() override;
};

} // namespace tw
