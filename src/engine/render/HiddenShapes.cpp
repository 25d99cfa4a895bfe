#include "engine/render/HiddenShapes.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tw {
namespace {

/// The most boxes that hide, of the largest, that each shape is tested against.
constexpr std::size_t kMostCovers = 32;
/// How many batches back a batch looks for one that it can join.
constexpr std::size_t kLookBack = 64;

bool inside(const PixelBox& a, const PixelBox& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

bool overlaps(const PixelBox& a, const PixelBox& b) {
    return !a.empty() && !b.empty() && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

PixelBox united(const PixelBox& a, const PixelBox& b) {
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

long area(const PixelBox& box) {
    return static_cast<long>(box.width) * box.height;
}

/// Whether the two batches' triangles can be drawn in one call.
bool compatible(const DrawList& list, const Batch& a, const Batch& b) {
    if (a.liquid != b.liquid || !(a.stencil == b.stencil) || !a.stencilClear.empty() || !b.stencilClear.empty())
        return false;
    if (a.liquid >= 0)
        return a.texture == b.texture;
    const auto fits = [](std::uint32_t x, std::uint32_t y) { return x == 0 || y == 0 || x == y; };
    const bool pictures =
        fits(a.texture, b.texture) || Texture::sharesCall(*list.textures[a.texture], *list.textures[b.texture]);
    return pictures && fits(a.alphaTexture, b.alphaTexture);
}

/// Marks the masks that no shape left is drawn through: their writing and clearing change nothing that shows.
void dropUnreadMasks(const DrawList& list, std::vector<bool>& hidden) {
    std::uint8_t read = 0; // the mask bits that a shape tested since that mask's last clearing
    for (std::size_t i = 0; i < list.shapes.size(); ++i) {
        if (hidden[i])
            continue;
        const ShapeSpan& shape = list.shapes[i];
        const StencilState& stencil = list.batches[shape.batch].stencil;
        read |= stencil.test;
        if (list.batches[shape.batch].stencilClear.empty())
            continue;
        if (!(read & stencil.write)) {
            hidden[i] = true;
            // No shape goes into a batch older than its mask's first: the shapes since the mask began are the last
            // ones in batches from that on.
            for (std::size_t k = i; k > 0; --k) {
                const ShapeSpan& earlier = list.shapes[k - 1];
                if (earlier.batch < shape.maskFrom)
                    break;
                if (earlier.writesMask && earlier.batch < shape.maskTo)
                    hidden[k - 1] = true;
            }
        }
        read &= static_cast<std::uint8_t>(~stencil.write);
    }
}

/// Marks the shapes that later ones hide.
std::vector<bool> hiddenShapes(const DrawList& list) {
    const std::vector<ShapeSpan>& shapes = list.shapes;
    std::vector<bool> hidden(shapes.size(), false);
    std::vector<bool> maskDropped(list.batches.size(), false);
    std::vector<PixelBox> covers;
    for (std::size_t i = shapes.size(); i-- > 0;) {
        const ShapeSpan& shape = shapes[i];
        if (shape.writesMask) {
            hidden[i] = maskDropped[shape.batch];
            continue;
        }
        if (shape.touched.empty() ||
            std::ranges::any_of(covers, [&](const PixelBox& cover) { return inside(shape.touched, cover); })) {
            hidden[i] = true;
            // A mask that changes only pixels painted over later changes nothing that shows.
            if (!list.batches[shape.batch].stencilClear.empty())
                for (std::uint32_t b = shape.maskFrom; b < shape.maskTo && b < maskDropped.size(); ++b)
                    maskDropped[b] = true;
            continue;
        }
        if (shape.covered.empty() ||
            std::ranges::any_of(covers, [&](const PixelBox& cover) { return inside(shape.covered, cover); }))
            continue;
        std::erase_if(covers, [&](const PixelBox& cover) { return inside(cover, shape.covered); });
        if (covers.size() < kMostCovers) {
            covers.push_back(shape.covered);
        } else {
            auto smallest = std::ranges::min_element(covers, {}, area);
            if (area(*smallest) < area(shape.covered))
                *smallest = shape.covered;
        }
    }
    dropUnreadMasks(list, hidden);
    return hidden;
}

} // namespace

void dropHidden(DrawList& list) {
    if (list.shapes.empty())
        return;
    const std::vector<bool> hidden = hiddenShapes(list);

    // The shapes that stay, by their batch, in the order drawn.
    std::vector<std::vector<std::uint32_t>> kept(list.batches.size());
    for (std::uint32_t i = 0; i < list.shapes.size(); ++i)
        if (!hidden[i])
            kept[list.shapes[i].batch].push_back(i);

    // Batch anew: a batch joins an earlier one that it can be drawn with past batches that share no pixel with it, as
    // the order between those makes no difference.
    struct Joined {
        Batch batch;
        PixelBox touched;
        std::vector<std::uint32_t> shapes;
    };
    std::vector<Joined> joined;
    for (std::size_t b = 0; b < list.batches.size(); ++b) {
        if (kept[b].empty())
            continue;
        const Batch& batch = list.batches[b];
        PixelBox touched;
        for (const std::uint32_t i : kept[b])
            touched = united(touched, list.shapes[i].touched);
        std::size_t target = joined.size();
        const std::size_t floor = joined.size() - std::min(joined.size(), kLookBack);
        // The earliest that it can reach, as the recording does.
        for (std::size_t j = joined.size(); j-- > floor;) {
            if (compatible(list, joined[j].batch, batch))
                target = j;
            if (overlaps(joined[j].touched, touched) || !joined[j].batch.stencilClear.empty())
                break;
        }
        if (target == joined.size()) {
            joined.push_back({batch, {}, {}});
        } else {
            Batch& into = joined[target].batch;
            into.texture = std::max(into.texture, batch.texture);
            into.alphaTexture = std::max(into.alphaTexture, batch.alphaTexture);
        }
        joined[target].touched = united(joined[target].touched, touched);
        joined[target].shapes.insert(joined[target].shapes.end(), kept[b].begin(), kept[b].end());
    }

    std::vector<std::uint32_t> indices;
    indices.reserve(list.indices.size());
    std::vector<Batch> batches;
    std::vector<ShapeSpan> shapes;
    for (Joined& group : joined) {
        Batch batch = group.batch;
        batch.firstIndex = static_cast<std::uint32_t>(indices.size());
        for (const std::uint32_t i : group.shapes) {
            ShapeSpan shape = list.shapes[i];
            const auto from = list.indices.begin() + list.batches[shape.batch].firstIndex + shape.offset;
            shape.batch = static_cast<std::uint32_t>(batches.size());
            shape.offset = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
            indices.insert(indices.end(), from, from + shape.count);
            shapes.push_back(shape);
        }
        batch.indexCount = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
        batches.push_back(batch);
    }
    // A mask's clearing names the batches that wrote it, which have moved: it is not dropped again.
    for (ShapeSpan& shape : shapes)
        shape.maskFrom = shape.maskTo = 0;

    // Only the textures that some batch or shape samples are made: a batch of a set of layers names one of its pages,
    // and its shapes the others.
    std::vector<std::uint32_t> slot(list.textures.size(), 0);
    std::vector<TexturePtr> textures{list.textures.front()};
    const auto keep = [&](std::uint32_t& used) {
        if (used == 0)
            return;
        if (slot[used] == 0) {
            slot[used] = static_cast<std::uint32_t>(textures.size());
            textures.push_back(list.textures[used]);
        }
        used = slot[used];
    };
    for (Batch& batch : batches) {
        keep(batch.texture);
        keep(batch.alphaTexture);
    }
    for (ShapeSpan& shape : shapes)
        keep(shape.texture);

    list.indices = std::move(indices);
    list.batches = std::move(batches);
    list.shapes = std::move(shapes);
    list.textures = std::move(textures);
}

} // namespace tw
