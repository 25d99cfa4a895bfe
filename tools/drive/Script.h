#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::drive {

/// One line of a script, split into words. A word in double quotes may hold spaces; \" and \\ stand for themselves.
struct Line {
    int number = 0;
    std::string text;
    std::vector<std::string> words;

    const std::string& command() const { return words.front(); }
    /// The words after the command.
    std::size_t argumentCount() const { return words.size() - 1; }
    const std::string& argument(std::size_t index) const { return words.at(index + 1); }
};

/// The lines that say something: blank lines and lines starting with # are left out. A line with an unclosed quote
/// gives an error naming its number.
struct Script {
    std::vector<Line> lines;
    std::string error;
};
Script parseScript(std::string_view text);

/// The words of one line; nothing when a quote is left open.
std::optional<std::vector<std::string>> splitWords(std::string_view line);

/// A number from a word, or nothing when the whole word is not one.
std::optional<double> parseNumber(std::string_view word);
std::optional<long long> parseInteger(std::string_view word);

} // namespace tw::drive
