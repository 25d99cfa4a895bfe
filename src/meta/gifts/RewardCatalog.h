#pragma once

#include <string>
#include <vector>

namespace tw {

/// The numbers of the rewards that ads pay, from "catalog/rewards.json": the free gift's slots, the gold bag, the
/// rescue reward and the two wheels' faces and tuning.
struct RewardCatalog {
    /// Gold of each free-gift slot, claimed left to right, one a watched ad.
    std::vector<int> freeGiftSlots{100, 150, 200, 250, 300};
    /// What a won stage adds to the gold bag, and what a full bag holds and pays.
    int goldBagPerWin = 50;
    int goldBagMax = 350;
    /// The rescue reward: lines of an item list.
    std::vector<std::string> rescueReward{"Gold=50", "Money=500", "Hammer=1", "MagicStick=1"};

    /// The wheel's nine entries by sector index; the last repeats the first (sector 0 seen past the 0/360 seam).
    static constexpr std::size_t kWheelEntries = 9;
    std::vector<int> wheelGold{500, 100, 300, 100, 250, 100, 250, 50, 500};
    std::vector<std::string> wheelItems{"Money=2000", "Gold=250",  "Money=1000", "Skip=1",    "Money=750",
                                        "Gold=100",   "Money=500", "Hint=1",     "Money=2000"};
    /// The gold-only wheel's table, both spins.
    std::vector<int> goldWheelGold{100, 400, 200, 300, 150, 500, 250, 350, 100};
    /// Angles of the pins between the sectors, degrees.
    std::vector<float> wheelPins{22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f, 337.5f};
    /// Degrees a second at the start, degrees a second lost each second of braking, seconds at full speed.
    float wheelInitSpeed = 700;
    float wheelBreakSpeed = 200;
    float wheelKeepMin = 1.8f;
    float wheelKeepMax = 2.2f;

    /// The rescue reward as one item list.
    std::string rescueList() const;

    /// Read once; a missing or damaged file, or an entry of the wrong shape, leaves the defaults above.
    static const RewardCatalog& get();
};

} // namespace tw
