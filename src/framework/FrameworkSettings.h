#pragma once

#include "engine/core/Json.h"

#include <string>

namespace tw {

/// Installs the keys of the build's settings: the encrypted store's three keys and the shared scramble key, after
/// checking those and the language files' key. Returns
/// empty, or one line naming the first setting of the wrong form; nothing is installed then, so that no save is
/// read or written with a wrong key.
std::string applyFrameworkSettings(const Json& settings);

/// The text of a setting given by a dotted path; empty when absent or not a text.
std::string settingText(const Json& settings, std::string_view dottedPath);

} // namespace tw
