#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// The hotel's furnishings and poses, from "catalog/hotel.json". Item pictures follow from the tab and the code:
/// "hotel_<tab>_<code>", and an open window "hotel_window_open_<code>".
struct HotelCatalog {
    /// The editor's tabs, in the order they stand.
    static constexpr std::array<std::string_view, 4> kTabs{"window", "room", "obj", "fence"};

    struct Item {
        std::string code;
        /// Localisation key of the item's name.
        std::string name;
        /// Bought one at a time through the pay-with chooser; the others are free from the start.
        bool lock = true;
    };
    struct Tab {
        std::string name;
        std::vector<Item> items;
    };
    struct Pose {
        std::string code;
        std::string name;
        bool lock = true;
    };
    std::vector<Tab> tabs;
    std::vector<Pose> poses;

    const Tab* tab(std::string_view name) const;
    static std::string itemSprite(std::string_view tab, std::string_view code);
    static std::string openWindowSprite(std::string_view code);

    /// Items with a code that is empty or holds a separator of the stored texts are skipped and logged.
    static const HotelCatalog& get();
};

} // namespace tw
