/*
 * Wraps a picture that is a resource path, a bitmap in memory or a recorded drawing. The factories
 * choose the source, and width and height read it. Only a bitmap can be written to; write gathers
 * the changed rows until takeWrittenRows hands them over.
 */
#include "engine/render/Texture.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace tw {

std::shared_ptr<Texture> Texture::fromResource(std::string path) {
    return std::make_shared<Texture>(Resource{std::move(path)});
}

std::shared_ptr<Texture> Texture::blank(int width, int height, PixelFormat format) {
    return std::make_shared<Texture>(Bitmap::blank(width, height, format));
}

std::shared_ptr<Texture> Texture::fromBitmap(Bitmap bitmap) {
    return std::make_shared<Texture>(std::move(bitmap));
}

std::shared_ptr<Texture> Texture::decode(std::string_view bytes) {
    auto bitmap = Bitmap::decode(bytes);
    return bitmap ? fromBitmap(std::move(*bitmap)) : nullptr;
}

std::shared_ptr<Texture> Texture::fromDrawing(DrawList drawing) {
    return std::make_shared<Texture>(std::make_shared<const DrawList>(std::move(drawing)));
}

int Texture::width() const {
    if (const auto* bitmap = std::get_if<Bitmap>(&m_source))
        return bitmap->width;
    if (const auto* drawing = std::get_if<std::shared_ptr<const DrawList>>(&m_source))
        return (*drawing)->width;
    // A resource holds just its path, so its size counts as 0.
    return 0;
}

int Texture::height() const {
    if (const auto* bitmap = std::get_if<Bitmap>(&m_source))
        return bitmap->height;
    if (const auto* drawing = std::get_if<std::shared_ptr<const DrawList>>(&m_source))
        return (*drawing)->height;
    return 0;
}

void Texture::write(int x, int y, int width, int height, const std::uint8_t* pixels, int stride) {
    auto* bitmap = std::get_if<Bitmap>(&m_source);
    if (!bitmap || !pixels)
        return;
    // The area is cut to the bitmap and the source offset follows: x = -2 and width = 5 fill
    // columns 0 to 2, starting 2 pixels into each source row. The stride is in bytes.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, bitmap->width), y1 = std::min(y + height, bitmap->height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int bpp = bitmap->bytesPerPixel();
    for (int row = y0; row < y1; ++row)
        std::memcpy(bitmap->at(x0, row),
                    pixels + static_cast<std::ptrdiff_t>(row - y) * stride + static_cast<std::ptrdiff_t>(x0 - x) * bpp,
                    static_cast<std::size_t>(x1 - x0) * bpp);
    // Equal ends mean that nothing is pending. Otherwise the ranges join, gap included: {2, 4} and
    // {10, 12} give {2, 12}.
    if (m_writtenRows.begin == m_writtenRows.end)
        m_writtenRows = {y0, y1};
    else
        m_writtenRows = {std::min(m_writtenRows.begin, y0), std::max(m_writtenRows.end, y1)};
}

// Null layers undo the grouping and put the page back to 0.
void Texture::setLayers(std::shared_ptr<const TextureLayers> layers, int page) {
    m_layers = std::move(layers);
    m_page = m_layers ? std::clamp(page, 0, TextureLayers::kMostPages - 1) : 0;
}

// Empties the record although the method is const, so a range goes only to the first caller that
// takes it.
Texture::Rows Texture::takeWrittenRows() const {
    return std::exchange(m_writtenRows, Rows{});
}

} // namespace tw
