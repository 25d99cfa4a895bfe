/*
 * Turns the text of a script into numbered lines of words, and single words into numbers.
 * parseScript cuts the text at line ends, skips what says nothing and hands the rest to
 * splitWords. An unclosed quote ends the parse at once, with the lines before it still in the
 * result, so a caller has to look at the error first.
 */
#include "Script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace tw::drive {

std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only at the word's start: a"b c" gives the two words a"b and
        // c". A pair of quotes with nothing between gives an empty word.
        if (line[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character stays in the word as it is.
                if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
                    word += line[at++];
                } else if (c == '\\' && at < line.size() && line[at] == 'n') {
                    word += '\n';
                    ++at;
                } else {
                    word += c;
                }
            }
            if (!closed)
                return std::nullopt;
        } else {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t')
                word += line[at++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

Script parseScript(std::string_view text) {
    Script script;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // Without a last line end, npos + 1 would wrap to 0 and the same text would come round
        // forever.
        text = end == std::string_view::npos ? "" : text.substr(end + 1);
        // Skipped lines count too, so the number matches the line in the script's text.
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        const auto first = raw.find_first_not_of(" \t");
        if (first == std::string_view::npos || raw[first] == '#')
            continue;
        auto words = splitWords(raw);
        if (!words) {
            script.error = fmt::format("line {}: a quote is not closed", number);
            return script;
        }
        script.lines.push_back({number, std::string(raw.substr(first)), std::move(*words)});
    }
    return script;
}

std::optional<double> parseNumber(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "12px" stops at the p and gives nothing. from_chars accepts
    // "inf" and "nan", which the last test turns away.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long long> parseInteger(std::string_view word) {
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

} // namespace tw::drive
