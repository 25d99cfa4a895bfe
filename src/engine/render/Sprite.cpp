/*
 * Loads the sprite index into one table on the first lookup and answers names from it afterwards.
 * database() reads the text, parseSpriteIndex turns its lines into data, and coverage and layer
 * sets are then attached to the page textures that the sprites share. A sprite is a handle to
 * constant data, so copies share one record and an empty sprite falls back to a static one.
 * Sprites can also be made from a whole texture or, for the disc and the glow, from a computed
 * picture.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/AtlasCoverage.h"
#include "engine/render/SpriteIndex.h"
#include "engine/storage/Resources.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace tw {
namespace {

constexpr std::string_view kIndexResource = "Sprites/index.txt";
/// The side of the generated disc and glow pictures, in pixels.
constexpr int kShapePixels = 64;

struct Database {
    bool loaded = false;
    std::unordered_map<std::string, Sprite> byName;
    // Names that find looked up in vain; each is held once, which limits the log to one entry a
    // name.
    std::set<std::string> missed;
};

/// The figures' atlases hold a figure's body on one page and its costume on another, and figures stand together: the
/// pages of each are drawn as one set of layers. `Sprites/figures/ATLAS-N.png` is page N of ATLAS.
constexpr std::string_view kLayeredPages = "Sprites/figures/";
/// A page ends with the border past its last sprites. One that is larger loses only border pixels beyond its layer.
constexpr float kPageMarginPixels = 4;

// Gathers figure pages by atlas name and gives the pages of each set of two or more a common
// TextureLayers: `hero-0.png` and `hero-1.png` become pages 0 and 1 of `hero`. It needs the filled
// sprite table, because a set's size is measured from its sprites.
void groupLayers(const std::map<std::string, std::shared_ptr<Texture>>& pages,
                 const std::unordered_map<std::string, Sprite>& sprites) {
    struct Set {
        std::map<int, Texture*> pages;
        Vec2 size;
    };
    std::map<std::string, Set> sets;
    // Points into `sets`, which works because the nodes of a std::map stay in place as others are
    // added.
    std::map<const Texture*, Set*> setOf;
    for (const auto& [path, texture] : pages) {
        if (!path.starts_with(kLayeredPages) || !path.ends_with(".png"))
            continue;
        const std::string_view stem =
            std::string_view(path).substr(kLayeredPages.size(), path.size() - kLayeredPages.size() - 4);
        const std::size_t dash = stem.rfind('-');
        // Stays -1 when from_chars stores nothing, as for `hero-` or a number too large for an
        // int. In both cases the parse still stops at the end of the stem, so only the range test
        // rejects the page.
        int number = -1;
        if (dash == std::string_view::npos ||
            std::from_chars(stem.data() + dash + 1, stem.data() + stem.size(), number).ptr !=
                stem.data() + stem.size() ||
            number < 0 || number >= TextureLayers::kMostPages)
            continue;
        Set& set = sets[std::string(stem.substr(0, dash))];
        set.pages[number] = texture.get();
        setOf[texture.get()] = &set;
    }
    for (const auto& [name, sprite] : sprites)
        if (const auto found = setOf.find(sprite.texture().get()); found != setOf.end()) {
            // The sprite's bottom right corner in page pixels. A set takes the farthest reach on
            // each axis over all its pages: corners at (1000, 500) and (800, 900) give 1000 by
            // 900, and 1004 by 904 with the margin.
            const Vec2 corner = sprite.uv({1, 0});
            found->second->size = {std::max(found->second->size.x, corner.x),
                                   std::max(found->second->size.y, corner.y)};
        }
    for (auto& [name, set] : sets) {
        if (set.pages.size() < 2)
            continue;
        auto layers = std::make_shared<TextureLayers>();
        layers->name = name;
        layers->width = static_cast<int>(std::ceil(set.size.x + kPageMarginPixels));
        layers->height = static_cast<int>(std::ceil(set.size.y + kPageMarginPixels));
        for (const auto& [number, texture] : set.pages)
            texture->setLayers(layers, number);
    }
}

Database& database() {
    static Database instance;
    if (!instance.loaded) {
        // Set before reading, so an index that cannot be read is not tried again and the table
        // stays empty.
        instance.loaded = true;
        if (auto text = Resources::read(kIndexResource)) {
            std::map<std::string, std::shared_ptr<Texture>> pages;
            const auto page = [&](const std::string& path) -> TexturePtr {
                // parseSpriteIndex asks for a page at each good line; the map hands the same
                // texture to all sprites of that page, and the coverage and layer lookups by
                // pointer rely on this.
                auto& texture = pages[path];
                if (!texture)
                    texture = Texture::fromResource(path);
                return texture;
            };
            std::map<const Texture*, std::vector<SpriteCoverage>> coverage;
            for (Sprite::Data& data : parseSpriteIndex(*text, kIndexResource, page)) {
                coverage[data.texture.get()].push_back(AtlasCoverage::ofSprite(
                    {data.origin.x, data.origin.y, data.size.x * data.density, data.size.y * data.density},
                    data.visiblePixels, data.opaquePixels));
                // Copied beforehand, because the evaluation order of the arguments below is not
                // fixed and one of them moves data away. For a duplicate name emplace keeps the
                // first sprite.
                std::string name = data.name;
                instance.byName.emplace(std::move(name), Sprite(std::move(data)));
            }
            for (auto& [path, texture] : pages)
                texture->setCoverage(std::make_shared<const AtlasCoverage>(std::move(coverage[texture.get()])));
            groupLayers(pages, instance.byName);
        }
    }
    return instance;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        found.push_back(line.substr(start, end - start));
        at = end;
    }
    return found;
}

// Accepts text only if all of it is a finite number: `12px` fails on the leftover, and `inf` or
// `nan`, which from_chars can read, on the last test.
bool number(std::string_view text, float& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

/// A white picture of `kShapePixels` square whose opacity at a distance from the centre (0 to 1 at the edge) is
/// given by `alpha`.
Sprite shape(std::string name, float (*alpha)(float distance)) {
    Bitmap bitmap = Bitmap::blank(kShapePixels, kShapePixels, PixelFormat::Rgba);
    const float half = kShapePixels / 2.0f;
    for (int y = 0; y < kShapePixels; ++y)
        for (int x = 0; x < kShapePixels; ++x) {
            // Measured from pixel centres. A corner pixel lies at about 1.39, beyond the edge, so
            // `alpha` has to cope with distances over 1.
            const float distance = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            const auto value = static_cast<std::uint8_t>(std::lround(std::clamp(alpha(distance), 0.0f, 1.0f) * 255));
            std::uint8_t* pixel = bitmap.at(x, y);
            // Colour equal to opacity is white with premultiplied alpha.
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = value;
        }
    Sprite::Data data;
    data.name = std::move(name);
    data.texture = Texture::fromBitmap(std::move(bitmap));
    data.size = {kShapePixels, kShapePixels};
    data.pivot = {half, half};
    return Sprite(std::move(data));
}

} // namespace

std::vector<Sprite::Data> parseSpriteIndex(std::string_view text, std::string_view source,
                                           const std::function<TexturePtr(const std::string&)>& pageTexture) {
    std::vector<Sprite::Data> sprites;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        const auto fields = words(line);
        if (fields.empty())
            continue;
        float values[19] = {};
        // Two names leave 11 or 19 numbers. With a single field this wraps round to a huge value,
        // but good is false then and count goes unused.
        const std::size_t count = fields.size() - 2;
        bool good = fields.size() == 13 || fields.size() == 21;
        for (std::size_t i = 0; good && i < count; ++i)
            good = number(fields[i + 2], values[i]);
        const float x = values[0], y = values[1], w = values[2], h = values[3], density = values[4];
        const float pivotX = values[5], pivotY = values[6];
        const float left = values[7], top = values[8], right = values[9], bottom = values[10];
        good = good && w > 0 && h > 0 && density > 0 && x >= 0 && y >= 0;
        // The boxes lie in the sprite.
        const auto inside = [&](const float* box) {
            return box[0] >= 0 && box[1] >= 0 && box[2] >= 0 && box[3] >= 0 && box[0] + box[2] <= w &&
                   box[1] + box[3] <= h;
        };
        good = good && (count == 11 || (inside(values + 11) && inside(values + 15)));
        if (!good) {
            log::warning("Sprites: line {} of {} is damaged and skipped", lineNumber, source);
            continue;
        }
        Sprite::Data data;
        data.name = fields[0];
        // Asked for only after the checks, so a damaged line creates no page.
        data.texture = pageTexture(std::string(fields[1]));
        data.origin = {x, y};
        // A rectangle of 200 by 100 page pixels at density 2 is 100 by 50 design pixels. The pivot
        // is turned over with that height: 10 from the top becomes 40 from the bottom.
        data.size = {w / density, h / density};
        data.pivot = {pivotX, data.size.y - pivotY};
        data.density = density;
        data.borders = {left, top, right, bottom};
        data.visiblePixels = {x, y, w, h};
        if (count > 11) {
            data.visiblePixels = {x + values[11], y + values[12], values[13], values[14]};
            data.opaquePixels = {x + values[15], y + values[16], values[17], values[18]};
        }
        sprites.push_back(std::move(data));
    }
    return sprites;
}

Sprite Sprite::find(std::string_view name) {
    if (name.empty())
        return {};
    Database& db = database();
    if (auto found = db.byName.find(std::string(name)); found != db.byName.end())
        return found->second;
    if (db.missed.emplace(name).second)
        log::missing("sprite", name);
    return {};
}

bool Sprite::exists(std::string_view name) {
    return !name.empty() && database().byName.contains(std::string(name));
}

std::vector<std::string> Sprite::missedNames() {
    const Database& db = database();
    return {db.missed.begin(), db.missed.end()};
}

std::vector<std::string> Sprite::names() {
    std::vector<std::string> all;
    for (const auto& [name, sprite] : database().byName)
        all.push_back(name);
    std::ranges::sort(all);
    return all;
}

// A texture made by fromResource reports a width and height of 0, so it gives a sprite of size 0.
Sprite Sprite::fromTexture(TexturePtr texture, float density) {
    if (!texture || density <= 0)
        return {};
    Data data;
    data.size = {texture->width() / density, texture->height() / density};
    data.pivot = data.size / 2;
    data.density = density;
    data.texture = std::move(texture);
    return Sprite(std::move(data));
}

Sprite Sprite::disc() {
    // The edge fades over about one and a half pixels of the picture.
    static const Sprite instance = shape("disc", [](float d) { return (1 - d) * (kShapePixels / 2.0f) / 1.5f; });
    return instance;
}

Sprite Sprite::glow() {
    // Beyond the edge the square would rise again, to about 0.88 in the corners, so it is cut to 0
    // there.
    static const Sprite instance = shape("glow", [](float d) { return d >= 1 ? 0.0f : (1 - d * d) * (1 - d * d); });
    return instance;
}

bool Sprite::hasBorders() const {
    const Borders& b = borders();
    return b.left > 0 || b.top > 0 || b.right > 0 || b.bottom > 0;
}

Rect Sprite::bounds() const {
    if (!m_data)
        return {};
    return {-m_data->pivot.x, -m_data->pivot.y, m_data->size.x, m_data->size.y};
}

// Fractions run upward and texture pixels downward. With origin (64, 32), size 100 by 50 and
// density 2, (0, 0) gives (64, 132) and (1, 1) gives (264, 32).
Vec2 Sprite::uv(Vec2 fraction) const {
    if (!m_data)
        return {};
    const Vec2 pixels = m_data->size * m_data->density;
    return {m_data->origin.x + fraction.x * pixels.x, m_data->origin.y + (1 - fraction.y) * pixels.y};
}

// The empty record is static so that the accessors can return references into it.
const Sprite::Data& Sprite::data() const {
    static const Data empty;
    return m_data ? *m_data : empty;
}

} // namespace tw
