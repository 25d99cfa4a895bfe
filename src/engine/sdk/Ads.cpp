/*
 * Simulates an ad service with timers and flags instead of a network. Requests such as load and
 * show change the state at once and put what they have to tell in a queue; update, run once a
 * frame, ends loads and cards by real time and then hands the queue to the listeners. Units are
 * keyed by kind and id, while a single card slot serves all full-screen kinds, so one such ad is
 * up at a time. Scene objects follow this state: show creates the card's object, and update
 * creates or destroys the banner objects to match the flags.
 */
#include "engine/sdk/Ads.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdCard.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace tw {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind without a name. The "?" is left for values outside the enum.
const char* adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::MediumRectangle: return "medium rectangle";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::AppOpen: return "app-open";
    }
    return "?";
}

const char* adEventName(AdEventType type) {
    switch (type) {
    case AdEventType::Loaded: return "Loaded";
    case AdEventType::LoadFailed: return "LoadFailed";
    case AdEventType::Displayed: return "Displayed";
    case AdEventType::DisplayFailed: return "DisplayFailed";
    case AdEventType::Clicked: return "Clicked";
    case AdEventType::RewardReceived: return "RewardReceived";
    case AdEventType::Hidden: return "Hidden";
    case AdEventType::Revenue: return "Revenue";
    }
    return "?";
}

namespace {

// Splits the kinds into two paths: these load through createBanner and stay up until hidden or
// destroyed, and load and show turn them away.
bool isBanner(AdKind kind) {
    return kind == AdKind::Banner || kind == AdKind::MediumRectangle;
}

} // namespace

struct DesktopAds::State {
    // What is known of one ad unit. For a full-screen kind, ready lasts from the end of a load
    // until show uses it up; a banner stays ready while it is shown and hidden again.
    struct Unit {
        bool ready = false;
        /// Real time at which the load in progress ends; none when no load runs.
        std::optional<double> loadEnds;
        // Set by createBanner alone. showBanner checks it, so showing an id that was not created
        // as a banner has no effect.
        bool banner = false;
        bool bannerVisible = false;
        AdPosition position = AdPosition::BottomCentre;
    };
    struct Listener {
        int id;
        Handle<Component> owner;
        AdProvider::Listener call;
    };
    struct Waiter {
        Handle<Component> owner;
        std::function<void()> call;
    };
    struct Card {
        AdKind kind;
        std::string unitId;
        double shownAt;
        Handle<Object> object;
    };

    DesktopAdTimings timings;
    bool initialising = false;
    bool initialised = false;
    std::vector<Waiter> waiters;
    // The kind is part of the key: the same id used for an interstitial and a rewarded ad gives
    // two units that load separately.
    std::map<std::pair<AdKind, std::string>, Unit> units;
    std::vector<Listener> listeners;
    // Ids count up and are not reused, so an old id cannot remove a later subscription.
    int nextListener = 1;
    /// Events wait for the next update: a real service never answers from inside the call.
    std::vector<AdEvent> queue;
    // Holding a value means that a card is up, whether or not a scene object shows it.
    std::optional<Card> card;
    /// The objects that show the banner and the medium rectangle.
    Handle<Object> bannerObjects[2];

    // Inserts a default unit when the key is new. Const queries go through findUnit instead, which
    // leaves the map as it is.
    Unit& unit(AdKind kind, std::string_view id) { return units[{kind, std::string(id)}]; }
    const Unit* findUnit(AdKind kind, std::string_view id) const {
        auto found = units.find({kind, std::string(id)});
        return found == units.end() ? nullptr : &found->second;
    }
    void post(AdKind kind, AdEventType type, std::string_view unitId, std::string error = {}) {
        queue.push_back({kind, type, std::string(unitId), std::move(error)});
    }
    // A load already running keeps its end time. With a load time of 0.5, a load at 10.0 ends at
    // 10.5, and a second call at 10.3 does not move that to 10.8.
    void startLoad(AdKind kind, std::string_view unitId) {
        Unit& u = unit(kind, unitId);
        if (!u.loadEnds)
            u.loadEnds = Time::realtime() + timings.load;
    }
    // Shared by leaveCard and the timer in update. With no card it does nothing, so a second close
    // posts no second Hidden.
    void closeCard() {
        if (!card)
            return;
        if (Object* object = card->object.get())
            object->destroy();
        // Must come before the reset, as the kind and unit id are read from the card.
        post(card->kind, AdEventType::Hidden, card->unitId);
        card.reset();
    }
};

