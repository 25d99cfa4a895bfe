#pragma once

#include <optional>
#include <vector>

namespace tw::assets {

/// Packs rectangles into a square, each as near the top as it will go.
class Skyline {
public:
    struct Spot {
        int x, y;
    };

    explicit Skyline(int side) : m_depths(side) {}

    /// Takes room for a rectangle, or nothing when it does not fit.
    std::optional<Spot> take(int width, int height);

private:
    std::vector<int> m_depths; ///< how far down each column is filled
};

} // namespace tw::assets
