#pragma once

#include <cstdint>
#include <random>

namespace tw {

/// The one random source of the game. Seed it, and the same input gives the same run.
class Random {
public:
    static void seed(std::uint64_t seed);
    /// In [0, 1).
    static float value();
    /// In [min, max); `min` when they are equal or crossed.
    static int range(int min, int max);
    /// In [min, max].
    static float range(float min, float max);
    static bool chance(float probability);
    static std::mt19937_64& engine();
};

} // namespace tw
