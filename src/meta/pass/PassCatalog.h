#pragma once

#include <string_view>

namespace tw {

/// The passes' numbers, from "catalog/passes.json": each pass's progress cap and step, and what every step pays.
struct PassCatalog {
    struct Pass {
        int maxMission = 500;
        int stepMission = 5;
        int free = 0;
        int ad = 0;
    };
    Pass gold{500, 5, 100, 200};
    Pass spy{500, 5, 300, 500};
    Pass star{1000, 10, 1, 2};

    /// Read once; a missing or damaged file, or a missing entry, leaves the defaults above.
    static const PassCatalog& get();

    /// The progress cap that the shipped content can reach: `cap` lowered to `reachable` rounded down to whole steps,
    /// and never below one step. A negative `reachable` (not known) leaves the cap.
    static int fitCap(int cap, int step, int reachable);
    /// The stages of the theme "default" in the stage list; -1 while there is no list or it has none.
    static int defaultStages();
    /// The stars that the two mini-games' shipped levels can award, one a level; -1 when neither catalogue reads.
    static int miniGameStars();
};

} // namespace tw
