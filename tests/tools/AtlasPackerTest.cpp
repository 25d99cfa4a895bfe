#include "AtlasPacker.h"
#include "Picture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

namespace tw::assets {
namespace {

constexpr int kSide = 256;
constexpr int kBorder = 4;
constexpr int kGrid = 4;

/// A picture's cell on its page: the picture and its border.
struct Cell {
    int left, top, right, bottom;
    bool overlaps(const Cell& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

TEST(AtlasPackerTest, EveryPictureFitsOncePaddedAndApartFromTheOthers) {
    // Parts of figures, named as the asset folders name them, in a shuffled order, and two too large to share a page.
    std::vector<AtlasItem> items;
    std::mt19937 random(3);
    for (const char* figure : {"chef", "cowboy", "diver", "pirate", "robot", "wizard"})
        for (const char* part : {"arm", "hat", "leg", "torso", "face"})
            items.push_back({fmt::format("cos_{}_{}", figure, part), static_cast<int>(8 + random() % 60),
                             static_cast<int>(8 + random() % 60)});
    items.push_back({"backdrop", 200, 180});
    items.push_back({"banner", 250, 20}); // too wide with its border
    std::ranges::shuffle(items, random);

    const auto pages =
        packAtlas(items, {.side = kSide, .border = kBorder, .grid = kGrid, .ownPageArea = kSide * kSide / 4});
    std::vector<int> pageOf(items.size(), -1);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const AtlasPage& page = pages[p];
        EXPECT_LE(page.width, kSide);
        EXPECT_LE(page.height, kSide);
        std::vector<Cell> cells;
        for (const AtlasPlacement& at : page.placed) {
            const AtlasItem& item = items[at.item];
            EXPECT_EQ(pageOf[at.item], -1) << item.name << " is placed twice";
            pageOf[at.item] = static_cast<int>(p);
            const Cell cell{at.x - page.border, at.y - page.border, at.x + item.width + page.border,
                            at.y + item.height + page.border};
            EXPECT_GE(cell.left, 0) << item.name;
            EXPECT_GE(cell.top, 0) << item.name;
            EXPECT_LE(cell.right, page.width) << item.name;
            EXPECT_LE(cell.bottom, page.height) << item.name;
            if (page.placed.size() > 1) {
                EXPECT_EQ(page.border, kBorder);
                EXPECT_EQ(cell.left % kGrid, 0) << item.name;
                EXPECT_EQ(cell.top % kGrid, 0) << item.name;
            }
            for (const Cell& other : cells)
                EXPECT_FALSE(cell.overlaps(other)) << item.name << " overlaps another picture's cell";
            cells.push_back(cell);
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_NE(pageOf[i], -1) << items[i].name << " is not placed";

    // The large ones have pages of their own; the parts of a figure share one, unless it is the one that the run of
    // names goes over to the next page on.
    const auto find = [&](std::string_view name) {
        return static_cast<std::size_t>(std::ranges::find(items, name, &AtlasItem::name) - items.begin());
    };
    for (const char* large : {"backdrop", "banner"}) {
        const AtlasPage& page = pages[static_cast<std::size_t>(pageOf[find(large)])];
        EXPECT_EQ(page.placed.size(), 1u) << large;
        EXPECT_EQ(page.border, 0) << large;
    }
    int split = 0;
    for (const char* figure : {"chef", "cowboy", "diver", "pirate", "robot", "wizard"}) {
        std::set<int> used;
        for (const char* part : {"arm", "hat", "leg", "torso", "face"})
            used.insert(pageOf[find(fmt::format("cos_{}_{}", figure, part))]);
        EXPECT_LE(used.size(), 2u) << figure;
        split += used.size() > 1;
    }
    EXPECT_GT(pages.size(), 3u) << "the fixture needs pages to spread over";
    EXPECT_LE(split, static_cast<int>(pages.size()) - 3) << "at most one figure goes over each page's end";
}

TEST(AtlasPackerTest, APlacedPictureRepeatsItsEdgesIntoItsBorder) {
    // Filtering at a picture's edge then mixes its own edge pixels, never a neighbour's.
    Picture small(2, 2);
    small.at(0, 0) = {255, 0, 0, 255};
    small.at(1, 0) = {0, 255, 0, 255};
    small.at(0, 1) = {0, 0, 255, 255};
    small.at(1, 1) = {255, 255, 255, 128};
    Picture page(12, 12);
    page.place(small, 4, 4, 3);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x) {
            const Picture::Pixel& expected = small.at(std::clamp(x - 4, 0, 1), std::clamp(y - 4, 0, 1));
            const Picture::Pixel& got = page.at(x, y);
            EXPECT_EQ(std::tie(got.r, got.g, got.b, got.a), std::tie(expected.r, expected.g, expected.b, expected.a))
                << x << "," << y;
        }
    EXPECT_EQ(page.at(0, 0).a, 0) << "nothing past the border";
    EXPECT_EQ(page.at(9, 9).a, 0);
}

} // namespace
} // namespace tw::assets
