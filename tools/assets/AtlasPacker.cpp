/*
 * Sorts the pictures by name and cuts that order greedily into runs, each as long as the search
 * finds one page to hold. A trial packs a run from scratch onto an empty skyline, so trials share
 * nothing. Pictures too large to share skip the search and follow on pages of their own.
 */
#include "AtlasPacker.h"

#include "Skyline.h"

#include <algorithm>
#include <optional>

namespace tw::assets {
namespace {

struct Packer {
    const std::vector<AtlasItem>& items;
    int side;
    int border;
    int grid;
    long ownPageArea;

    // Rounds up to a multiple of the grid, which must be at least 1: 50 pixels with a border of 2
    // and a grid of 8 take 56.
    int cellSide(int pictureSide) const { return (pictureSide + 2 * border + grid - 1) / grid * grid; }

    // Whatever passes here as shared has a cell no larger than an empty page, which is why
    // packAtlas may take a run of one as fitting. The area is computed as long before it is
    // compared.
    bool needsOwnPage(const AtlasItem& item) const {
        const long area = static_cast<long>(item.width) * item.height;
        return area > ownPageArea || cellSide(std::max(item.width, item.height)) > side;
    }

    /// One page holding all of `run`, or nothing when they do not fit. The tallest go first, which packs a skyline
    /// tightly.
    std::optional<AtlasPage> packRun(std::vector<std::size_t> run) const {
        // Works on its own copy of the run; pictures of equal height keep their name order, so the
        // same run packs the same way each time.
        std::ranges::stable_sort(run, std::greater{}, [&](std::size_t i) { return items[i].height; });
        AtlasPage page{.border = border};
        Skyline room(side);
        for (const std::size_t i : run) {
            const int width = cellSide(items[i].width), height = cellSide(items[i].height);
            const auto spot = room.take(width, height);
            if (!spot)
                return std::nullopt;
            // The skyline answers the cell's corner, and the picture lies one border further in.
            page.placed.push_back({i, spot->x + border, spot->y + border});
            page.width = std::max(page.width, spot->x + width);
            page.height = std::max(page.height, spot->y + height);
        }
        return page;
    }
};

} // namespace

std::vector<AtlasPage> packAtlas(const std::vector<AtlasItem>& items, const AtlasLayout& layout) {
    const Packer packer{items, layout.side, layout.border, layout.grid, layout.ownPageArea};
    std::vector<std::size_t> shared, own;
    for (std::size_t i = 0; i < items.size(); ++i)
        (packer.needsOwnPage(items[i]) ? own : shared).push_back(i);
    std::ranges::stable_sort(shared, {}, [&](std::size_t i) { return items[i].name; });
    std::ranges::stable_sort(own, {}, [&](std::size_t i) { return items[i].name; });

    std::vector<AtlasPage> pages;
    for (auto next = shared.begin(); next != shared.end();) {
        // The longest run from here that one page holds: the length doubles while it fits, then is halved down.
        const auto fits = [&](std::ptrdiff_t length) { return packer.packRun({next, next + length}); };
        const std::ptrdiff_t left = shared.end() - next;
        // `good` is a length that fits and `bad` one taken not to, at first one past the end. With
        // 11 left and room for 7, the probes 2 and 4 fit and 8 does not; then 6 and 7 fit, and 7
        // is taken.
        std::ptrdiff_t good = 1, bad = left + 1;
        for (std::ptrdiff_t probe = 2; probe <= left; probe *= 2) {
            if (!fits(probe)) {
                bad = probe;
                break;
            }
            good = probe;
        }
        while (bad - good > 1) {
            const std::ptrdiff_t middle = (good + bad) / 2;
            (fits(middle) ? good : bad) = middle;
        }
        pages.push_back(*fits(good));
        next += good;
    }
    for (const std::size_t i : own)
        pages.push_back({.width = items[i].width, .height = items[i].height, .border = 0, .placed = {{i, 0, 0}}});
    return pages;
}

} // namespace tw::assets
