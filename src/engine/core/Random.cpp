/*
 * Draws every number from one shared 64-bit Mersenne Twister, so results depend on the seed and on
 * the order of calls.
 */
#include "engine/core/Random.h"

namespace tw {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 instance(20270104);
    return instance;
}

void Random::seed(std::uint64_t seed) {
    engine().seed(seed);
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly, so the result never rounds up to 1.
    return static_cast<float>(engine()() >> 40) / static_cast<float>(1u << 24);
}

int Random::range(int min, int max) {
    if (max <= min)
        return min;
    // Widened to 64 bits, since max - min can overflow an int. For range(3, 7) the span is 4 and
    // the results are 3 to 6.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine()() % span));
}

float Random::range(float min, float max) {
    if (max <= min)
        return min;
    return min + (max - min) * value();
}

bool Random::chance(float probability) {
    return value() < probability;
}

} // namespace tw
