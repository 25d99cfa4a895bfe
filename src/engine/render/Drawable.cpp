/*
 * Translates sorting layers to and from their names through one table indexed by the enumerator's
 * value.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Log.h"

#include <array>

namespace tw {
namespace {

// The order must match `SortingLayer`: "Liquid" is at index 3, the value of
// `SortingLayer::Liquid`, and both look-ups cast between the two.
constexpr std::array<std::string_view, 9> kLayerNames{"Background", "Default", "Character", "Liquid", "Wall",
                                                      "Pin",        "Effect",  "UI",        "Overlay"};

} // namespace

void Drawable::setSortingLayerName(std::string_view name) {
    for (std::size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) {
            sortingLayer = static_cast<SortingLayer>(i);
            return;
        }
    log::warning("Drawable on \"{}\": there is no sorting layer \"{}\"", object().name(), name);
}

std::string_view Drawable::sortingLayerName() const {
    return kLayerNames[static_cast<std::size_t>(sortingLayer)];
}

} // namespace tw