DesktopAds::DesktopAds(DesktopAdTimings timings) : m_state(std::make_unique<State>()) {
    m_state->timings = timings;
}

DesktopAds::~DesktopAds() {
    // The provider can outlive the world, so the world is checked before the card's object is
    // looked up.
    if (m_state->card && World::exists())
        if (Object* object = m_state->card->object.get())
            object->destroy();
}

void DesktopAds::initialise(std::string_view, std::string_view, bool) {
    // The service key and the user id would go to the service; the desktop has none to tell.
    if (!m_state->initialised)
        m_state->initialising = true;
}

bool DesktopAds::initialised() const {
    return m_state->initialised;
}

// Only stores the call, even when initialisation is done: update looks at the waiters each frame
// and runs it there.
void DesktopAds::onInitialised(Handle<Component> owner, std::function<void()> call) {
    m_state->waiters.push_back({owner, std::move(call)});
}

void DesktopAds::setUserId(std::string_view) {}

void DesktopAds::setConsent(bool hasUserConsent, bool ageRestricted) {
    log::debug("Ads: consent {}, age restricted {}", hasUserConsent, ageRestricted);
}

void DesktopAds::showMediationDebugger() {
    log::info("Ads: the desktop's ads have no mediation debugger");
}

void DesktopAds::createBanner(AdKind kind, std::string_view unitId, AdPosition position) {
    if (!isBanner(kind))
        return;
    State::Unit& u = m_state->unit(kind, unitId);
    u.banner = true;
    u.position = position;
    m_state->startLoad(kind, unitId);
}

void DesktopAds::showBanner(AdKind kind, std::string_view unitId) {
    State::Unit& u = m_state->unit(kind, unitId);
    if (u.banner)
        u.bannerVisible = true;
}

void DesktopAds::hideBanner(AdKind kind, std::string_view unitId) {
    m_state->unit(kind, unitId).bannerVisible = false;
}

// Erasing the unit drops a running load too, so no Loaded or LoadFailed follows for it. The scene
// object goes in the next update, once showBanners finds no visible unit of the kind.
void DesktopAds::destroyBanner(AdKind kind, std::string_view unitId) {
    m_state->units.erase({kind, std::string(unitId)});
}

void DesktopAds::load(AdKind kind, std::string_view unitId) {
    if (isBanner(kind) || unitId.empty())
        return;
    if (!m_state->unit(kind, unitId).ready)
        m_state->startLoad(kind, unitId);
}

bool DesktopAds::isReady(AdKind kind, std::string_view unitId) const {
    const State::Unit* u = m_state->findUnit(kind, unitId);
    return u && u->ready;
}

void DesktopAds::show(AdKind kind, std::string_view unitId) {
    State& s = *m_state;
    State::Unit& u = s.unit(kind, unitId);
    // Refusal comes before ready is cleared, so an ad refused because another card is up stays
    // loaded for a later try.
    if (isBanner(kind) || !u.ready || s.card) {
        s.post(kind, AdEventType::DisplayFailed, unitId, s.card ? "another ad is on screen" : "no ad is loaded");
        return;
    }
    // A shown ad is used up: the next show needs another load.
    u.ready = false;
    s.card = State::Card{kind, std::string(unitId), Time::realtime(), {}};
    // Without a world the card exists as state only: its timer runs and its events are posted just
    // the same.
    if (World::exists()) {
        Object& object = Object::create("AdCard");
        object.keepAcrossScenes();
        object.add<AdCard>(kind, kind == AdKind::Rewarded ? s.timings.rewarded : s.timings.fullScreen);
        s.card->object = object.handle();
    }
    s.post(kind, AdEventType::Displayed, unitId);
}

int DesktopAds::subscribe(Handle<Component> owner, Listener listener) {
    const int id = m_state->nextListener++;
    m_state->listeners.push_back({id, owner, std::move(listener)});
    return id;
}

void DesktopAds::unsubscribe(int id) {
    auto& listeners = m_state->listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l.id == id; }),
                    listeners.end());
}

