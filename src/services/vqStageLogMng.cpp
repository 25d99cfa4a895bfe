/*
 * Counts short play codes in memory by category and stage number, or by category and day, and
 * posts both lists as one base64 form. Codes come in through Stage and Daily. A pause, a loss of
 * focus, destruction or SetQuit calls SendServer, which empties the lists and lets a waiting quit
 * action run once the request has ended. Set decides from the service address and a minimum
 * version whether the log stays on, so it belongs before the first codes. While the log is off,
 * new codes are dropped and nothing is posted.
 */
#include "services/vqStageLogMng.h"

#include "engine/core/Cipher.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "framework/FrameworkSettings.h"
#include "framework/G.h"

#include <algorithm>
#include <cctype>

namespace tw {
namespace {

constexpr std::string_view kVersionPreference = "StageLogVer";
constexpr std::string_view kPostPath = "stagelog?t=1";

std::string trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

// Splits at the dots and strips leading zeros, so a piece that is zero becomes empty: "01.20.0"
// gives "1" and "20".
std::vector<std::string> versionPieces(std::string_view version) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        std::string piece(version.substr(start, dot == std::string_view::npos ? dot : dot - start));
        piece.erase(0, piece.find_first_not_of('0') == std::string::npos ? piece.size() : piece.find_first_not_of('0'));
        pieces.push_back(std::move(piece));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // Trailing zero pieces go, which makes "1.0" equal to "1".
    while (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

} // namespace

void vqStage::Add(std::string_view code, int count) {
    for (auto& [name, total] : m_codes)
        if (name == code) {
            total += count;
            return;
        }
    m_codes.emplace_back(std::string(code), count);
}

std::string vqStage::ToText() const {
    std::string text;
    for (const auto& [code, count] : m_codes) {
        text += code;
        if (count > 1)
            text += ":" + std::to_string(count);
        text += ";";
    }
    return text;
}

// The reference points into a vector, so it holds only until the next call that adds a key;
// callers use it at once.
vqStage& vqStageList::At(std::string_view key) {
    for (auto& [name, stage] : m_keys)
        if (name == key)
            return stage;
    return m_keys.emplace_back(std::string(key), vqStage{}).second;
}

std::string vqStageList::ToText() const {
    std::string text;
    for (const auto& [key, stage] : m_keys)
        text += key + "=" + stage.ToText() + "\n";
    return text;
}

int vqStageLogMng::CompareVersion(std::string_view a, std::string_view b) {
    const auto pa = versionPieces(a), pb = versionPieces(b);
    for (std::size_t i = 0; i < std::min(pa.size(), pb.size()); ++i) {
        // With no leading zeros the longer run of digits is the larger number, so "9" is below
        // "10" and no conversion can overflow. "210811" is older than "20211103.1" because 6
        // digits stand against 8.
        if (pa[i].size() != pb[i].size())
            return pa[i].size() < pb[i].size() ? -1 : 1;
        if (const int c = pa[i].compare(pb[i]); c != 0)
            return c < 0 ? -1 : 1;
    }
    // The shared pieces are equal, so the version with more pieces is newer: "1.2" comes before
    // "1.2.1".
    if (pa.size() == pb.size())
        return 0;
    return pa.size() < pb.size() ? -1 : 1;
}

vqStageLogMng::vqStageLogMng() {
    // An empty id or version setting keeps the default from the class; the address is taken as it
    // stands, even when empty.
    const Json& settings = Settings::document();
    if (std::string id = settingText(settings, "stageLog.appId"); !id.empty())
        AppID = std::move(id);
    if (std::string version = settingText(settings, "app.version"); !version.empty())
        Ver = std::move(version);
    ServerUrl = settingText(settings, "stageLog.url");
}

void vqStageLogMng::awake() {
    if (inst && inst != this) {
        object().destroy();
        return;
    }
    inst = this;
    object().keepAcrossScenes();
    // Written only when absent, so posts keep the version of the first run after the application
    // is updated.
    if (!Preferences::hasKey(kVersionPreference))
        Preferences::setString(kVersionPreference, Ver);
    m_sVer = Preferences::getString(kVersionPreference);
    m_actQuit = nullptr;
    ServerUrl = normalised(ServerUrl);
    m_stageLog.Clear();
    m_dailyLog.Clear();
    SetCategory("default");
    if (AppID == kPlaceholderAppId)
        log::error("The stage log still has its placeholder id; set stageLog.appId to the id the service issued.");
}

void vqStageLogMng::destroyed() {
    SendServer();
    if (inst == this)
        inst = nullptr;
}

// Pause and focus loss often come together; the second call finds the lists empty and posts
// nothing.
void vqStageLogMng::applicationPause(bool paused) {
    if (paused)
        SendServer();
}

void vqStageLogMng::applicationFocus(bool focused) {
    if (!focused)
        SendServer();
}

std::string vqStageLogMng::normalised(std::string_view address) const {
    // In test mode the given address is ignored and the current one is kept.
    std::string result = trimmed(IsTestMode ? std::string_view(ServerUrl) : address);
    if (result.empty() || result.back() != '/')
        result += '/';
    return result;
}

void vqStageLogMng::Set(std::string_view address, std::string_view minimumVersion) {
    // A log that is off stays off here; only SetEnable or the field itself turns it on again.
    if (!IsEnable || IsTestMode)
        return;
    // A build older than the minimum switches the log off: "210811" fails against a minimum of
    // "20211103.1".
    if (address.size() < kMinAddressLength || CompareVersion(Ver, minimumVersion) < 0) {
        IsEnable = false;
        return;
    }
    ServerUrl = normalised(address);
    IsEnable = true;
}

void vqStageLogMng::SetCategory(std::string_view category) {
    m_sCategory = category;
    m_sKey = std::string(category) + "~";
}

void vqStageLogMng::Stage(int stage, std::string_view code, int count) {
    if (!IsEnable)
        return;
    std::string key;
    // A code can carry its own category: "bonus:w1" at stage 3 counts "w1" under "bonus~3",
    // whatever SetCategory chose.
    const std::size_t colon = code.find(':');
    if (colon == std::string_view::npos) {
        key = m_sKey + std::to_string(stage);
    } else {
        key = std::string(code.substr(0, colon)) + "~" + std::to_string(stage);
        code = code.substr(colon + 1);
    }
    // Tested after the cut, since "bonus:" leaves no code.
    if (code.empty())
        return;
    m_stageLog.At(key).Add(code, count);
}

void vqStageLogMng::Stage(std::string_view category, int stage, std::string_view code, int count) {
    if (!IsEnable || code.empty())
        return;
    m_stageLog.At(std::string(category) + "~" + std::to_string(stage)).Add(code, count);
}

void vqStageLogMng::Daily(std::string_view code, int count) {
    if (!IsEnable || code.empty())
        return;
    m_dailyLog.At(m_sKey + G::GetDate()).Add(code, count);
}

void vqStageLogMng::runQuit() {
    // Emptied before the call, so the action runs once even if it leads back to SendServer.
    if (auto action = std::exchange(m_actQuit, nullptr))
        action();
}

void vqStageLogMng::SendServer() {
    if (!isActiveAndEnabled())
        return;
    // With nothing to post there is no reply to wait for, so the quit action runs now.
    if (!IsLog()) {
        runQuit();
        return;
    }
    // The texts must be built before the lists are cleared below.
    const WebFields fields = {
        {"appid", AppID},
        {"ver", m_sVer},
        {"stagelog", cipher::base64Encode(m_stageLog.ToText())},
        {"dailylog", cipher::base64Encode(m_dailyLog.ToText())},
        {"sdate", G::GetDate()},
    };
    // Cleared without waiting for the reply: codes counted meanwhile go into the next post, and
    // the counts of a failed post are not sent again.
    m_stageLog.Clear();
    m_dailyLog.Clear();
    // The reply is not read: its end, whatever it is, lets the quit action go on.
    PostHTTP(ServerUrl + std::string(kPostPath), fields, [this](const std::optional<std::string>&) { runQuit(); });
}

void vqStageLogMng::PostHTTP(std::string url, const WebFields& fields,
                             std::function<void(std::optional<std::string>)> callback) {
    // A successful reply with an empty body reaches the callback as an empty text, not as nothing.
    World::current().system<WebClient>().send(WebRequest::postForm(std::move(url), fields, ServerTimeOut), *this,
                                              [callback = std::move(callback)](const WebResponse& response) {
                                                  if (callback)
                                                      callback(response.ok() ? std::optional(trimmed(response.body))
                                                                             : std::nullopt);
                                              });
}

void vqStageLogMng::SetQuit(std::function<void()> action) {
    // Stored before sending, because SendServer may run it at once. It replaces an action still
    // waiting.
    m_actQuit = std::move(action);
    SendServer();
}

} // namespace tw
