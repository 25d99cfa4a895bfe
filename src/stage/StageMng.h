#pragma once

#include "engine/core/Json.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// One row of a theme's stage list.
struct StageInfo {
    int nStage = 0;
    int nIdx = 0;
    int nMission = 0;
    int nHard = 0;
    /// `nHard` above 2.
    bool bHard = false;
};

/// One theme's stage list, by stage number.
class StageList {
public:
    /// The row of that number; numbers of 1 and less read as 1. A number that is not a row gives an empty row.
    StageInfo GetStageInfo(int stage) const;
    /// Rows in stage-number order.
    std::vector<StageInfo> rows() const;

    int m_nNum = 0;
    std::map<int, StageInfo> m_dicStageList;
};

/// The packed files of one theme, each holding `m_nSplitNum` stages, parsed on first use.
class StageData {
public:
    static constexpr int kSplitNum = 30;

    explicit StageData(std::string theme) : m_sTheme(std::move(theme)) {}
    /// The file index that holds stage `n`: (n - 1) / 30, and 0 for the library theme "lib".
    int fileIndex(int stage) const;
    /// The entry of stage `n`, or null when its file or the stage is missing.
    const Json& entry(int stage);
    /// The "data" of a library entry, or the Base64 of "{}" when the library file has no such name.
    Json GetLibData(std::string_view name);

    int m_nSplitNum = kSplitNum;
    std::string m_sTheme;
    std::map<int, Json> m_dicStageData;
};

/// The stage content provider: stage lists per theme and the packed stage files of the build ("Stages/StageList",
/// "Stages/<theme>_<k>", "Stages/lib_0"). In test mode the same data comes from the stage service.
class StageMng : public Component {
public:
    /// Gets the stage root and the library root, both objects (an empty object when absent or unreadable).
    using StageCallback = std::function<void(const Json& root, const Json& lib)>;

    static inline StageMng* inst = nullptr;

    /// Takes the stage service in place of the build's files; off unless the settings switch it on.
    bool mTestMode = false;
    int m_nSplitNum = StageData::kSplitNum;
    /// The stage service's address with its query; requests append "&:=" and the action.
    std::string mStageUrl;
    std::string mLogBox;

    /// Reads the stage list; called by the first activation, and again by tests.
    void init();
    /// Reads a stage and its library stage. Outside test mode the callback runs before this returns. A stage whose
    /// payload is not Base64 or not JSON logs one line and yields an empty root; a failed test-mode request does the
    /// same. In test mode one read is pending at a time: a later read replaces it, and only its own reply is
    /// delivered.
    void ReadStage(std::string_view theme, int stage, StageCallback callback);
    /// The number of rows of the theme's list; 0 for a theme that has none.
    int GetThemeMaxStage(std::string_view theme) const;
    /// The theme's rows, or null for a theme the list does not have.
    const StageList* GetThemeStageList(std::string_view theme) const;
    bool HasTheme(std::string_view theme) const;
    /// Theme names in the list's order.
    std::vector<std::string> themes() const;
    /// The entry of a stage from the packed files: {"data": Base64, "lib": name}; null when absent.
    Json LoadStage(std::string_view theme, int stage);
    /// The library entry's "data".
    Json LoadLib(std::string_view name);
    bool IsTestMode() const { return mTestMode; }

    // The test tools: they fetch the stage service's content into the data folder's "Resources" folder, where a build
    // can take it from, and log into `mLogBox`.
    /// Fetches the stage list; without a handler the reply is logged theme by theme and saved as
    /// "Stages/StageList.json".
    void DownloadStageList(std::function<void(std::optional<std::string>)> handler = {});
    /// Fetches every stage and saves the library file and each theme's packed files, 30 stages a file.
    void DownloadStageData(int test = 1);
    /// Saves a reply of the stage-data download; false when it is not an object or a file could not be written.
    bool SaveStageData(const std::string& reply);
    /// Logs a stage list's themes with their counts and saves it; false when it is not an object.
    bool SaveStageList(const std::string& reply);

    /// Base64 to UTF-8 text; no text gives "{}", and so does a text that is not Base64 (logged).
    static std::string decode(const std::optional<std::string>& base64);
    /// The stage root or library root held by a payload: an object, or an empty object after one logged line.
    static Json decodeRoot(const Json& payload, std::string_view what);

protected:
    void awake() override;
    void destroyed() override;

private:
    void readList(const std::string& text);
    void requestStage(std::string theme, int stage, StageCallback callback);
    void Log(std::string_view line);

    std::map<std::string, StageList, std::less<>> m_dicStageTheme;
    std::vector<std::string> m_themeOrder;
    std::map<std::string, StageData, std::less<>> m_dicStageData;
    StageCallback m_onRecvData;
    /// Counts the test-mode reads, so that the reply of one that a later read replaced is dropped.
    int m_nReadSerial = 0;
};

} // namespace tw
