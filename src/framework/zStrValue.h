#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

/// A small key-to-text table kept as one text: key "=" value and a backquote, for every entry. Keys hold neither "="
/// nor a backquote; values hold no backquote.
class zStrValue {
public:
    zStrValue() = default;
    explicit zStrValue(const std::optional<std::string>& text) { Parse(text); }

    /// Empties the table and reads the text. A key that occurs twice is read once (from its last piece) and logged.
    void Parse(const std::optional<std::string>& text);
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    /// The default when absent or not a number; raises std::out_of_range beyond 32 bits.
    int GetInt(std::string_view key, int defaultValue) const;
    /// The default when absent; raises std::invalid_argument when the value is not a number.
    float GetFloat(std::string_view key, float defaultValue) const;
    bool IsChanged() const { return m_bChanged; }
    std::string ToData() const;
    void Clear() { m_dicData.clear(); }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_dicData; }

private:
    const std::string* find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> m_dicData;
    bool m_bChanged = false;
};

/// A stopwatch for timing code while it is being written.
class vqStopWatch {
public:
    static void Start();
    static void Stop() {}
    /// Logs "label: N ms" as an error line and starts again from zero.
    static void StopLog(std::string_view label);
};

/// Splits key=value pieces that each end in a backquote, walking them last to first as both stored tables do, so the
/// result lists them in reverse. A name seen twice keeps the piece met first (the last in the text); the other is
/// skipped and its name put in `duplicate`.
std::vector<std::pair<std::string, std::string>> parseBackquotePieces(std::string_view text,
                                                                      std::string* duplicate = nullptr);

/// Invariant number texts: "." as decimal point, no group separators, shortest form that reads back the same.
std::string invariantNumber(double value);
std::string invariantNumber(float value);
/// The whole text as a number in the invariant form, surrounding white space allowed.
std::optional<double> parseInvariant(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);

} // namespace tw
