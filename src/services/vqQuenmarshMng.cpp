#include "services/vqQuenmarshMng.h"

#include "engine/core/Cipher.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/net/WebClient.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/FrameworkSettings.h"
#include "framework/vqBase64.h"
#include "framework/vqStorage.h"
#include "framework/zStrValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sys/utsname.h>

namespace tw {
namespace {

constexpr std::string_view kConsentPreference = "EEAUser";
constexpr int kNotModified = 304;
/// A configuration has at least this many members.
constexpr std::size_t kMinConfigMembers = 3;
constexpr int kDefaultReportLength = 256;
/// Breadcrumb characters kept at the least. A report carries only the last "ExceptionMaxLen" of them, so older ones
/// go once twice this many have gathered: a long session would otherwise keep every screen it ever opened.
constexpr std::size_t kKeptBreadcrumbs = 16384;
constexpr std::size_t kReportRuleLength = 45;

std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

/// The last `n` bytes of the text, moved forward to the start of a character.
std::string_view tail(std::string_view text, std::size_t n) {
    if (text.size() <= n)
        return text;
    std::size_t from = text.size() - n;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
        ++from;
    return text.substr(from);
}

void send(Component& owner, WebRequest request, std::function<void(std::optional<std::string>)> callback) {
    World::current().system<WebClient>().send(std::move(request), owner,
                                              [callback = std::move(callback)](const WebResponse& response) {
                                                  if (!callback)
                                                      return;
                                                  // A 304 has no body to hand on: it counts as no answer.
                                                  if (!response.ok() || response.status == kNotModified)
                                                      callback(std::nullopt);
                                                  else
                                                      callback(trimmed(response.body));
                                              });
}

} // namespace

vqQuenmarshMng::vqQuenmarshMng() {
    const Json& settings = Settings::document();
    ServerUrl = settingText(settings, "service.url");
    AppID = settingText(settings, "service.appId");
    CfgID = settingText(settings, "service.cfgId");
    EEAUserCheck = Settings::at("service.eeaCheck").asBool(false);
    EEAUserUrl = settingText(settings, "service.eeaUrl");
    AppVersion = settingText(settings, "app.version");
}

void vqQuenmarshMng::awake() {
    if (inst && inst != this) {
        object().destroy();
        return;
    }
    inst = this;
    object().keepAcrossScenes();
    m_enumEEAUser = static_cast<EEAUserState>(Preferences::getInt(kConsentPreference, 0));
    if (auto cached = vqStorage::LoadJSON(kConfigFile))
        m_jsonQuenmarsh = std::move(*cached);
    else
        m_jsonQuenmarsh = vqStorage::ResLoadJSON(kConfigFile);
    if (!ServerUrl.empty()) {
        WebRequest request =
            WebRequest::get(ServerUrl + "?q=" + ConfigRequest(GetInt("cfgver", 0)), RequestTimeoutSeconds);
        request.maxBodyBytes = kMaxReplyBytes;
        send(*this, std::move(request), [this](const std::optional<std::string>& reply) { ApplyReply(reply); });
    }
    LogBox.clear();
}

void vqQuenmarshMng::destroyed() {
    if (m_nHook >= 0)
        log::removeExceptionHook(m_nHook);
    m_nHook = -1;
    if (inst == this)
        inst = nullptr;
}

std::string vqQuenmarshMng::ConfigRequest(int version) const {
    return vqBase64::EncodeCrypt("cfg=" + AppID + "_" + CfgID + "&cfgver=" + std::to_string(version) + "&ver=1.0");
}

bool vqQuenmarshMng::ApplyReply(const std::optional<std::string>& reply) {
    if (!reply)
        return false;
    const auto node = Json::parse(vqBase64::DecodeCrypt(*reply));
    if (!node || !node->isObject() || node->size() < kMinConfigMembers)
        return false;
    const Json& result = (*node)["result"];
    if (result.isNumber() && result.asFloat() == kNotModified)
        return false;
    m_jsonQuenmarsh = *node;
    Storage::SaveFile(kConfigFile, *reply);
    return true;
}

const Json& vqQuenmarshMng::GetNode(std::string_view key) const {
    static const Json null;
    if (!m_jsonQuenmarsh.isObject())
        return null;
    const Json* found = m_jsonQuenmarsh.find(key);
    return found ? *found : null;
}

int vqQuenmarshMng::GetInt(std::string_view key, int defaultValue) const {
    const Json& value = GetNode(key);
    if (value.isNull())
        return defaultValue;
    double number = 0;
    if (value.isNumber())
        number = value.asFloat();
    else if (value.isString())
        number = parseInvariant(value.stringRef()).value_or(0);
    if (!std::isfinite(number))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(number), -2147483648.0, 2147483647.0));
}

