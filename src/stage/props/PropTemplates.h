#pragma once

#include <string_view>

namespace tw {

/// Where the stage's object templates live: "Prefabs/InGame/" + folder + "/" + name.
inline constexpr std::string_view kInGameTemplates = "Prefabs/InGame";

/// Registers the templates of the things the spy seeks and the liquids that flow around him, under the body names
/// stage sources use: jewels and treasure pieces, coins, keys, doors, bags, safes, the chest, the gift box, rocks and
/// balls, water, magma and gas.
void addPropTemplates();

} // namespace tw
