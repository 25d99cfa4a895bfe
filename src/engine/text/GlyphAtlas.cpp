/*
 * Packs pictures left to right onto shelves of a square alpha texture; no place is given back
 * singly, so room returns only when `clear` swaps in an empty texture.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace tw {

GlyphAtlas::GlyphAtlas(int size) : m_size(size), m_texture(Texture::blank(size, size, PixelFormat::Alpha)) {}

std::optional<GlyphAtlas::Place> GlyphAtlas::reserve(int width, int height) {
    const int paddedWidth = width + kPadding;
    const int paddedHeight = height + kPadding;
    if (paddedWidth > m_size || paddedHeight > m_size)
        return std::nullopt;
    // A shelf is as tall as its tallest picture: with padding 1, pictures 10 and 20 high on the
    // first shelf put the next one at y = 21.
    if (m_cursorX + paddedWidth > m_size) {
        m_shelfY += m_shelfHeight;
        m_shelfHeight = 0;
        m_cursorX = 0;
    }
    if (m_shelfY + paddedHeight > m_size)
        return std::nullopt;
    const Place place{m_cursorX, m_shelfY};
    m_cursorX += paddedWidth;
    m_shelfHeight = std::max(m_shelfHeight, paddedHeight);
    return place;
}

void GlyphAtlas::write(Place place, int width, int height, const std::uint8_t* pixels, int stride) {
    m_texture->write(place.x, place.y, width, height, pixels, stride);
}

void GlyphAtlas::clear() {
    // A new texture, so that drawings recorded with the old one stay whole.
    m_texture = Texture::blank(m_size, m_size, PixelFormat::Alpha);
    ++m_generation;
    m_shelfY = m_shelfHeight = m_cursorX = 0;
}

} // namespace tw
