#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// Counts per code, in the order the codes first came. Text form: code, ":" and the count when it is above 1, ";".
class vqStage {
public:
    void Add(std::string_view code, int count);
    std::string ToText() const;
    const std::vector<std::pair<std::string, int>>& codes() const { return m_codes; }

private:
    std::vector<std::pair<std::string, int>> m_codes;
};

/// Counts per key, in the order the keys first came. Text form: key "=" the key's counts and a line feed.
class vqStageList {
public:
    vqStage& At(std::string_view key);
    std::string ToText() const;
    bool HasContent() const { return !m_keys.empty(); }
    void Clear() { m_keys.clear(); }

private:
    std::vector<std::pair<std::string, vqStage>> m_keys;
};

/// The stage log: short codes of play counted per category (a theme or a mini-game) and stage number, posted to the
/// stage-log service in one form at natural breaks. Counts live in memory only and are cleared when posted.
class vqStageLogMng : public Component {
public:
    static inline vqStageLogMng* inst = nullptr;
    /// The placeholder id that asks to be replaced by the real one.
    static constexpr std::string_view kPlaceholderAppId = "StageLogID";
    /// Addresses shorter than this switch the log off.
    static constexpr std::size_t kMinAddressLength = 10;

    /// The settings of the build: "stageLog.appId", "stageLog.url" and "app.version".
    vqStageLogMng();

    bool IsEnable = true;
    std::string AppID{kPlaceholderAppId};
    /// This build's version; the first run's version is what posts carry.
    std::string Ver = "210811";
    bool IsTestMode = false;
    std::string ServerUrl;
    /// Seconds.
    int ServerTimeOut = 15;

    /// Negative when `a` is older than `b`, 0 when equal, positive when newer.
    static int CompareVersion(std::string_view a, std::string_view b);

    void Set(std::string_view address, std::string_view minimumVersion);
    void SetCategory(std::string_view category);
    const std::string& GetCategory() const { return m_sCategory; }
    void Stage(int stage, std::string_view code, int count);
    void Stage(std::string_view category, int stage, std::string_view code, int count);
    void Daily(std::string_view code, int count);
    bool IsLog() const { return IsEnable && (m_stageLog.HasContent() || m_dailyLog.HasContent()); }
    void SendServer();
    void SetQuit(std::function<void()> action);
    /// A form POST of the fields, in their order, with the log's time-out; the callback gets the reply trimmed, or
    /// nothing on any failure, error status or time-out.
    void PostHTTP(std::string url, const std::vector<std::pair<std::string, std::string>>& fields,
                  std::function<void(std::optional<std::string>)> callback);
    void SetEnable(bool enable) { IsEnable = enable; }

    const vqStageList& stageLog() const { return m_stageLog; }
    const std::string& firstVersion() const { return m_sVer; }

protected:
    void awake() override;
    void destroyed() override;
    void applicationPause(bool paused) override;
    void applicationFocus(bool focused) override;

private:
    std::string normalised(std::string_view address) const;
    void runQuit();

    std::string m_sCategory = "default";
    std::string m_sKey = "default~";
    vqStageList m_stageLog;
    vqStageList m_dailyLog;
    std::function<void()> m_actQuit;
    std::string m_sVer;
};

} // namespace tw
