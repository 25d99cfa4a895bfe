/*
 * Turns PNG and JPEG bytes into premultiplied RGBA pixels, halves pictures, and writes bitmaps out
 * as PNG. Decoding reads the size that the header declares first, so that an oversized picture is
 * refused before memory is taken for its pixels. PNG then goes to libpng and JPEG to SDL_image,
 * and both paths end in `premultiply`. Encoding divides the alpha out again into an SDL surface
 * and collects the file in a string. Failures come back as an empty optional or an empty string.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <memory>

namespace tw {
namespace {

/// Larger pictures are refused before they are decoded: a damaged or hostile header must not cost gigabytes.
constexpr int kMaxSidePixels = 8192;
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// The most significant byte comes first: 00 00 01 2C gives 300. The caller checks beforehand that
// `at + count` lies within `bytes`.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

/// The size that a PNG or JPEG header declares, or nothing when the bytes are neither.
std::optional<std::pair<std::uint32_t, std::uint32_t>> declaredSize(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) {
        // After the signature's 8 bytes come the first chunk's length and type, 4 bytes each, so
        // the width starts at 16, the height at 20, and both end at 24.
        if (bytes.size() < 24)
            return std::nullopt;
        return std::pair{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
    }
    if (!bytes.starts_with("\xff\xd8"))
        return std::nullopt;
    // Walks the JPEG segments to the first frame header.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[at]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        // 0xFF may be repeated as padding before a marker, so one byte is skipped and the walk
        // looks again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size())
                return std::nullopt;
            // A frame header stores the height before the width, the reverse of PNG.
            return std::pair{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20. Even a length of 0 moves on by 2, so the walk ends.
        at += 2 + length;
    }
    return std::nullopt;
}

/// Colour times alpha, as the renderer blends; files and decoders hold straight colour.
void premultiply(std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        // Most of an atlas page is either empty or opaque, which the sum below leaves as it is or clears.
        const unsigned alpha = rgba[3];
        if (alpha == 255)
            continue;
        if (alpha == 0) {
            rgba[0] = rgba[1] = rgba[2] = 0;
            continue;
        }
        // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100.
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<std::uint8_t>((rgba[c] * alpha + 127) / 255);
    }
}

/// PNG through the decoder's own interface, which keeps its complaints to itself: a damaged picture is then
/// reported once, by the caller that knows its name.
std::optional<Bitmap> decodePng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    // `decode` has already checked the declared size, so this takes at most 8192 x 8192 x 4 bytes,
    // which is 256 MiB.
    Bitmap bitmap = Bitmap::blank(static_cast<int>(image.width), static_cast<int>(image.height), PixelFormat::Rgba);
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    premultiply(bitmap.pixels.data(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    return bitmap;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}

} // namespace

Bitmap Bitmap::blank(int width, int height, PixelFormat format) {
    Bitmap bitmap;
    bitmap.width = std::max(0, width);
    bitmap.height = std::max(0, height);
    bitmap.format = format;
    bitmap.pixels.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height * bitmap.bytesPerPixel(), 0);
    return bitmap;
}

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    const auto size = declaredSize(bytes);
    if (!size || size->first == 0 || size->second == 0 || size->first > kMaxSidePixels || size->second > kMaxSidePixels)
        return std::nullopt;
    if (bytes.starts_with(kPngSignature))
        return decodePng(bytes);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return std::nullopt;
    Surface loaded{IMG_Load_RW(stream, 1)};
    if (!loaded)
        return std::nullopt;
    // RGBA32 names the order of the bytes in memory whatever the CPU's endianness, so the rows can
    // be copied as they are.
    Surface rgba{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba || rgba->w > kMaxSidePixels || rgba->h > kMaxSidePixels)
        return std::nullopt;

    Bitmap bitmap = blank(rgba->w, rgba->h, PixelFormat::Rgba);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        // Copied row by row because a surface's pitch may be wider than its pixels, while a
        // `Bitmap` has no padding.
        std::copy_n(row, static_cast<std::size_t>(bitmap.width) * 4, bitmap.at(0, y));
    }
    premultiply(bitmap.pixels.data(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    return bitmap;
}

Bitmap Bitmap::halved() const {
    Bitmap half = blank((width + 1) / 2, (height + 1) / 2, format);
    const int bpp = bytesPerPixel();
    for (int y = 0; y < half.height; ++y) {
        // At an odd edge the second row or column falls back on the first: with width 5, the last
        // output column has x0 = x1 = 4 and counts that column twice, so the sum is still divided
        // by 4.
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, width - 1);
            const std::uint8_t* corners[] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
            std::uint8_t* out = half.at(x, y);
            for (int c = 0; c < bpp; ++c)
                out[c] =
                    static_cast<std::uint8_t>((corners[0][c] + corners[1][c] + corners[2][c] + corners[3][c] + 2) / 4);
        }
    }
    return half;
}

std::string Bitmap::encodePng() const {
    Surface surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface)
        return {};
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x, row += 4) {
            const std::uint8_t* in = at(x, y);
            if (format == PixelFormat::Alpha) {
                row[0] = row[1] = row[2] = 255;
                row[3] = in[0];
                continue;
            }
            // Files hold straight colour.
            const unsigned alpha = in[3];
            // The inverse of `premultiply`, rounded: 100 at alpha 128 gives 25564 / 128 = 199.
            // Additive drawing can leave colour greater than alpha, hence the cap at 255.
            for (int c = 0; c < 3; ++c)
                row[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (in[c] * 255 + alpha / 2) / alpha));
            row[3] = in[3];
        }
    }
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return {};
    stream->write = appendToString;
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    stream->hidden.unknown.data1 = &bytes;
    // The 1 makes SDL_image close the stream, which frees it through `close` above; `bytes`
    // belongs to this function and outlives it.
    if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0)
        return {};
    return bytes;
}

} // namespace tw