bool DesktopAds::cardShowing() const {
    return m_state->card.has_value();
}

// Gives Banner when no card is up. A real card is never of that kind, since show refuses banners.
AdKind DesktopAds::cardKind() const {
    return m_state->card ? m_state->card->kind : AdKind::Banner;
}

// Counts down from the moment of showing and stops at 0. A rewarded card of 3 seconds shown at
// 10.0 has 1 left at 12.0 and 0 from 13.0 on. Without a card it is also 0, so callers must check
// for a card first.
float DesktopAds::cardSecondsLeft() const {
    const State& s = *m_state;
    if (!s.card)
        return 0;
    const float length = s.card->kind == AdKind::Rewarded ? s.timings.rewarded : s.timings.fullScreen;
    return std::max(0.0f, length - static_cast<float>(Time::realtime() - s.card->shownAt));
}

void DesktopAds::leaveCard() {
    // Left early, a rewarded card earns nothing: it only leaves the screen.
    m_state->closeCard();
}

void DesktopAds::showBanners() {
    if (!World::exists())
        return;
    const AdKind kinds[] = {AdKind::Banner, AdKind::MediumRectangle};
    for (int i = 0; i < 2; ++i) {
        // One object stands for all units of a kind. A handle whose object is gone reads empty, so
        // a banner still wanted is created again.
        Handle<Object>& shown = m_state->bannerObjects[i];
        const bool wanted = bannerVisible(kinds[i]);
        if (wanted && !shown) {
            Object& object = Object::create(kinds[i] == AdKind::Banner ? "AdBanner" : "AdRectangle");
            object.keepAcrossScenes();
            object.add<AdBanner>(kinds[i]);
            shown = object.handle();
        } else if (!wanted && shown) {
            shown->destroy();
            shown.reset();
        }
    }
}

bool DesktopAds::bannerVisible(AdKind kind) const {
    for (const auto& [key, unit] : m_state->units)
        if (key.first == kind && unit.banner && unit.bannerVisible && unit.ready)
            return true;
    return false;
}

void DesktopAds::update() {
    State& s = *m_state;
    const double now = Time::realtime();
    if (s.initialising) {
        s.initialising = false;
        s.initialised = true;
        log::debug("Ads: the desktop's ads are ready");
    }
    if (s.initialised && !s.waiters.empty()) {
        std::vector<State::Waiter> waiters;
        // The list is emptied before the calls run, because a call may register another waiter;
        // that one runs in the next update.
        waiters.swap(s.waiters);
        for (auto& waiter : waiters)
            if (waiter.owner)
                guarded("ads initialised", waiter.call);
    }
    // Posting only appends to the queue, so no listener can change the map during this loop.
    // Results posted here are delivered further down in the same update.
    for (auto& [key, unit] : s.units)
        if (unit.loadEnds && now >= *unit.loadEnds) {
            unit.loadEnds.reset();
            if (WebClient::offline())
                s.post(key.first, AdEventType::LoadFailed, key.second, "offline");
            else {
                unit.ready = true;
                s.post(key.first, AdEventType::Loaded, key.second);
            }
        }
    if (s.card && cardSecondsLeft() <= 0) {
        // RewardReceived is queued before closeCard queues Hidden, which gives listeners the
        // promised order.
        if (s.card->kind == AdKind::Rewarded)
            s.post(s.card->kind, AdEventType::RewardReceived, s.card->unitId);
        s.closeCard();
    }
    showBanners();
    // Listeners may show, load or unsubscribe while they hear: events they cause wait for the next update.
    std::vector<AdEvent> events;
    events.swap(s.queue);
    for (const AdEvent& event : events) {
        // Copied for each event, so a listener may subscribe or unsubscribe during its own call.
        // One added during an event misses that event but hears the next in the batch.
        const auto listeners = s.listeners;
        for (const auto& listener : listeners) {
            // The copy may still hold a listener that an earlier one has just unsubscribed;
            // looking its id up in the live list keeps it from being called.
            const bool subscribed =
                std::any_of(s.listeners.begin(), s.listeners.end(), [&](const auto& l) { return l.id == listener.id; });
            if (subscribed && listener.owner)
                guarded("ad event", [&] { listener.call(event); });
        }
    }
}

} // namespace tw
