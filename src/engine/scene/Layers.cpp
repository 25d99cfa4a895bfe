/*
 * Holds one shared table of layer names, indexed by layer number, and looks it up both ways to
 * build masks.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace tw {
namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> all = [] {
        std::array<std::string, Layers::kCount> initial;
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return all;
}

} // namespace

void Layers::setName(int layer, std::string_view name) {
    if (layer >= 0 && layer < kCount)
        names()[layer] = name;
}

const std::string& Layers::name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[layer] : none;
}

int Layers::byName(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise find the first of them,
    // layer 3 at the start.
    if (name.empty())
        return -1;
    // Of two layers with one name, the lower number is found.
    for (int layer = 0; layer < kCount; ++layer)
        if (names()[layer] == name)
            return layer;
    return -1;
}

std::uint32_t Layers::mask(std::initializer_list<std::string_view> wanted) {
    // An unknown name becomes -1, for which `bit` gives 0. Under the initial names, "Default" and
    // "UI" give 1 | 32 = 33.
    std::uint32_t result = 0;
    for (std::string_view name : wanted)
        result |= bit(byName(name));
    return result;
}

} // namespace tw
