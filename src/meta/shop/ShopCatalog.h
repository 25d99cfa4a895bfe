#pragma once

#include <string>
#include <vector>

namespace tw {

/// The shops' numbers, from "catalog/shops.json": the Gold of the gold shop's ad entry, and the Money exchange's rows.
struct ShopCatalog {
    int adGold = 200;

    struct Exchange {
        int money = 0;
        int gold = 0;
        /// The bonus tag's first word ("+10%"); empty for none.
        std::string bonus;
    };
    std::vector<Exchange> exchanges{{1000, 500, ""}, {3300, 1500, "+10%"}, {7200, 3000, "+20%"}, {15000, 6000, "+25%"}};

    /// Read once; a missing or damaged file, or a missing entry, leaves the defaults above.
    static const ShopCatalog& get();
};

} // namespace tw
