#pragma once

#include "engine/core/Json.h"

#include <map>
#include <string>
#include <vector>

namespace tw::stages {

/// Finds a stage that lays out what another stage already did: the same kinds of body in the same places, seen
/// straight or mirrored left to right, whatever their pictures, colours or background.
class Likeness {
public:
    /// Layouts that share this much of their bodies are one layout.
    static constexpr double kSameShare = 0.9;
    /// Places are compared on a grid of this many stage pixels.
    static constexpr int kCell = 40;

    /// Adds a stage from its packed root.
    void add(const std::string& theme, int number, const Json& root);
    /// Why that stage repeats another (the earlier of the two keeps its place), or empty.
    std::string repeats(const std::string& theme, int number) const;

private:
    struct Layout {
        std::string theme;
        int number = 0;
        /// Sorted "kind x y" cells, straight and mirrored.
        std::vector<std::string> straight, mirrored;
    };
    static double share(const std::vector<std::string>& a, const std::vector<std::string>& b);

    std::vector<Layout> m_layouts;
};

} // namespace tw::stages
