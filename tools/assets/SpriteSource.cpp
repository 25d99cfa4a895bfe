/*
 * Turns an SVG file into pixels in two stages. SpriteSource::read parses the markup for the root
 * element's attributes, checks them and settles density and page size. SpriteSource::rasterise
 * later renders the kept text at that size, so it relies on the fields that read has set. Markup,
 * attributes or drawing that fail end in an AssetError carrying the file.
 */
#include "SpriteSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace tw::assets {
namespace {

using Attributes = std::map<std::string, std::string>;

// GMarkup calls this at each opening tag; setting the error makes the running parse fail, which
// rootAttributes turns into an exception.
void onElement(GMarkupParseContext* context, const char* name, const char** keys, const char** values, void* root,
               GError** error) {
    // Text would depend on the machine's fonts, and the rasteriser drops whatever casts a shadow.
    if (const std::string_view element = name; element == "text" || element == "feDropShadow")
        g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_UNKNOWN_ELEMENT, "<%s> is not supported", name);
    // The stack starts with the element just opened, followed by its parents, so a stack of one
    // entry means the root. Attributes of nested elements, such as a rect's width, are thus passed
    // over.
    const bool isRoot = g_markup_parse_context_get_element_stack(context)->next == nullptr;
    for (; isRoot && *keys; ++keys, ++values)
        static_cast<Attributes*>(root)->emplace(*keys, *values);
}

std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

Attributes rootAttributes(const Path& file, const std::string& svg) {
    Attributes root;
    const GMarkupParser parser{.start_element = onElement};
    g_autoptr(GMarkupParseContext) context = g_markup_parse_context_new(&parser, GMarkupParseFlags{}, &root, nullptr);
    g_autoptr(GError) error = nullptr;
    // Ending the parse is a check of its own: it fails on text that stops while elements are still
    // open.
    if (!g_markup_parse_context_parse(context, svg.data(), std::ssize(svg), &error) ||
        !g_markup_parse_context_end_parse(context, &error))
        throw AssetError(file, firstLine(error->message));
    return root;
}

// Reads exactly N numbers separated by white space. A missing attribute gives nullopt, so that the
// caller picks the default, while a malformed one throws.
template <size_t N>
std::optional<std::array<double, N>> numbers(const Path& file, const Attributes& root, const std::string& name) {
    const auto found = root.find(name);
    if (found == root.end())
        return std::nullopt;
    std::array<double, N> result{};
    std::istringstream in(found->second);
    for (double& number : result)
        in >> number;
    // One word may follow the numbers, and it must be the unit: "64" and "64px" pass, "100%" and a
    // second number for N = 1 do not.
    if (std::string rest; !in || (in >> rest && rest != "px"))
        throw AssetError(file, fmt::format("{} must be {} number{}", name, N, N == 1 ? "" : "s"));
    return result;
}

// Cairo stores colours multiplied by alpha; this divides it out again, rounding to nearest. With
// alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. Alpha 0 returns early, as it would
// divide by zero.
Picture::Pixel straighten(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        return static_cast<uint8_t>(std::min(255U, (((argb >> shift) & 0xff) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

} // namespace

SpriteSource SpriteSource::read(const Path& file, int maxSide) {
    SpriteSource sprite{.file = file, .svg = readFile(file)};
    const Attributes root = rootAttributes(file, sprite.svg);
    const double width = numbers<1>(file, root, "width").value_or(std::array{0.0})[0];
    const double height = numbers<1>(file, root, "height").value_or(std::array{0.0})[0];
    sprite.density = numbers<1>(file, root, "data-density").value_or(std::array{sprite.density})[0];
    // With a limit of 2048, a side of 1500 at density 2 would need 3000 pixels, so it drops to
    // 1500 at density 1. A side of 2100 still fails below.
    if (std::max(width, height) * sprite.density > maxSide)
        sprite.density = 1;
    // A missing width or height arrives here as 0. The undensified size is tested too, because a
    // negative size times a negative density would look valid.
    if (std::min(width, height) <= 0 || std::min(width, height) * sprite.density < 1 ||
        std::max(width, height) * sprite.density > maxSide)
        throw AssetError(file, fmt::format("width and height must come to between 1 and {} pixels", maxSide));

    // Rounded up so that a fraction of a pixel is not cut off: 33.3 at density 2 gives 67.
    sprite.width = static_cast<int>(std::ceil(width * sprite.density));
    sprite.height = static_cast<int>(std::ceil(height * sprite.density));
    sprite.pivot = numbers<2>(file, root, "data-pivot").value_or(std::array{width / 2, height / 2});
    sprite.slice = numbers<4>(file, root, "data-slice").value_or(sprite.slice);
    const auto [left, top, right, bottom] = sprite.slice;
    if (std::min({left, top, right, bottom}) < 0 || left + right > width || top + bottom > height)
        throw AssetError(file, "the borders of data-slice do not fit into the sprite");
    return sprite;
}

Picture SpriteSource::rasterise() const {
    g_autoptr(GError) error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle)
        throw AssetError(file, firstLine(error->message));

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cairo.get(), density, density);
    // In design pixels, since the context is already scaled; derived from the rounded page size so
    // that the drawing fills the whole surface.
    const RsvgRectangle viewport{0, 0, width / density, height / density};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error))
        throw AssetError(file, firstLine(error->message));
    // Cairo asks for a flush before the pixels are read directly.
    cairo_surface_flush(surface.get());

    Picture picture(width, height);
    const unsigned char* row = cairo_image_surface_get_data(surface.get());
    // Rows advance by the stride, which may be longer than the pixels of a row.
    for (int y = 0; y < height; ++y, row += cairo_image_surface_get_stride(surface.get()))
        for (int x = 0; x < width; ++x) {
            uint32_t argb = 0;
            std::memcpy(&argb, row + (x * sizeof argb), sizeof argb);
            picture.at(x, y) = straighten(argb);
        }
    return picture;
}

} // namespace tw::assets