float vqQuenmarshMng::GetFloat(std::string_view key, float defaultValue) const {
    const Json& value = GetNode(key);
    if (value.isNull())
        return defaultValue;
    if (value.isNumber())
        return static_cast<float>(value.asFloat());
    if (value.isString())
        return static_cast<float>(parseInvariant(value.stringRef()).value_or(0));
    return 0;
}

bool vqQuenmarshMng::GetBool(std::string_view key, bool defaultValue) const {
    const Json& value = GetNode(key);
    if (value.isNull())
        return defaultValue;
    if (value.isBool())
        return value.asBool();
    if (value.isString()) {
        const std::string text = lower(value.stringRef());
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        return !text.empty();
    }
    return true;
}

std::string vqQuenmarshMng::GetString(std::string_view key, std::string_view defaultValue) const {
    const Json& value = GetNode(key);
    if (value.isNull())
        return std::string(defaultValue);
    if (value.isString())
        return value.stringRef();
    if (value.isBool())
        return value.asBool() ? "true" : "false";
    return value.dump();
}

std::string vqQuenmarshMng::UserAgent() {
    static const std::string agent = [] {
        utsname system{};
        uname(&system);
        const Vec2 screen = Camera::screenSize();
        // The form a phone gives: "OS version (device/model)-WxH".
        const std::string text = std::string(system.sysname) + " " + system.release + " (" + system.sysname + "/" +
                                 system.machine + ")-" + std::to_string(static_cast<int>(screen.x)) + "x" +
                                 std::to_string(static_cast<int>(screen.y));
        return urlEscape(text);
    }();
    return agent;
}

void vqQuenmarshMng::SendLog(std::string_view code, std::string_view text) {
    if (ServerUrl.empty())
        return;
    WebRequest request = WebRequest::get(ServerUrl + "log.php?gid=" + AppID + "&code=" + urlEscape(code) +
                                             "&log=" + urlEscape(text) + "&osver=" + AppVersion,
                                         RequestTimeoutSeconds);
    request.headers.emplace_back("User-Agent", UserAgent());
    send(*this, std::move(request), [](const std::optional<std::string>&) {});
}

void vqQuenmarshMng::SendReview(int stars, std::string_view text) {
    if (ServerUrl.empty())
        return;
    // The platform letter of phones and the editor; the desktop has none.
    const std::string platform;
    const std::string fields = "gid=" + AppID + "&code=review&star=" + std::to_string(stars) +
                               "&review=" + percentEncode(text) + "&ver=" + AppVersion + "&os=" + platform +
                               "&geo=" + Application::locale().region;
    send(*this, WebRequest::get(ServerUrl + "review.php?q=" + cipher::base64Encode(fields), RequestTimeoutSeconds),
         nullptr);
}

void vqQuenmarshMng::installHooks() {
    if (m_bCreateExceptionLog)
        return;
    m_bCreateExceptionLog = true;
    m_nHook = log::addExceptionHook([this](std::string_view where, std::string_view what) { Report(what, where); });
    m_mainThread = std::this_thread::get_id();
    // Once a process: the handler reaches whichever client is the instance then.
    static std::terminate_handler previous = nullptr;
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    previous = std::set_terminate([] {
        if (vqQuenmarshMng::inst)
            vqQuenmarshMng::inst->ReportUnhandled(std::current_exception());
        if (previous)
            previous();
        std::abort();
    });
}

void vqQuenmarshMng::ReportUnhandled(const std::exception_ptr& error) {
    // Seconds the end of the process waits for the report to leave.
    constexpr double kLastReportSeconds = 2;
    if (!error || std::this_thread::get_id() != m_mainThread)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        Report(thrown.what(), "unhandled exception");
    } catch (...) {
        return;
    }
    if (World::exists())
        if (auto* web = World::current().findSystem<WebClient>())
            web->finishPending(kLastReportSeconds);
}

