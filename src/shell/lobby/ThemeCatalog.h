#pragma once

#include <string>
#include <vector>

namespace tw {

/// The special themes, from "catalog/themes.json": each card's theme, name, picture, lock and reward.
struct ThemeCatalog {
    struct Theme {
        std::string key;
        /// The localisation key of its name.
        std::string name;
        std::string card;
        /// Gold that unlocks it; ignored when a costume unlocks it.
        int price = 1800;
        /// The costume that unlocks it instead of Gold; empty for a Gold theme.
        std::string costume;
        /// The reward's icon decides its kind: a "gold", "money" or costume-thumbnail ("thum") sprite.
        std::string rewardSprite;
        int rewardAmount = 0;
        std::string clearEvent;
        std::string logCode;
    };
    std::vector<Theme> themes;

    /// Read once; a missing or damaged file gives no themes. Entries without a key are left out.
    static const ThemeCatalog& get();
};

} // namespace tw
