#include "Parallel.h"
#include "Skyline.h"
#include "SpriteSource.h"
#include "Steps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>

namespace tw::assets {
namespace {

constexpr int kPageSidePixels = 2048;
constexpr int kBorderPixels = 4;
/// Cells start on multiples of this, so that the first two mipmap levels keep sprites apart.
constexpr int kGridPixels = 4;
constexpr int kOwnPageAreaPixels = kPageSidePixels * kPageSidePixels / 4;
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
    Skyline room{kPageSidePixels};
};

int cellSide(int spriteSide) {
    return (spriteSide + 2 * kBorderPixels + kGridPixels - 1) / kGridPixels * kGridPixels;
}

bool needsOwnPage(const SpriteSource& sprite) {
    return sprite.width * sprite.height > kOwnPageAreaPixels ||
           cellSide(std::max(sprite.width, sprite.height)) > kPageSidePixels;
}

bool tryToPlace(Page& page, const SpriteSource& sprite) {
    const int width = cellSide(sprite.width);
    const int height = cellSide(sprite.height);
    const auto spot = page.room.take(width, height);
    if (!spot)
        return false;
    page.sprites.push_back({&sprite, spot->x + kBorderPixels, spot->y + kBorderPixels});
    page.width = std::max(page.width, spot->x + width);
    page.height = std::max(page.height, spot->y + height);
    return true;
}

std::vector<Page> pack(std::vector<SpriteSource>& sprites) {
    std::ranges::stable_sort(sprites, std::greater{}, &SpriteSource::height);
    std::vector<Page> pages;
    for (const SpriteSource& sprite : sprites)
        if (!needsOwnPage(sprite) && !std::ranges::any_of(pages, [&](Page& page) { return tryToPlace(page, sprite); }))
            tryToPlace(pages.emplace_back(), sprite);
    for (const SpriteSource& sprite : sprites)
        if (needsOwnPage(sprite))
            pages.push_back(
                {.width = sprite.width, .height = sprite.height, .border = 0, .sprites = {{&sprite, 0, 0}}});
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
            atlases[(kind / *relative.begin()).string()].push_back(SpriteSource::read(file, kPageSidePixels));
        }
    return atlases;
}

std::string pagePng(const Page& page, const Cache& cache) {
    std::string recipe = fmt::format("{} page {} {} {}", kCacheVersion, page.width, page.height, page.border);
    for (const auto& [sprite, x, y] : page.sprites)
        recipe += fmt::format("\n{} {} {}", x, y, contentHash(sprite->svg));

    return cache.obtain(recipe, [&] {
        Picture picture(page.width, page.height);
        for (const Placed& placed : page.sprites) {
            const std::string png = cache.obtain(fmt::format("{} {}", kCacheVersion, placed.sprite->svg),
                                                 [&] { return placed.sprite->rasterise().toPng(); });
            picture.place(Picture::fromPng(png), placed.x, placed.y, page.border);
        }
        return picture.toPng();
    });
}

std::string indexText(const std::vector<Page>& pages) {
    std::vector<std::string> lines;
    for (const Page& page : pages)
        for (const auto& [sprite, x, y] : page.sprites)
            lines.push_back(fmt::format("{} {} {} {} {} {} {} {} {}\n", sprite->file.stem().string(), page.resource, x,
                                        y, sprite->width, sprite->height, sprite->density,
                                        fmt::join(sprite->pivot, " "), fmt::join(sprite->slice, " ")));
    std::ranges::sort(lines);
    return fmt::to_string(fmt::join(lines, ""));
}

} // namespace

void buildSprites(const Path& assets, const Cache& cache, Output& output) {
    auto atlases = readAtlases(assets);
    std::vector<Page> pages;
    for (auto& [atlas, sprites] : atlases)
        for (int number = 0; Page & page : pack(sprites)) {
            page.resource = fmt::format("Sprites/{}-{}.png", atlas, number++);
            pages.push_back(std::move(page));
        }
    forEachInParallel(pages, [&](const Page& page) { output.write(page.resource, pagePng(page, cache)); });
    output.write("Sprites/index.txt", indexText(pages));
}

} // namespace tw::assets
