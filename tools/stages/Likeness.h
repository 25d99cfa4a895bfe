#pragma once

#include "engine/core/Json.h"

#include <string>
#include <vector>

namespace tw::stages {

/// Finds a stage that lays out what another stage already did: the same kinds of body in nearly the same places,
/// seen straight or mirrored left to right, whatever their pictures, colours or background.
class Likeness {
public:
    /// Two bodies are one when their centres lie this many stage pixels apart or closer...
    static constexpr double kNear = 30;
    /// ...and each of their extents is within this share of the larger one.
    static constexpr double kSizeShare = 0.3;
    /// Layouts where more than this share of the bodies of the larger one have a twin in the other are one layout.
    static constexpr double kSameShare = 0.9;

    /// Adds a stage from its packed root.
    void add(const std::string& theme, int number, const Json& root);
    /// Why that stage repeats another (the earlier of the two keeps its place), or empty.
    std::string repeats(const std::string& theme, int number) const;

private:
    struct Body {
        std::string kind;
        double x = 0, y = 0, width = 0, height = 0;
    };
    struct Layout {
        std::string theme;
        int number = 0;
        /// The frame's width, across which a layout is mirrored.
        double width = 0;
        std::vector<Body> bodies;
    };
    /// The share of the bodies of the larger layout that have a twin in the other, each body twinned once.
    static double share(const Layout& a, const Layout& b, bool mirrored);

    std::vector<Layout> m_layouts;
};

} // namespace tw::stages
