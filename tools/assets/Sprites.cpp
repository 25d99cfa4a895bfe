#include "AtlasPacker.h"
#include "Parallel.h"
#include "PictureBoxes.h"
#include "SpriteSource.h"
#include "Steps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>

namespace tw::assets {
namespace {

/// The most that every GL ES 3 device takes, and so the most a sprite is rasterised to.
constexpr int kSpriteSidePixels = 2048;
/// A page of the interface's and the stages' pictures holds a screen's worth of them, so that a screen is drawn in few
/// calls; devices that run the game take textures of this size. A figure's parts are drawn with those of other figures
/// only where many stand together, and a screen that shows a few would decode a large page for them: their pages are
/// smaller.
constexpr int kPageSidePixels = 4096;
constexpr int kFigurePageSidePixels = 2048;
/// Pictures of more page pixels than a third of the screen at density 1, such as backgrounds, have pages of their own.
constexpr long kOwnPageAreaPixels = 720L * 1280 / 3;
constexpr int kBorderPixels = 4;
/// Cells start on multiples of this, so that the first two mipmap levels keep sprites apart.
constexpr int kGridPixels = 4;
/// Part of every cache key: change it when the same SVG is to give other pixels.
constexpr std::string_view kCacheVersion = "sprites 1";

struct Placed {
    const SpriteSource* sprite;
    int x, y;
};

struct Page {
    std::string resource;
    int width = 0;
    int height = 0;
    int border = kBorderPixels;
    std::vector<Placed> sprites;
};

std::vector<Page> pack(const std::vector<SpriteSource>& sprites, int side) {
    std::vector<AtlasItem> items;
    for (const SpriteSource& sprite : sprites)
        items.push_back({sprite.file.stem().string(), sprite.width, sprite.height});
    std::vector<Page> pages;
    for (const AtlasPage& packed : packAtlas(
             items, {.side = side, .border = kBorderPixels, .grid = kGridPixels, .ownPageArea = kOwnPageAreaPixels})) {
        Page& page = pages.emplace_back(Page{.width = packed.width, .height = packed.height, .border = packed.border});
        for (const auto& [item, x, y] : packed.placed)
            page.sprites.push_back({&sprites[item], x, y});
    }
    return pages;
}

/// The sprites by atlas, which is named like its folder: "art/ui".
std::map<std::string, std::vector<SpriteSource>> readAtlases(const Path& assets) {
    std::map<std::string, std::vector<SpriteSource>> atlases;
    std::map<std::string, Path> filesByName;
    for (const char* kind : {"art", "figures"})
        for (const Path& file : filesBelow(assets / kind)) {
            if (file.extension() != ".svg")
                continue;
            const Path relative = file.lexically_relative(assets / kind);
            if (!relative.has_parent_path())
                throw AssetError(file, "a sprite belongs in the folder of an atlas");
            if (relative.string().find_first_of(" \t\n") != std::string::npos)
                throw AssetError(file, "the name of a sprite or atlas may not hold a space");
            if (const auto [other, isNew] = filesByName.emplace(file.stem().string(), file); !isNew)
                throw AssetError(file, "this sprite name is also used by " + other->second.string());
            atlases[(kind / *relative.begin()).string()].push_back(SpriteSource::read(file, kSpriteSidePixels));
        }
    return atlases;
}

std::string spritePng(const SpriteSource& sprite, const Cache& cache) {
    return cache.obtain(fmt::format("{} {}", kCacheVersion, sprite.svg), [&] { return sprite.rasterise().toPng(); });
}

/// A sprite's visible and opaque boxes, as the index gives them: "x y w h x y w h" in its own pixels.
std::string boxesText(const SpriteSource& sprite, const Cache& cache) {
    return cache.obtain(fmt::format("{} boxes {}", kCacheVersion, sprite.svg), [&] {
        const Picture picture = Picture::fromPng(spritePng(sprite, cache));
        const PixelRect visible = visibleBox(picture), opaque = opaqueBox(picture);
        return fmt::format("{} {} {} {} {} {} {} {}", visible.x, visible.y, visible.width, visible.height, opaque.x,
                           opaque.y, opaque.width, opaque.height);
    });
}

std::string pagePng(const Page& page, const Cache& cache) {
    std::string recipe = fmt::format("{} page {} {} {}", kCacheVersion, page.width, page.height, page.border);
    for (const auto& [sprite, x, y] : page.sprites)
        recipe += fmt::format("\n{} {} {}", x, y, contentHash(sprite->svg));

    return cache.obtain(recipe, [&] {
        Picture picture(page.width, page.height);
        for (const Placed& placed : page.sprites) {
            picture.place(Picture::fromPng(spritePng(*placed.sprite, cache)), placed.x, placed.y, page.border);
        }
        return picture.toPng();
    });
}

std::string indexText(const std::vector<Page>& pages, const Cache& cache) {
    std::vector<const Placed*> placed;
    for (const Page& page : pages)
        for (const Placed& sprite : page.sprites)
            placed.push_back(&sprite);
    std::vector<std::string> boxes(placed.size());
    std::vector<std::size_t> order(placed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    forEachInParallel(order, [&](std::size_t i) { boxes[i] = boxesText(*placed[i]->sprite, cache); });

    std::vector<std::string> lines;
    std::size_t next = 0;
    for (const Page& page : pages)
        for (const auto& [sprite, x, y] : page.sprites)
            lines.push_back(fmt::format("{} {} {} {} {} {} {} {} {} {}\n", sprite->file.stem().string(), page.resource,
                                        x, y, sprite->width, sprite->height, sprite->density,
                                        fmt::join(sprite->pivot, " "), fmt::join(sprite->slice, " "), boxes[next++]));
    std::ranges::sort(lines);
    return fmt::to_string(fmt::join(lines, ""));
}

} // namespace

void buildSprites(const Path& assets, const Cache& cache, Output& output) {
    auto atlases = readAtlases(assets);
    std::vector<Page> pages;
    for (const auto& [atlas, sprites] : atlases)
        for (int number = 0;
             Page & page : pack(sprites, atlas.starts_with("figures") ? kFigurePageSidePixels : kPageSidePixels)) {
            page.resource = fmt::format("Sprites/{}-{}.png", atlas, number++);
            pages.push_back(std::move(page));
        }
    forEachInParallel(pages, [&](const Page& page) { output.write(page.resource, pagePng(page, cache)); });
    output.write("Sprites/index.txt", indexText(pages, cache));
}

} // namespace tw::assets
