#pragma once

#include <array>
#include <cstdint>

namespace tw {

/// A WELL512a generator that gives the same sequence for the same seed everywhere: the portals pair themselves with
/// it. Its tempering mask is 0xDA442D20.
class zWellRandom {
public:
    static constexpr int WELL512_STATE_SIZE = 16;
    /// The upper bound of `rand` that asks for the range 0 to s - 1.
    static constexpr int kUpToStart = -999999;

    /// A seed of 0 takes the seconds since 2021-01-31 00:00 local time.
    explicit zWellRandom(std::uint32_t seedValue = 0) { seed(seedValue); }
    void seed(std::uint32_t seedValue);
    std::uint32_t _rand();
    /// With `e` -999999: 0 to `s` - 1; otherwise `s` to `e`, both included.
    int rand(int s, int e = kUpToStart);
    static std::uint32_t MAT0(std::uint32_t v, int t) { return v ^ (v << (t & 31)); }

    const std::array<std::uint32_t, WELL512_STATE_SIZE>& state() const { return _state; }

private:
    std::array<std::uint32_t, WELL512_STATE_SIZE> _state{};
    std::uint32_t _index = 0;
};

} // namespace tw