void vqQuenmarshMng::ExceptionLog(std::string_view text) {
    installHooks();
    m_sbExceptionLog.append(text).append("\n");
    if (m_sbExceptionLog.size() > 2 * kKeptBreadcrumbs) {
        const auto reported = static_cast<std::size_t>(std::max(GetInt("ExceptionMaxLen", kDefaultReportLength), 0));
        const std::size_t kept = std::max(kKeptBreadcrumbs, reported);
        m_sbExceptionLog.erase(0, m_sbExceptionLog.size() - tail(m_sbExceptionLog, kept).size());
    }
}

void vqQuenmarshMng::Report(std::string_view message, std::string_view stackTrace) {
    if (!m_bExceptionLog || GetInt(AndroidExceptionUse, 0) <= 0 ||
        GetString(AndroidVerList, "").find(AppVersion) == std::string::npos)
        return;
    const int length = GetInt("ExceptionMaxLen", kDefaultReportLength);
    const std::string crumbs(tail(m_sbExceptionLog, static_cast<std::size_t>(std::max(length, 0))));
    std::string text(message);
    text.append("\n").append(stackTrace).append("\n").append(kReportRuleLength, '=').append("\n").append(crumbs);
    SendLog("Exception", text);
    m_sbExceptionLog.clear();
    m_bExceptionLog = false;
}

void vqQuenmarshMng::CheckEEAUser(std::function<void(EEAUserState)> callback) {
    if (!EEAUserCheck) {
        callback(EEAUserState::No);
        return;
    }
    if (m_enumEEAUser == EEAUserState::Accept || m_enumEEAUser == EEAUserState::No) {
        callback(EEAUserState::No);
        return;
    }
    if (m_enumEEAUser == EEAUserState::Yes) {
        callback(EEAUserState::Yes);
        return;
    }
    m_actEEAUser = std::move(callback);
    send(*this, WebRequest::get(EEAUserUrl, ConsentTimeoutSeconds), [this](std::optional<std::string> reply) {
        auto callback = std::exchange(m_actEEAUser, nullptr);
        if (!reply) {
            m_enumEEAUser = EEAUserState::None;
            if (callback)
                callback(EEAUserState::None);
            return;
        }
        if (reply->find("true") != std::string::npos)
            m_enumEEAUser = EEAUserState::Yes;
        else if (reply->find("false") != std::string::npos)
            m_enumEEAUser = EEAUserState::No;
        if (callback)
            callback(m_enumEEAUser);
        Preferences::setInt(kConsentPreference, static_cast<int>(m_enumEEAUser));
    });
}

void vqQuenmarshMng::ResetGDPR() {
    Preferences::setInt(kConsentPreference, static_cast<int>(EEAUserState::Yes));
}

void vqQuenmarshMng::AcceptEEAUser() {
    m_enumEEAUser = EEAUserState::Accept;
    Preferences::setInt(kConsentPreference, static_cast<int>(EEAUserState::Accept));
}

void vqQuenmarshMng::GetHTTP(std::string url, std::function<void(std::optional<std::string>)> callback,
                             double timeoutSeconds, bool userAgent) {
    WebRequest request = WebRequest::get(std::move(url), timeoutSeconds);
    if (userAgent)
        request.headers.emplace_back("User-Agent", UserAgent());
    send(*this, std::move(request), std::move(callback));
}

void vqQuenmarshMng::PostTTP(std::string url, const std::map<std::string, std::string>& fields,
                             std::function<void(std::optional<std::string>)> callback) {
    WebRequest request = WebRequest::postForm(std::move(url), WebFields(fields.begin(), fields.end()));
    request.headers.emplace_back("User-Agent", "Test!!!");
    send(*this, std::move(request), std::move(callback));
}

void vqQuenmarshMng::Log(std::string_view text, bool lineFeed) {
    LogBox.append(text);
    if (lineFeed)
        LogBox.append("\n");
}

void vqQuenmarshMng::DownloadConfig() {
    LogBox.clear();
    Log("Downloading the configuration", true);
    send(*this, WebRequest::get(ServerUrl + "?q=" + ConfigRequest(0), RequestTimeoutSeconds),
         [this](std::optional<std::string> reply) {
             if (!reply) {
                 Log("The service could not be reached.", true);
                 return;
             }
             const auto node = Json::parse(vqBase64::DecodeCrypt(*reply));
             if (!node || node->empty()) {
                 Log("No data.", true);
                 return;
             }
             vqStorage::ResSaveFile("Quenmarsh.txt", *reply);
             Log(std::to_string(node->size()) + " members saved.", true);
         });
}

} // namespace tw
