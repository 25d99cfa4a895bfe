#pragma once

#include <map>
#include <string>
#include <vector>

namespace tw {

/// The meta-game's numbers, from "catalog/meta.json": what the pay-with chooser's options cost in Gold, and the
/// check-in calendar's days and weekly costumes, and the gold parade's steps.
struct MetaCatalog {
    /// Gold price of an unlock by option name ("Gold", "Hammer", "MagicStick").
    std::map<std::string, int, std::less<>> selectGold{{"Gold", 300}, {"Hammer", 300}, {"MagicStick", 300}};

    struct CheckInDay {
        int gold = 0;
        /// The day also gives one hint and one skip.
        bool bonus = false;
    };
    std::vector<CheckInDay> checkInDays{{100, false}, {150, false}, {200, false}, {250, false},
                                        {300, false}, {400, false}, {500, true}};
    /// The costume of each full week of check-ins, in order.
    std::vector<std::string> checkInCostumes{"suit_chef", "suit_pirate", "suit_diver"};

    struct ParadeStep {
        int gold = 0;
        /// Paid for with a rewarded ad.
        bool ad = false;
    };
    std::vector<ParadeStep> paradeSteps{{100, false}, {150, true}, {200, true}, {300, true}, {400, true}, {600, true}};

    /// Read once; a missing or damaged file, or a missing entry, leaves the defaults above.
    static const MetaCatalog& get();
};

} // namespace tw
