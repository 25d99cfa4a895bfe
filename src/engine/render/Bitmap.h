#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class PixelFormat {
    Rgba,  ///< Four bytes a pixel, colour premultiplied by alpha.
    Alpha, ///< One byte a pixel: how much of it is covered with white.
};

/// Pixels in memory, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    std::vector<std::uint8_t> pixels;

    static Bitmap blank(int width, int height, PixelFormat format = PixelFormat::Rgba);
    /// From the bytes of a PNG or JPEG file; nothing when they are neither, damaged or unreasonably large.
    static std::optional<Bitmap> decode(std::string_view bytes);

    /// Half as wide and as high, rounded up: each pixel the mean of the two by two it stands for (of those that there
    /// are, at an odd edge). Premultiplied colour averages rightly.
    Bitmap halved() const;

    /// The bytes of a PNG file. For opaque `Rgba` bitmaps, such as screenshots.
    std::string encodePng() const;

    int bytesPerPixel() const { return format == PixelFormat::Rgba ? 4 : 1; }
    std::uint8_t* at(int x, int y) { return pixels.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + offset(x, y); }

private:
    std::size_t offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * bytesPerPixel(); }
};

} // namespace tw
