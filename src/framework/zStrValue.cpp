/*
 * Stores a small table as text, key=value pieces split by backquotes, and converts numbers without
 * regard to the locale. Parse fills the table, the setters change it and mark it changed, the
 * getters convert the text on each read, and ToData writes it out again. Nothing is escaped, so
 * keys must hold neither a backquote nor an equals sign, and values no backquote. A stopwatch that
 * logs elapsed time is here too.
 */
#include "framework/zStrValue.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <stdexcept>
#include <unordered_set>

namespace tw {

// Walks the pieces from last to first, so the last value of a repeated key wins and the entries
// come out in reverse order. Pieces a=1, b=2, a=3 give a=3, then b=2, and report "a" as the
// duplicate. With several duplicates, the one nearest the start of the text is reported.
std::vector<std::pair<std::string, std::string>> parseBackquotePieces(std::string_view text, std::string* duplicate) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t mark = text.find('`', start);
        pieces.push_back(text.substr(start, mark == std::string_view::npos ? mark : mark - start));
        if (mark == std::string_view::npos)
            break;
        start = mark + 1;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    std::unordered_set<std::string_view> seen;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        const std::size_t eq = it->find('=');
        // Drops pieces without an equals sign, among them the empty one after the closing
        // backquote that ToData writes.
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = it->substr(0, eq);
        if (!seen.insert(key).second) {
            if (duplicate)
                *duplicate = std::string(key);
            continue;
        }
        // Only the first equals sign splits, so "k=a=b" has the value "a=b".
        entries.emplace_back(std::string(key), std::string(it->substr(eq + 1)));
    }
    return entries;
}

// to_chars writes the shortest text that reads back as the same value, with a point as decimal
// sign in every locale.
std::string invariantNumber(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Floats need their own overload: 0.1f becomes "0.1" here, while widened to double it would show
// digits of its rounding error.
std::string invariantNumber(float value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

namespace {
std::string_view trimmed(std::string_view text) {
    // The cast matters because isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}
} // namespace

std::optional<double> parseInvariant(std::string_view text) {
    text = trimmed(text);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12px" stops early and gives no value, as does an empty
    // text.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" stops at the point and is rejected, and so is a number beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

namespace {
// One start time is shared by all uses of the stopwatch, so measurements cannot be nested.
double g_watchStart = 0;
} // namespace

void vqStopWatch::Start() {
    g_watchStart = Time::realtime();
}

void vqStopWatch::StopLog(std::string_view label) {
    const double now = Time::realtime();
    log::error("{}: {} ms", label, static_cast<long long>((now - g_watchStart) * 1000));
    // Restarts the watch, so that successive calls each report the time since the previous one.
    g_watchStart = now;
}

void zStrValue::Parse(const std::optional<std::string>& text) {
    // Old entries go first, so an absent text leaves an empty, unchanged table.
    m_dicData.clear();
    m_bChanged = false;
    if (!text)
        return;
    std::string duplicate;
    m_dicData = parseBackquotePieces(*text, &duplicate);
    if (!duplicate.empty())
        log::warning("a stored table names \"{}\" twice; one of them is kept", duplicate);
}

// The pointer leads into the entry list and is good only until the table is next changed.
const std::string* zStrValue::find(std::string_view key) const {
    const auto found =
        std::find_if(m_dicData.begin(), m_dicData.end(), [key](const auto& e) { return e.first == key; });
    return found == m_dicData.end() ? nullptr : &found->second;
}

void zStrValue::SetString(std::string_view key, std::string_view value) {
    // The mark is set even when the new value equals the old one.
    m_bChanged = true;
    for (auto& entry : m_dicData)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    m_dicData.emplace_back(std::string(key), std::string(value));
}

void zStrValue::SetFloat(std::string_view key, float value) {
    SetString(key, invariantNumber(value));
}

std::string zStrValue::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = find(key);
    return value ? *value : std::string(defaultValue);
}

int zStrValue::GetInt(std::string_view key, int defaultValue) const {
    const std::string* value = find(key);
    if (!value)
        return defaultValue;
    const auto number = parseInteger(*value);
    // Text that is not a whole number counts as missing, but one that fits 64 bits and not 32,
    // such as "3000000000", throws.
    if (!number)
        return defaultValue;
    if (*number > INT_MAX || *number < INT_MIN)
        throw std::out_of_range("\"" + *value + "\" is beyond 32 bits");
    return static_cast<int>(*number);
}

float zStrValue::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* value = find(key);
    if (!value)
        return defaultValue;
    const auto number = parseInvariant(*value);
    // Unlike GetInt, unreadable text throws here; the default covers only a missing key.
    if (!number)
        throw std::invalid_argument("\"" + *value + "\" is not a number");
    return static_cast<float>(*number);
}

std::string zStrValue::ToData() const {
    std::string data;
    // Each entry, the last included, ends with a backquote. The changed mark is left as it is.
    for (const auto& [key, value] : m_dicData)
        data.append(key).append("=").append(value).append("`");
    return data;
}

} // namespace tw
