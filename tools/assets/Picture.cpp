/*
 * Holds an RGBA picture in one packed array, converts it from and to PNG in memory through
 * libpng's simplified interface, and copies pictures into larger ones.
 */
#include "Picture.h"

#include <algorithm>
#include <png.h>
#include <stdexcept>

namespace tw::assets {

Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

Picture Picture::fromPng(std::string_view png) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        image.format = PNG_FORMAT_RGBA;
        Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
        // The row stride of 0 tells libpng that rows follow each other without gaps, as they do in
        // `m_pixels`.
        if (png_image_finish_read(&image, nullptr, picture.m_pixels.data(), 0, nullptr))
            return picture;
    }
    throw std::runtime_error(std::string("the asset cache holds a damaged picture: ") + image.message);
}

std::string Picture::toPng() const {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(m_width),
                    .height = static_cast<png_uint_32>(m_height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // This is an upper bound for the buffer; the write sets `size` to the bytes really used, and
    // the string is cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, m_pixels.data(), 0, nullptr))
        throw std::runtime_error(std::string("cannot encode a picture: ") + image.message);
    png.resize(size);
    return png;
}

void Picture::place(const Picture& source, int left, int top, int border) {
    // With a border of 2, x starts at -2 and is clamped to column 0. The target must have room for
    // the border too, as `at` checks no bounds.
    for (int y = -border; y < source.m_height + border; ++y)
        for (int x = -border; x < source.m_width + border; ++x)
            at(left + x, top + y) =
                source.at(std::clamp(x, 0, source.m_width - 1), std::clamp(y, 0, source.m_height - 1));
}

} // namespace tw::assets
