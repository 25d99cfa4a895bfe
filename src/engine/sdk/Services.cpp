/*
 * Writes analytics, attribution, social and reminder calls to the log, and passes web addresses
 * and shared text to SDL. Completion callbacks go through Sdk::defer together with their owner
 * instead of being called directly. The little state kept is a started flag that gates attribution
 * events, an initialised flag and a count of reminders. The two platform calls return false on
 * failure.
 */
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/Reminders.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/Social.h"

#include <SDL.h>
#include <fmt/format.h>

// The desktop's stand-ins for the phone's services: each call becomes a line of the log.

namespace tw {
namespace {

// Each pair brings its own leading space, so a caller can append the result straight to a name:
// "level" with count=3 logs as "level count=3", and no parameters add nothing. Every type the
// value can hold must be formattable by fmt.
std::string describe(const EventParameters& parameters) {
    std::string text;
    for (const EventParameter& parameter : parameters) {
        text += fmt::format(" {}=", parameter.name);
        std::visit([&](const auto& value) { text += fmt::format("{}", value); }, parameter.value);
    }
    return text;
}

std::string describe(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

} // namespace

// `done` must hold a function, as it is called without a check.
void DesktopAnalytics::checkDependencies(Handle<Component> owner, std::function<void(std::string_view)> done) {
    Sdk::defer(owner, [done = std::move(done)] { done("available"); });
}

void DesktopAnalytics::logEvent(std::string_view name, const EventParameters& parameters) {
    log::info("Analytics: {}{}", name, describe(parameters));
}

void DesktopAttribution::setDebug(bool debug) {
    log::debug("Attribution: debug {}", debug ? "on" : "off");
}

void DesktopAttribution::initialise(std::string_view, std::string_view appId) {
    // The developer key is a secret of the account: it stays out of the log.
    log::debug("Attribution: initialised for app \"{}\"", appId);
}

void DesktopAttribution::start() {
    m_started = true;
    log::debug("Attribution: started");
}

void DesktopAttribution::sendEvent(std::string_view name,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    // Events sent before start() are dropped, not queued for later.
    if (!m_started)
        return;
    std::string text;
    for (const auto& [key, value] : values)
        text += fmt::format(" {}={}", key, value);
    log::info("Attribution: {}{}", name, text);
}

void DesktopSocial::initialise(Handle<Component> owner, std::function<void(bool)> done, std::function<void(bool)>) {
    // The flag is set inside the deferred call, so initialised() stays false until that runs, and
    // this object must still exist then. The flag is set before `done`, which can therefore rely
    // on it.
    Sdk::defer(owner, [this, done = std::move(done)] {
        m_initialised = true;
        log::debug("Social: initialised");
        if (done)
            done(true);
    });
}

void DesktopSocial::activateApp() {
    log::debug("Social: application activated");
}

void DesktopSocial::setDataProcessingOptions(const std::vector<std::string>& options) {
    std::string text;
    for (const auto& option : options)
        text += (text.empty() ? "" : ", ") + option;
    log::debug("Social: data processing options [{}]", text);
}

void DesktopReminders::registerChannel(const ReminderChannel& channel) {
    log::debug("Reminders: channel {} \"{}\" ({}, importance {})", channel.id, channel.name, channel.description,
               channel.importance);
}

void DesktopReminders::schedule(const Reminder& reminder) {
    // Only a count is kept, for the message in cancelAll(). It does not fall when a reminder's
    // time passes.
    ++m_scheduled;
    log::info("Reminders: at {} on {}: \"{}\" - \"{}\"", describe(reminder.fireTime), reminder.channelId,
              reminder.title, reminder.text);
}

void DesktopReminders::cancelAll() {
    if (m_scheduled > 0)
        log::info("Reminders: {} cancelled", m_scheduled);
    m_scheduled = 0;
}

bool DesktopPlatform::openUrl(std::string_view url) {
    if (url.empty())
        return false;
    // Other schemes stop here, before the desktop could pick a program for them.
    if (!WebClient::isWebAddress(url)) {
        log::warning("Not opened: {} is not an http or https address", url);
        return false;
    }
    log::info("Opening {}", url);
    // The desktop's opener is started directly with the address as its one argument: no shell reads it.
    const std::string address(url);
    // SDL returns 0 once the request is handed over, so true does not mean that the page has
    // loaded.
    if (SDL_OpenURL(address.c_str()) != 0) {
        log::warning("Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

bool DesktopPlatform::shareText(std::string_view subject, std::string_view text) {
    // A string_view need not end in NUL, which SDL's C interface requires, hence the copy. Only
    // the text reaches the clipboard; the subject appears just in the warning.
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        log::warning("Cannot copy \"{}\" to the clipboard: {}", subject, SDL_GetError());
        return false;
    }
    log::info("Copied to the clipboard: {}", text);
    return true;
}

} // namespace tw
