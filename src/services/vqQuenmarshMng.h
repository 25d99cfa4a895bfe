#pragma once

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace tw {

/// The player's place with regard to the EEA consent rules, stored as its number.
enum class EEAUserState { None = 0, No = 1, Yes = 2, Accept = 3 };

/// The client of the configuration service: the remote configuration (cached in the file "Quenmarsh", with the
/// resource "Quenmarsh" as fallback), log lines, reviews, one exception report per run, and the EEA consent state.
class vqQuenmarshMng : public Component {
public:
    static inline vqQuenmarshMng* inst = nullptr;
    static constexpr std::string_view kConfigFile = "Quenmarsh";
    /// Replies longer than this are not configurations.
    static constexpr std::size_t kMaxReplyBytes = std::size_t{1} << 20;

    /// The settings of the build: "service.url", "service.appId", "service.cfgId", "service.eeaCheck",
    /// "service.eeaUrl" and "app.version".
    vqQuenmarshMng();

    /// Ends with "/"; empty switches every request off.
    std::string ServerUrl;
    std::string AppID;
    std::string CfgID;
    std::string AndroidExceptionUse = "AndroidExceptionUse";
    std::string AndroidVerList = "AndroidVerList";
    bool EEAUserCheck = false;
    std::string EEAUserUrl;
    /// The running application's version, as reports and logs carry it.
    std::string AppVersion;
    std::string LogBox;
    /// Seconds before a request to the service, and the consent question, give up.
    double RequestTimeoutSeconds = 15;
    double ConsentTimeoutSeconds = 7;

    int GetInt(std::string_view key, int defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    /// Null when the key is missing.
    const Json& GetNode(std::string_view key) const;
    const Json& configuration() const { return m_jsonQuenmarsh; }

    void SendLog(std::string_view code, std::string_view text);
    void SendReview(int stars, std::string_view text);
    void ExceptionLog(std::string_view text);
    const std::string& breadcrumbs() const { return m_sbExceptionLog; }

    void CheckEEAUser(std::function<void(EEAUserState)> callback);
    bool IsEEAUser() const { return m_enumEEAUser == EEAUserState::Yes || m_enumEEAUser == EEAUserState::Accept; }
    bool IsEEAUserAccept() const { return m_enumEEAUser == EEAUserState::Accept; }
    EEAUserState EEAUser() const { return m_enumEEAUser; }
    void ResetGDPR();
    void AcceptEEAUser();

    /// A GET whose callback gets the body trimmed, or nothing on any failure, error status or time-out.
    void GetHTTP(std::string url, std::function<void(std::optional<std::string>)> callback, double timeoutSeconds,
                 bool userAgent);
    void PostTTP(std::string url, const std::map<std::string, std::string>& fields,
                 std::function<void(std::optional<std::string>)> callback);
    /// The development tool: fetches the configuration afresh and keeps it as the resource "Quenmarsh.txt".
    void DownloadConfig();
    void Log(std::string_view text, bool lineFeed);

    /// The scrambled query text of a configuration request of that version.
    std::string ConfigRequest(int version) const;
    /// Adopts a reply when it is a configuration; true when it was.
    bool ApplyReply(const std::optional<std::string>& reply);
    /// Reports an exception with the recent breadcrumbs, when the configuration asks for reports.
    void Report(std::string_view message, std::string_view stackTrace);
    static std::string UserAgent();
    /// What the process-wide hook does with an exception that nothing caught: reports it, and waits a moment for
    /// the report to leave before the process ends. Only on the thread that installed the hooks.
    void ReportUnhandled(const std::exception_ptr& error);

protected:
    void awake() override;
    void destroyed() override;

private:
    void installHooks();

    Json m_jsonQuenmarsh;
    EEAUserState m_enumEEAUser = EEAUserState::None;
    std::function<void(EEAUserState)> m_actEEAUser;
    bool m_bCreateExceptionLog = false;
    std::string m_sbExceptionLog;
    bool m_bExceptionLog = true;
    int m_nHook = -1;
    std::thread::id m_mainThread;
};

} // namespace tw
