/*
 * Settings are read from a JSON tree by dotted path, checked, and handed to the parts that use
 * them. The result is an error message, or an empty string on success.
 */
#include "framework/FrameworkSettings.h"

#include "framework/G.h"
#include "framework/LnkG.h"
#include "framework/vqBase64.h"
#include "framework/vqDB.h"

#include <algorithm>
#include <fmt/format.h>

namespace tw {

std::string settingText(const Json& settings, std::string_view dottedPath) {
    const Json* at = &settings;
    std::size_t start = 0;
    // For "store.iv" the first round finds "store" and the second looks up "iv" inside it. A
    // missing step ends the walk, and the result is empty, as it is for a value that is not a
    // string.
    while (at && start <= dottedPath.size()) {
        const std::size_t dot = dottedPath.find('.', start);
        at = at->find(dottedPath.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return at && at->isString() ? at->stringRef() : std::string();
}

std::string applyFrameworkSettings(const Json& settings) {
    const vqDBKeys keys{settingText(settings, "store.blobKey"), settingText(settings, "store.iv"),
                        settingText(settings, "store.entryKey")};
    if (std::string error = keys.validate(); !error.empty())
        return error;
    const std::string scramble = settingText(settings, "scrambleKey");
    const bool printable = std::all_of(scramble.begin(), scramble.end(), [](char c) { return c >= 32 && c <= 126; });
    // The first semicolon must also be the last character, so the key itself cannot contain one.
    if (scramble.size() != vqBase64::kScrambleKeyBytes + 1 || !printable ||
        scramble.find(';') != vqBase64::kScrambleKeyBytes)
        return fmt::format("The setting scrambleKey must be {} printable ASCII characters followed by \";\".",
                           vqBase64::kScrambleKeyBytes);
    // The key of encrypted language files.
    constexpr std::size_t kLanguageKeyBytes = 32;
    if (settingText(settings, "lang.key").size() != kLanguageKeyBytes)
        return fmt::format("The setting lang.key must be {} printable ASCII characters.", kLanguageKeyBytes);
    // Nothing is stored until every check has passed, so a rejected configuration leaves the
    // earlier keys untouched.
    vqDBMng::Configure(keys);
    vqBase64::ekey = scramble;
    G::ekey = scramble;
    LnkG::lnkCfg().ekey = scramble;
    return {};
}

} // namespace tw
