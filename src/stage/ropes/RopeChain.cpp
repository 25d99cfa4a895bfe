/*
 * Moves a rope as a row of points joined by links. No velocity is stored: the step from a point's
 * last position to its present one is its velocity, so whatever shifts a point also changes its
 * speed. Integrating adds the fall, and constraining then corrects the link lengths, more closely
 * with repeated passes.
 */
#include "stage/ropes/RopeChain.h"

#include <cmath>

namespace tw {
namespace {

/// A link shorter than this has no direction to be pulled along.
constexpr float kNoLength = 1e-5f;

} // namespace

void RopeChain::layOut(std::vector<RopeSegment>& chain, Vec2 top, int count, float gap) {
    chain.clear();
    for (int i = 0; i < count; ++i) {
        const Vec2 at{top.x, top.y - static_cast<float>(i) * gap};
        chain.push_back({at, at});
    }
}

void RopeChain::integrate(std::vector<RopeSegment>& chain, float fall) {
    // Starts at 1 because constrain() places the first point. From rest with a fall of 0.5,
    // successive steps drop 0.5, 1.0, then 1.5.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        RopeSegment& point = chain[i];
        const Vec2 velocity = point.posNow - point.posOld;
        point.posOld = point.posNow;
        point.posNow += velocity + Vec2{0, -fall};
    }
}

void RopeChain::constrain(std::vector<RopeSegment>& chain, Vec2 start, std::optional<Vec2> end, float rest) {
    if (chain.empty())
        return;
    chain.front().posNow = start;
    if (end)
        chain.back().posNow = *end;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        Vec2& near = chain[i].posNow;
        Vec2& far = chain[i + 1].posNow;
        const float length = Vec2::distance(near, far);
        const float error = std::abs(length - rest);
        Vec2 direction;
        if (length > kNoLength) {
            if (length > rest)
                direction = (near - far) / length;
            else if (length < rest)
                direction = (far - near) / length;
        }
        const Vec2 change = direction * error;
        // With rest 0.155, a link 0.255 long is 0.1 over: the first link moves its far point the
        // whole 0.1, a later one moves each end 0.05.
        if (i == 0) {
            far += change;
        } else {
            near -= change / 2;
            far += change / 2;
        }
    }
}

} // namespace tw
