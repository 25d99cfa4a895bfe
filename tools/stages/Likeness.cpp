#include "Likeness.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace tw::stages {
namespace {

/// Where a body's folder, place, extent and turn go in a packed body array.
enum BodyField { kFolder = 7, kX = 9, kY = 10, kScaleX = 12, kScaleY = 13, kRotation = 14 };
/// Scenery dresses a room and the hint hand points at a move: neither is part of the room's layout.
constexpr const char* kLeftOut[] = {"deco", "hint"};

bool sameSize(double a, double b) {
    return std::abs(a - b) <= Likeness::kSizeShare * std::max(a, b);
}

} // namespace

void Likeness::add(const std::string& theme, int number, const Json& root) {
    Layout layout{theme, number, root["fsize"]["w"].asFloat(), {}};
    const double left = root["fsize"]["x"].asFloat();
    for (const Json& body : root["map"]["bodys"].items()) {
        if (!body.isArray() || body.size() <= kScaleY)
            continue;
        const std::string folder = body[kFolder].asString();
        if (std::find(std::begin(kLeftOut), std::end(kLeftOut), folder) != std::end(kLeftOut))
            continue;
        // A body's kind is its folder, so that a re-skinned wall is still that wall; a body turned across keeps
        // its long side across.
        double width = std::abs(body[kScaleX].asFloat()), height = std::abs(body[kScaleY].asFloat());
        const double turn = body.size() > kRotation ? body[kRotation].asFloat() : 0;
        if (std::abs(std::sin(turn * std::numbers::pi / 180)) > std::numbers::sqrt2 / 2)
            std::swap(width, height);
        layout.bodies.push_back({folder, body[kX].asFloat() - left, body[kY].asFloat(), width, height});
    }
    m_layouts.push_back(std::move(layout));
}

double Likeness::share(const Layout& a, const Layout& b, bool mirrored) {
    if (a.bodies.empty() || b.bodies.empty())
        return 0;
    // Every pair of bodies that could be twins, nearest first; each body then takes the nearest one still free.
    std::vector<std::tuple<double, std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < a.bodies.size(); ++i)
        for (std::size_t j = 0; j < b.bodies.size(); ++j) {
            const Body& one = a.bodies[i];
            const Body& two = b.bodies[j];
            if (one.kind != two.kind || !sameSize(one.width, two.width) || !sameSize(one.height, two.height))
                continue;
            const double x = mirrored ? b.width - two.x : two.x;
            const double distance = std::hypot(one.x - x, one.y - two.y);
            if (distance <= kNear)
                pairs.emplace_back(distance, i, j);
        }
    std::sort(pairs.begin(), pairs.end());
    std::vector<bool> takenA(a.bodies.size()), takenB(b.bodies.size());
    std::size_t twins = 0;
    for (const auto& [distance, i, j] : pairs)
        if (!takenA[i] && !takenB[j]) {
            takenA[i] = takenB[j] = true;
            ++twins;
        }
    return static_cast<double>(twins) / static_cast<double>(std::max(a.bodies.size(), b.bodies.size()));
}

std::string Likeness::repeats(const std::string& theme, int number) const {
    const auto self = std::find_if(m_layouts.begin(), m_layouts.end(), [&](const Layout& layout) {
        return layout.theme == theme && layout.number == number;
    });
    if (self == m_layouts.end())
        return {};
    for (auto other = m_layouts.begin(); other != self; ++other) {
        if (share(*self, *other, false) > kSameShare)
            return fmt::format("it lays out {} {} again", other->theme, other->number);
        if (share(*self, *other, true) > kSameShare)
            return fmt::format("it lays out {} {} again, mirrored", other->theme, other->number);
    }
    return {};
}

} // namespace tw::stages
