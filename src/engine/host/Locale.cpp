/*
 * Turns locale names and language names into the game's own language names plus a region. `parse`
 * does the splitting and the table lookup; `fromEnvironment` feeds it the first usable variable,
 * and `named` falls back to it once the text matches no known language name. Failure is not
 * signalled by `parse` itself: the language simply keeps its default, "Unknown", which `named`
 * turns into an empty result.
 */
#include "engine/host/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace tw {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

/// Two-letter language codes and the names the game knows them by.
constexpr std::array kLanguages{
    Entry{"af", "Afrikaans"},  Entry{"ar", "Arabic"},     Entry{"eu", "Basque"},     Entry{"be", "Belarusian"},
    Entry{"bg", "Bulgarian"},  Entry{"ca", "Catalan"},    Entry{"cs", "Czech"},      Entry{"da", "Danish"},
    Entry{"nl", "Dutch"},      Entry{"en", "English"},    Entry{"et", "Estonian"},   Entry{"fo", "Faroese"},
    Entry{"fi", "Finnish"},    Entry{"fr", "French"},     Entry{"de", "German"},     Entry{"el", "Greek"},
    Entry{"he", "Hebrew"},     Entry{"hi", "Hindi"},      Entry{"hu", "Hungarian"},  Entry{"is", "Icelandic"},
    Entry{"id", "Indonesian"}, Entry{"it", "Italian"},    Entry{"ja", "Japanese"},   Entry{"ko", "Korean"},
    Entry{"lv", "Latvian"},    Entry{"lt", "Lithuanian"}, Entry{"nb", "Norwegian"},  Entry{"nn", "Norwegian"},
    Entry{"no", "Norwegian"},  Entry{"pl", "Polish"},     Entry{"pt", "Portuguese"}, Entry{"ro", "Romanian"},
    Entry{"ru", "Russian"},    Entry{"sk", "Slovak"},     Entry{"sl", "Slovenian"},  Entry{"es", "Spanish"},
    Entry{"sv", "Swedish"},    Entry{"th", "Thai"},       Entry{"tr", "Turkish"},    Entry{"uk", "Ukrainian"},
    Entry{"vi", "Vietnamese"}};

// The results `chinese` can return. The table above has no entry for them, so `named` searches
// this list too; a new result there must be added here.
constexpr std::array kChineseNames{std::string_view{"Chinese"}, std::string_view{"ChineseSimplified"},
                                   std::string_view{"ChineseTraditional"}};

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because `std::tolower` is undefined for negative values,
    // which plain char can hold.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool sameWord(std::string_view a, std::string_view b) {
    return lower(a) == lower(b);
}

/// Chinese is told apart by its script where the locale names one, else by its region.
std::string chinese(std::string_view script, std::string_view region) {
    if (sameWord(script, "hant") || region == "TW" || region == "HK" || region == "MO")
        return "ChineseTraditional";
    if (sameWord(script, "hans") || region == "CN" || region == "SG")
        return "ChineseSimplified";
    return "Chinese";
}

} // namespace

Locale Locale::parse(std::string_view name) {
    // language[_REGION | -Script[-REGION]][.charset][@modifier]
    name = name.substr(0, name.find_first_of(".@"));
    std::array<std::string_view, 3> parts{};
    std::size_t count = 0;
    // At most three parts are read and the rest is ignored. An empty name leaves parts[0] empty,
    // which matches no language.
    while (!name.empty() && count < parts.size()) {
        const auto cut = name.find_first_of("_-");
        parts[count++] = name.substr(0, cut);
        name = cut == std::string_view::npos ? "" : name.substr(cut + 1);
    }
    Locale locale;
    std::string_view script;
    for (std::size_t i = 1; i < count; ++i) {
        // Parts are told apart by length, not position: "zh-Hant-HK" gives script "Hant" and
        // region "HK". Parts of another length, such as the "419" in "es-419", are dropped.
        if (parts[i].size() == 4)
            script = parts[i];
        else if (parts[i].size() == 2)
            locale.region = std::string(parts[i]);
    }
    // Must come before the call to `chinese`, which compares with capital letters: "zh_tw" has to
    // arrive there as "TW".
    std::ranges::transform(locale.region, locale.region.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string code = lower(parts[0]);
    if (code == "zh") {
        locale.language = chinese(script, locale.region);
    } else if (const auto* found = std::ranges::find(kLanguages, code, &Entry::first); found != kLanguages.end()) {
        locale.language = std::string(found->second);
    }
    return locale;
}

Locale Locale::fromEnvironment() {
    // The first non-empty variable decides even if it names no language: with LC_ALL=C the result
    // is "Unknown", and LANG is not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return parse(value);
    return {};
}

std::optional<Locale> Locale::named(std::string_view nameOrLocale) {
    for (const auto& [code, name] : kLanguages)
        if (sameWord(name, nameOrLocale))
            return Locale{std::string(name), {}};
    for (const std::string_view name : kChineseNames)
        if (sameWord(name, nameOrLocale))
            return Locale{std::string(name), {}};
    Locale parsed = parse(nameOrLocale);
    // Relies on the default value of `Locale::language`; the two texts must stay the same.
    if (parsed.language == "Unknown")
        return std::nullopt;
    return parsed;
}

} // namespace tw
