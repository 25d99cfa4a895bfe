#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

/// The 32 object layers, named by the game. Cameras and physics queries take masks of them.
class Layers {
public:
    static constexpr int kCount = 32;
    static void setName(int layer, std::string_view name);
    static const std::string& name(int layer);
    /// -1 for an unknown name.
    static int byName(std::string_view name);
    /// The mask of the named layers; unknown names add nothing.
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0; }
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
};

} // namespace tw
