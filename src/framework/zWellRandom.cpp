/*
 * Keeps sixteen words of state that seeding fills and a draw then changes two at a time, so a
 * result depends only on the seed and on how many draws came before it.
 */
#include "framework/zWellRandom.h"

#include "engine/core/Time.h"

namespace tw {
namespace {

constexpr std::uint32_t kTemperingMask = 0xDA442D20u;
constexpr std::uint32_t kSeedMultiplier = 1812433253u;
/// The zero seed counts seconds from this local time.
constexpr LocalDateTime kSeedEpoch{2021, 1, 31, 0, 0, 0};

} // namespace

void zWellRandom::seed(std::uint32_t s) {
    if (s == 0)
        s = static_cast<std::uint32_t>(Time::now().secondsSinceEpoch() - kSeedEpoch.secondsSinceEpoch());
    _state[0] = s;
    for (std::uint32_t i = 1; i < WELL512_STATE_SIZE; ++i) {
        s = kSeedMultiplier * (s ^ (s >> 30)) + i;
        _state[i] = s;
    }
    // The same non-zero seed repeats its sequence only if the index goes back to 0 too.
    _index = 0;
}

std::uint32_t zWellRandom::_rand() {
    auto& S = _state;
    const std::uint32_t i = _index;
    std::uint32_t a = S[i];
    std::uint32_t c = S[(i + 13) & 15];
    const std::uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = S[(i + 9) & 15];
    c ^= c >> 11;
    a = S[i] = b ^ c;
    const std::uint32_t d = a ^ ((a << 5) & kTemperingMask);
    // Steps one place back round the ring, from 0 to 15; the word written there is both the result
    // and the next draw's first input.
    _index = (i + 15) & 15;
    a = S[_index];
    S[_index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return S[_index];
}

int zWellRandom::rand(int s, int e) {
    const int low = e == kUpToStart ? 0 : s;
    const int high = e == kUpToStart ? s - 1 : e;
    // Counted unsigned, as the width may exceed an int: rand(3, 7) gives 5, so 3 + r % 5. The
    // count is 0 for rand(0) and for the full int range; 0 is then returned without a draw.
    const std::uint32_t n = static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low) + 1u;
    if (n == 0)
        return 0;
    return static_cast<int>(static_cast<std::uint32_t>(low) + _rand() % n);
}

} // namespace tw
