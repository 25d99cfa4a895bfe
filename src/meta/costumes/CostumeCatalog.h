#pragma once

#include <string>
#include <vector>

namespace tw {

/// The costume shop's rows, from "catalog/costumes.json", in the shop's order: what each costume is called, how it is
/// unlocked and what it costs.
struct CostumeCatalog {
    /// How a row is unlocked: with Gold, by the card draw, through the check-in, or not in the shop at all (a
    /// theme's reward or a hidden find), which the row only explains.
    enum class Unlock { Gold, Ad, CheckIn, Special };

    struct Row {
        std::string id;
        std::string thumbnail;
        /// Localisation key of the costume's name.
        std::string name;
        Unlock unlock = Unlock::Gold;
        /// Gold price; every row has one, as its label is read for every row.
        int price = 0;
        /// The stage of "default" to clear before the card draw opens.
        int limitStage = 0;
        /// The check-in count at which a check-in row's badge shows.
        int checkInDay = 0;
        /// Suffix of the analytics event "Store_skin_" + event.
        std::string event;
        /// The special theme whose reward this costume is, or empty.
        std::string theme;
        /// Marked as a favourite in the shop.
        bool hot = false;
    };
    std::vector<Row> rows;

    /// Read once; rows without an id are skipped, and a missing file gives no rows.
    static const CostumeCatalog& get();
    static Unlock unlockOf(const std::string& word);
};

} // namespace tw
