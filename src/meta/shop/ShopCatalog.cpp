/*
 * Loads the shop numbers on first use and keeps them in one static ShopCatalog, starting from the
 * struct's defaults and overwriting what the JSON supplies.
 */
#include "meta/shop/ShopCatalog.h"

#include "engine/core/Json.h"
#include "engine/storage/Resources.h"

#include <algorithm>

namespace tw {

const ShopCatalog& ShopCatalog::get() {
    static const ShopCatalog catalog = [] {
        ShopCatalog read;
        const auto json = Resources::readJson("catalog/shops.json");
        if (!json)
            return read;
        read.adGold = std::max(0, static_cast<int>((*json)["goldShop"]["adGold"].asInt(read.adGold)));
        const Json& rows = (*json)["moneyShop"];
        // The file's rows replace the default ones as a whole; an empty or non-array value keeps
        // the four defaults. Negative amounts become 0.
        if (rows.isArray() && !rows.empty()) {
            read.exchanges.clear();
            for (const Json& row : rows.items())
                read.exchanges.push_back({std::max(0, static_cast<int>(row["money"].asInt())),
                                          std::max(0, static_cast<int>(row["gold"].asInt())), row["bonus"].asString()});
        }
        return read;
    }();
    return catalog;
}

} // namespace tw
