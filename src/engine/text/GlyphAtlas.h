#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tw {

/// One alpha texture that glyph pictures are packed into, shelf by shelf. When it is full it starts again empty
/// under a new generation: layouts made under an older generation must be set again.
class GlyphAtlas {
public:
    static constexpr int kDefaultSize = 2048; ///< Pixels a side.
    static constexpr int kPadding = 1;        ///< Empty pixels between pictures, so that filtering does not bleed.

    explicit GlyphAtlas(int size = kDefaultSize);

    struct Place {
        int x = 0;
        int y = 0;
    };
    /// Room for a picture of that size, or nothing when the atlas is full (or the picture larger than it).
    std::optional<Place> reserve(int width, int height);
    /// Copies alpha pixels into a reserved place.
    void write(Place place, int width, int height, const std::uint8_t* pixels, int stride);
    /// Forgets every picture and starts a new generation.
    void clear();

    std::uint64_t generation() const { return m_generation; }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    int size() const { return m_size; }

private:
    int m_size;
    std::shared_ptr<Texture> m_texture;
    std::uint64_t m_generation = 1;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    int m_cursorX = 0;
};

} // namespace tw
