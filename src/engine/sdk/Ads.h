#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

enum class AdKind : std::uint8_t { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };
const char* adKindName(AdKind kind);

enum class AdEventType : std::uint8_t {
    /// An ad of the unit is ready to show (banners: a new one is in place).
    Loaded,
    LoadFailed,
    /// The ad is on screen.
    Displayed,
    DisplayFailed,
    Clicked,
    /// The rewarded ad was watched long enough to earn its reward.
    RewardReceived,
    /// The ad left the screen.
    Hidden,
    Revenue,
};
const char* adEventName(AdEventType type);

struct AdEvent {
    AdKind kind = AdKind::Banner;
    AdEventType type = AdEventType::Loaded;
    std::string unitId;
    /// Why a load or display failed.
    std::string error;
};

/// Where a banner sits.
enum class AdPosition : std::uint8_t { BottomCentre, Centred };

/// An ad-mediation service. Events reach the listeners on the main thread, in the order a real service sends them:
/// Loaded or LoadFailed after `load`; after `show`, Displayed (or DisplayFailed), then for a rewarded ad
/// RewardReceived when it was watched, and Hidden when it leaves the screen. A shown full-screen ad must be loaded
/// again before the next show.
class AdProvider {
public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~AdProvider() = default;

    /// Starts the service; `initialised` turns true, and `onInitialised` runs, some frames later.
    virtual void initialise(std::string_view sdkKey, std::string_view userId, bool verbose) = 0;
    virtual bool initialised() const = 0;
    /// Runs once initialisation is done (at once, in the next frame, when it already is). Dies with its owner.
    virtual void onInitialised(Handle<Component> owner, std::function<void()> call) = 0;
    virtual void setUserId(std::string_view userId) = 0;
    virtual void setConsent(bool hasUserConsent, bool ageRestricted) = 0;
    virtual void showMediationDebugger() = 0;

    /// Banners and medium rectangles: created hidden; they load by themselves.
    virtual void createBanner(AdKind kind, std::string_view unitId, AdPosition position) = 0;
    virtual void showBanner(AdKind kind, std::string_view unitId) = 0;
    virtual void hideBanner(AdKind kind, std::string_view unitId) = 0;
    virtual void destroyBanner(AdKind kind, std::string_view unitId) = 0;

    /// Interstitials, rewarded and app-open ads.
    virtual void load(AdKind kind, std::string_view unitId) = 0;
    virtual bool isReady(AdKind kind, std::string_view unitId) const = 0;
    virtual void show(AdKind kind, std::string_view unitId) = 0;

    /// Every event goes to every listener that is alive, oldest subscription first. Returns an id for `unsubscribe`.
    virtual int subscribe(Handle<Component> owner, Listener listener) = 0;
    virtual void unsubscribe(int id) = 0;

    /// Advances the service's own timers; `Sdk` calls it once a frame.
    virtual void update() {}
};

/// How long the desktop service's cards take, in seconds of real time.
struct DesktopAdTimings {
    float load = 0.5f;
    /// A rewarded card earns its reward after this long.
    float rewarded = 3.0f;
    /// Interstitial and app-open cards close by themselves after this long.
    float fullScreen = 3.0f;
};

/// The desktop's ad service: it serves every kind with plain cards of its own, in the order of events of a real
/// service. A full-screen ad is an object "AdCard" in the kept scene; `leaveCard` (its close button, the back key)
/// ends it early, which for a rewarded card means no reward. Banners shown are objects "AdBanner" and "AdRectangle".
/// Loads fail while the program is offline.
class DesktopAds final : public AdProvider {
public:
    explicit DesktopAds(DesktopAdTimings timings = {});
    ~DesktopAds() override;

    void initialise(std::string_view sdkKey, std::string_view userId, bool verbose) override;
    bool initialised() const override;
    void onInitialised(Handle<Component> owner, std::function<void()> call) override;
    void setUserId(std::string_view userId) override;
    void setConsent(bool hasUserConsent, bool ageRestricted) override;
    void showMediationDebugger() override;
    void createBanner(AdKind kind, std::string_view unitId, AdPosition position) override;
    void showBanner(AdKind kind, std::string_view unitId) override;
    void hideBanner(AdKind kind, std::string_view unitId) override;
    void destroyBanner(AdKind kind, std::string_view unitId) override;
    void load(AdKind kind, std::string_view unitId) override;
    bool isReady(AdKind kind, std::string_view unitId) const override;
    void show(AdKind kind, std::string_view unitId) override;
    int subscribe(Handle<Component> owner, Listener listener) override;
    void unsubscribe(int id) override;

    /// The full-screen card on screen, if any.
    bool cardShowing() const;
    AdKind cardKind() const;
    /// Until a rewarded card earns its reward, or a full-screen card closes by itself.
    float cardSecondsLeft() const;
    /// The player leaves the card on screen.
    void leaveCard();
    /// Whether the banner of that kind is on screen.
    bool bannerVisible(AdKind kind) const;
    /// Advances the timers and delivers the events that are due.
    void update() override;

private:
    void showBanners();
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace tw
