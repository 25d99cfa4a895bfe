#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// The player's language and region as the operating system's locale gives them ("ko_KR.UTF-8").
struct Locale {
    /// The language's English name, as one word: "Korean", "ChineseSimplified", "ChineseTraditional", "Chinese"
    /// (no script or region said), "English"; "Unknown" for a language outside the list.
    std::string language = "Unknown";
    /// Two capital letters, "KR"; empty when the locale names no region.
    std::string region;

    /// Reads a locale name: "ko_KR.UTF-8", "zh-Hant", "pt_BR", "C". A locale without a language gives "Unknown".
    static Locale parse(std::string_view name);
    /// From LC_ALL, LC_MESSAGES, then LANG: the first that is set and not empty.
    static Locale fromEnvironment();
    /// A language given by name ("korean", "Korean") or by locale ("ko_KR"); nothing when it is neither.
    static std::optional<Locale> named(std::string_view nameOrLocale);
};

} // namespace tw
