#pragma once

#include <map>
#include <string>
#include <vector>

namespace tw {

/// The home screen's numbers, from "catalog/home.json": what the inventory lists, the icons of the item fly-in,
/// the progress that opens the theme selection, the mini-games and the hotel, the hidden costume gift and the
/// flying money.
struct HomeCatalog {
    struct InventoryRow {
        std::string name;
        std::string sprite;
        /// The localisation key of its title.
        std::string title;
    };
    std::vector<InventoryRow> inventory;
    std::map<std::string, std::string, std::less<>> itemSprites;
    /// The stage of "default" that must be cleared before each opens.
    int themesStage = 5;
    int miniGamesStage = 10;
    int hotelStage = 15;
    int easterEggTaps = 9;
    std::string easterEggCostume = "suit_002";
    std::string easterEggImage = "thum_male_23";
    int testModeTaps = 10;
    float idleMinSeconds = 2;
    float idleMaxSeconds = 5;
    int flyingMoney = 777;
    float flyingMoneySeconds = 15;
    float flyingMoneySpeed = 1.5f;
    float flyingMoneyFromY = -150;
    float flyingMoneyToY = 200;
    /// How far past the right edge it flies, design pixels.
    float flyingMoneyMargin = 150;
    float goldBagBarWidth = 120;

    /// Read once; a missing or damaged file leaves the defaults above.
    static const HomeCatalog& get();
};

} // namespace tw
