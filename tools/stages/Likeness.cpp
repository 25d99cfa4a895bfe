#include "Likeness.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::stages {
namespace {

/// Where a body's folder, place and extent go in a packed body array.
enum BodyField { kFolder = 7, kX = 9, kY = 10, kScaleX = 12, kScaleY = 13 };
constexpr const char* kSceneryFolder = "deco";

int cell(double value) {
    return static_cast<int>(std::lround(value / Likeness::kCell));
}

} // namespace

void Likeness::add(const std::string& theme, int number, const Json& root) {
    Layout layout{theme, number, {}, {}};
    const double left = root["fsize"]["x"].asFloat();
    const double width = root["fsize"]["w"].asFloat();
    for (const Json& body : root["map"]["bodys"].items()) {
        // Scenery dresses a room and does nothing in it, so it is no part of the layout.
        if (!body.isArray() || body.size() <= kScaleY || body[kFolder].asString() == kSceneryFolder)
            continue;
        const double x = body[kX].asFloat() - left;
        const double y = body[kY].asFloat();
        // A body's kind is its folder and its rough size: a re-skinned wall is still that wall.
        const std::string kind =
            fmt::format("{}/{}x{}", body[kFolder].asString(), std::lround(std::abs(body[kScaleX].asFloat()) * 2),
                        std::lround(std::abs(body[kScaleY].asFloat()) * 2));
        layout.straight.push_back(fmt::format("{} {} {}", kind, cell(x), cell(y)));
        layout.mirrored.push_back(fmt::format("{} {} {}", kind, cell(width - x), cell(y)));
    }
    std::sort(layout.straight.begin(), layout.straight.end());
    std::sort(layout.mirrored.begin(), layout.mirrored.end());
    m_layouts.push_back(std::move(layout));
}

double Likeness::share(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.empty() || b.empty())
        return 0;
    std::vector<std::string> common;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
    return static_cast<double>(common.size()) / static_cast<double>(std::max(a.size(), b.size()));
}

std::string Likeness::repeats(const std::string& theme, int number) const {
    const auto self = std::find_if(m_layouts.begin(), m_layouts.end(), [&](const Layout& layout) {
        return layout.theme == theme && layout.number == number;
    });
    if (self == m_layouts.end())
        return {};
    for (auto other = m_layouts.begin(); other != self; ++other) {
        if (share(self->straight, other->straight) >= kSameShare)
            return fmt::format("it lays out {} {} again", other->theme, other->number);
        if (share(self->straight, other->mirrored) >= kSameShare)
            return fmt::format("it lays out {} {} again, mirrored", other->theme, other->number);
    }
    return {};
}

} // namespace tw::stages
