#pragma once

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tw {

struct DrawList;
class AtlasCoverage;

/// Pages of one atlas that are drawn together, such as the bodies and the costumes of figures: a GPU holds them as the
/// layers of one array texture, so that one call can sample any of them. Every layer has the size of the largest page,
/// which lies at its top left.
struct TextureLayers {
    /// At most this many pages make one set: the renderer finds a page's layer in a table of that size.
    static constexpr int kMostPages = 16;
    std::string name;
    int width = 1;
    int height = 1;
};

/// A picture that can be drawn. It only says where its pixels come from, so it needs no GL context: the renderer
/// fetches them when it first draws it. Texture coordinates are in pixels from the top left everywhere.
class Texture {
public:
    struct Resource {
        std::string path;
    };
    using Source = std::variant<Resource, Bitmap, std::shared_ptr<const DrawList>>;

    /// A half-open range of rows.
    struct Rows {
        int begin = 0;
        int end = 0;
    };

    /// A PNG among the resources. Its size reads 0, as the file is not opened until it is drawn.
    static std::shared_ptr<Texture> fromResource(std::string path);
    /// A transparent texture to `write` into, such as a glyph atlas.
    static std::shared_ptr<Texture> blank(int width, int height, PixelFormat format);
    static std::shared_ptr<Texture> fromBitmap(Bitmap bitmap);
    /// From the bytes of a PNG or JPEG file; null when they are neither, damaged or unreasonably large.
    static std::shared_ptr<Texture> decode(std::string_view bytes);
    /// What a recorded drawing looks like.
    static std::shared_ptr<Texture> fromDrawing(DrawList drawing);

    explicit Texture(Source source) : m_source(std::move(source)) {}

    int width() const;
    int height() const;

    /// Replaces a rectangle of a texture made from pixels. `pixels` are in the texture's format, `stride` bytes a row.
    /// What falls outside the texture is dropped.
    void write(int x, int y, int width, int height, const std::uint8_t* pixels, int stride);

    const Source& source() const { return m_source; }
    /// For an atlas page: what its sprites' pixels hide and leave, so that drawing can skip what cannot show. Null
    /// for other textures.
    const AtlasCoverage* coverage() const { return m_coverage.get(); }
    void setCoverage(std::shared_ptr<const AtlasCoverage> coverage) { m_coverage = std::move(coverage); }
    /// For a page of a set of layers: the set, and the page's number in it (below `TextureLayers::kMostPages`).
    const std::shared_ptr<const TextureLayers>& layers() const { return m_layers; }
    int page() const { return m_page; }
    void setLayers(std::shared_ptr<const TextureLayers> layers, int page);
    /// Whether one call can sample both: the same texture, or two pages of one set of layers.
    static bool sharesCall(const Texture& a, const Texture& b) {
        return &a == &b || (a.m_layers && a.m_layers == b.m_layers);
    }
    /// The rows written since the last call, for the renderer to upload.
    Rows takeWrittenRows() const;

private:
    Source m_source;
    std::shared_ptr<const AtlasCoverage> m_coverage;
    std::shared_ptr<const TextureLayers> m_layers;
    int m_page = 0;
    mutable Rows m_writtenRows;
};

using TexturePtr = std::shared_ptr<const Texture>;

} // namespace tw
