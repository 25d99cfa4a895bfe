/*
 * Tests the painter's output as data, without drawing it: a test gives shapes to a Painter over a
 * DrawList and then reads the list's vertices, indices, batches and stencil states. Those checks
 * cover how shapes join batches, how clips cut them, how masks take and release stencil bits, and
 * how sliced and tiled sprites are laid out. The painter writes into the list it was made on, so
 * where a list is replaced half way a new painter is made for it. The remaining tests cover the
 * sprite index, named sprites from the built resources, bitmaps and texture writes.
 */
#include "engine/render/Painter.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <random>

namespace tw::testing {
namespace {

/// A sprite of that many design pixels over a texture of its own, with its pivot at the bottom left.
Sprite squareSprite(float side, Sprite::Borders borders = {}) {
    Sprite::Data data;
    data.name = "square";
    data.texture = Texture::blank(static_cast<int>(side), static_cast<int>(side), PixelFormat::Rgba);
    data.size = {side, side};
    data.borders = borders;
    return Sprite(std::move(data));
}

/// The x positions at which the list's vertices lie, to a thousandth of a pixel, sorted and without repeats.
std::vector<float> columns(const DrawList& list) {
    // Rounding first makes positions that differ by a float error equal; sorting then brings them
    // together, because unique removes only neighbouring repeats.
    std::vector<float> xs;
    for (const DrawVertex& v : list.vertices)
        xs.push_back(std::round(v.position.x * 1000) / 1000);
    std::ranges::sort(xs);
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

TEST(PainterTest, MaterialsLiveInTheVerticesAndCostNoBatch) {
    DrawList list(100, 100);
    Painter painter(list);
    const Sprite a = squareSprite(8);
    painter.sprite(a, {0, 0, 10, 10});
    painter.setMaterial(Material::additive());
    painter.sprite(a, {10, 0, 10, 10});
    painter.setMaterial(Material::fill({1, 0, 0, 1}, 0.5f));
    painter.sprite(a, {20, 0, 10, 10});
    ASSERT_EQ(list.batches.size(), 1u);
    // A sprite here takes four vertices, so the additive one starts at 4 and the filled one at 8.
    // The strength 0.5 is kept as a byte: 0.5 x 255 = 127.5, rounded to 128.
    EXPECT_EQ(list.vertices[4].additive, 1);
    EXPECT_EQ(list.vertices[8].fill[3], 128);

    painter.sprite(a, {200, 0, 10, 10});
    EXPECT_EQ(list.triangleCount(), 6u) << "what falls outside the target is dropped";
}

/// A batch as the tests read it: its textures by the letters of the fixture and how many quads it holds.
struct BatchRun {
    std::string picture;
    std::string alpha;
    std::uint32_t quads = 0;
    bool operator==(const BatchRun&) const = default;
};

void PrintTo(const BatchRun& run, std::ostream* out) {
    *out << "{" << run.picture << "," << run.alpha << " x" << run.quads << "}";
}

/// A page of a set of layers.
TexturePtr layeredPage(const std::shared_ptr<const TextureLayers>& layers, int page) {
    auto texture = Texture::blank(8, 8, PixelFormat::Rgba);
    texture->setLayers(layers, page);
    return texture;
}

TEST(PainterTest, PlainColourAPictureAndAnAlphaTextureShareABatchInDrawingOrder) {
    // One letter a quad: pictures a and b, pages p and q of a set of layers, alpha textures g and h (such as the
    // glyphs), f plain colour.
    const auto layers = std::make_shared<const TextureLayers>(TextureLayers{"pq", 8, 8});
    const std::map<char, TexturePtr> textures{{'a', Texture::blank(8, 8, PixelFormat::Rgba)},
                                              {'b', Texture::blank(8, 8, PixelFormat::Rgba)},
                                              {'p', layeredPage(layers, 0)},
                                              {'q', layeredPage(layers, 3)},
                                              {'g', Texture::blank(8, 8, PixelFormat::Alpha)},
                                              {'h', Texture::blank(8, 8, PixelFormat::Alpha)},
                                              {'f', nullptr}};
    const struct {
        std::string quads;
        std::vector<BatchRun> batches;
    } cases[] = {
        {"aaa", {{"a", "", 3}}},
        {"fagfa", {{"a", "g", 5}}}, // a fill, text and sprites of one page in any order
        {"ffg", {{"", "g", 3}}},    // a batch that began with plain colour takes a texture later
        {"aba", {{"a", "", 1}, {"b", "", 1}, {"a", "", 1}}}, // no reordering to merge the two a's
        {"agbg", {{"a", "g", 2}, {"b", "g", 2}}},
        {"ghg", {{"", "g", 1}, {"", "h", 1}, {"", "g", 1}}},
        {"afbf", {{"a", "", 2}, {"b", "", 2}}}, // a fill goes with the batch before it
        {"pqgp", {{"p", "g", 4}}},              // the pages of a set share a call
        {"paq", {{"p", "", 1}, {"a", "", 1}, {"q", "", 1}}},
    };
    for (const auto& [quads, expected] : cases) {
        DrawList list(100, 100);
        Painter painter(list);
        float x = 0;
        for (const char letter : quads) {
            // The quads are 6 wide and 5 apart. The overlap of one pixel rules out joining an
            // earlier batch past the quad before, so the batches follow the letters' order.
            const Vec2 min{x, 0}, max{x + 6, 5}; // each overlaps the one before
            painter.quad(textures.at(letter), {Vertex{min, {0, 0}}, Vertex{{max.x, min.y}, {8, 0}}, Vertex{max, {8, 8}},
                                               Vertex{{min.x, max.y}, {0, 8}}});
            x += 5;
        }
        // Turns a texture slot back into its letter. Slot 0 means no texture and gives an empty
        // string; for a set of layers the slot holds the page that opened the batch, so "pqgp"
        // reads as p.
        const auto letterOf = [&](std::uint32_t slot) {
            for (const auto& [letter, texture] : textures)
                if (slot != 0 && texture == list.textures[slot])
                    return std::string(1, letter);
            return std::string();
        };
        std::vector<BatchRun> batches;
        for (const Batch& batch : list.batches)
            batches.push_back({letterOf(batch.texture), letterOf(batch.alphaTexture), batch.indexCount / 6});
        EXPECT_EQ(batches, expected) << quads;

        // Each corner samples the texture of its own quad, and the quads stay in the order they were drawn.
        ASSERT_EQ(list.indices.size(), quads.size() * 6) << quads;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            // No quad is moved, so the six indices of quad i start at i * 6, and the first of them
            // is its lower left corner, at x = 5i.
            const DrawVertex& corner = list.vertices[list.indices[i * 6]];
            EXPECT_FLOAT_EQ(corner.position.x, static_cast<float>(i) * 5) << quads;
            const Sampling sampling = quads[i] == 'f'                      ? Sampling::None
                                      : quads[i] == 'g' || quads[i] == 'h' ? Sampling::Alpha
                                                                           : Sampling::Picture;
            const int page = quads[i] == 'q' ? 3 : 0;
            // The kind of sampling and the page share one float: page 3 of the set adds 3 *
            // kSamplingPages to the picture's own value. This lets p and q differ although their
            // batch names one texture.
            EXPECT_EQ(corner.sampling, static_cast<float>(static_cast<int>(sampling) + kSamplingPages * page))
                << quads << " quad " << i;
        }
    }
}

TEST(PainterTest, ShapesJoinEarlierBatchesOnlyPastWhatTheyDoNotOverlap) {
    // Many quads at random over two pictures, an alpha texture and plain colour: a quad may be drawn earlier than it
    // was given, but never before one that it overlaps and that was given before it.
    const TexturePtr textures[] = {Texture::blank(8, 8, PixelFormat::Rgba), Texture::blank(8, 8, PixelFormat::Rgba),
                                   Texture::blank(8, 8, PixelFormat::Alpha), nullptr};
    std::mt19937 random(7);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    DrawList list(400, 400);
    Painter painter(list);
    std::vector<Rect> given;
    for (int i = 0; i < 300; ++i) {
        const Rect rect{uniform(0, 380), uniform(0, 380), uniform(2, 40), uniform(2, 40)};
        given.push_back(rect);
        painter.quad(textures[random() % 4],
                     {Vertex{rect.min(), {0, 0}}, Vertex{{rect.x + rect.width, rect.y}, {8, 0}},
                      Vertex{rect.max(), {8, 8}}, Vertex{{rect.x, rect.y + rect.height}, {0, 8}}});
    }
    ASSERT_EQ(list.indices.size(), given.size() * 6);
    EXPECT_LT(list.batches.size(), given.size() / 3) << "most quads find a batch to join";

    // The quads in the order they are drawn, by the vertices that they were given (four each).
    std::vector<std::size_t> drawn;
    // Walks the batches in drawing order. Vertices are numbered in the order given, four a quad,
    // so index 48 belongs to quad 48 / 4 = 12 wherever its batch stands.
    for (const Batch& batch : list.batches) {
        ASSERT_EQ(batch.indexCount % 6, 0u) << "a quad is never split";
        for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6)
            drawn.push_back(list.indices[i] / 4);
    }
    std::vector<std::size_t> position(given.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        position[drawn[i]] = i;
    // Looks at all pairs with a given before b. Pairs that do not overlap may be swapped freely;
    // for the others the earlier must come first.
    int overlapping = 0;
    for (std::size_t a = 0; a < given.size(); ++a)
        for (std::size_t b = a + 1; b < given.size(); ++b)
            if (given[a].overlaps(given[b])) {
                ++overlapping;
                EXPECT_LT(position[a], position[b]) << "quad " << b << " went before quad " << a << ", which it covers";
            }
    EXPECT_GT(overlapping, 100) << "the fixture has overlaps to keep in order";

    // Shapes that only meet along an edge share no pixel: the third quad goes before the second, into the first's
    // batch.
    DrawList row(100, 100);
    Painter abutting(row);
    for (int i = 0; i < 3; ++i) {
        // The quads cover 0 to 5, 5 to 10 and 10 to 15, the outer two with the same picture. If
        // touching at x = 10 counted as overlap there would be three batches.
        const float x = static_cast<float>(i) * 5;
        abutting.quad(textures[i % 2], {Vertex{{x, 0}, {0, 0}}, Vertex{{x + 5, 0}, {8, 0}}, Vertex{{x + 5, 5}, {8, 8}},
                                        Vertex{{x, 5}, {0, 8}}});
    }
    EXPECT_EQ(row.batches.size(), 2u);
}

TEST(PainterTest, AChangeOfStencilOrLiquidStartsABatch) {
    DrawList list(100, 100);
    Painter painter(list);
    const Sprite a = squareSprite(8);
    painter.sprite(a, {0, 0, 10, 10});
    painter.beginMask();
    painter.sprite(a, {0, 0, 10, 10});
    painter.endMask();
    painter.sprite(a, {0, 0, 10, 10});
    painter.sprite(a, {10, 0, 10, 10});
    painter.popMask();
    const std::array<Vertex, 4> corners{Vertex{{0, 0}, {0, 0}}, Vertex{{5, 0}, {8, 0}}, Vertex{{5, 5}, {8, 8}},
                                        Vertex{{0, 5}, {0, 8}}};
    painter.liquid(a.texture(), LiquidShading{}, std::span(&corners, 1));
    painter.sprite(a, {0, 0, 10, 10});
    // Popping the mask leaves a batch without indices that carries only the box to clear, hence
    // the count of 0. The two sprites inside the mask share one batch.
    std::vector<std::uint32_t> counts;
    for (const Batch& batch : list.batches)
        counts.push_back(batch.indexCount / 6);
    // before, the mask, inside it, the mask cleared (over its box, with no triangles), the liquid, after
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{1, 1, 2, 0, 1, 1}));
    EXPECT_EQ(list.batches[3].stencilClear, (PixelBox{0, 0, 11, 11}));
    EXPECT_EQ(list.batches[4].liquid, 0);
    EXPECT_EQ(list.batches[4].texture, list.batches[5].texture) << "the liquid's field is its texture";
}

TEST(PainterTest, AnOpaqueFillOfTheWholeTargetBecomesItsClearColour) {
    const Sprite a = squareSprite(8);
    const struct {
        const char* name;
        std::function<void(Painter&)> before; // set up just before the fill
        bool clears;
    } cases[] = {
        {"an opaque fill", [](Painter&) {}, true},
        {"past the edges", [](Painter& p) { p.setTransform(Affine::scaling({1.5f, 1.5f})); }, true},
        {"additive", [](Painter& p) { p.setMaterial(Material::additive()); }, false},
        {"tinted", [](Painter& p) { p.setMaterial(Material::fill({1, 0, 0, 1}, 0.5f)); }, false},
        {"turned", [](Painter& p) { p.setTransform(Affine::rotation(10)); }, false},
        {"clipped", [](Painter& p) { p.pushClip({0, 0, 50, 50}); }, false},
        {"in a mask",
         [&](Painter& p) {
             p.beginMask();
             p.sprite(a, {0, 0, 10, 10});
             p.endMask();
         },
         false},
    };
    for (const auto& [name, before, clears] : cases) {
        DrawList list(100, 100);
        Painter painter(list);
        // This sprite would leave a batch, so an empty list shows that the fill also discards what
        // was drawn before it.
        painter.sprite(a, {0, 0, 10, 10});
        before(painter);
        painter.fill({0, 0, 100, 100}, {0.2f, 0.4f, 0.6f, 1});
        EXPECT_EQ(list.batches.empty(), clears) << name;
        // The clear colour is expected in steps of 1 / 255: 0.2 x 255 = 51, 0.4 gives 102 and 0.6
        // gives 153.
        EXPECT_EQ(list.clearColor == (Color{51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1}), clears) << name;
    }

    DrawList list(100, 100);
    Painter painter(list);
    painter.fill({0, 0, 100, 100}, {1, 1, 1, 0.5f});
    EXPECT_EQ(list.batches.size(), 1u) << "what shows through is kept";
    painter.fill({0, 0, 100, 99}, {1, 1, 1, 1});
    EXPECT_EQ(list.batches.size(), 1u) << "a fill short of the edge is drawn";
    EXPECT_EQ(list.triangleCount(), 4u);
}

TEST(PainterTest, ClipsCutShapesToTheIntersectionOfTheirRectangles) {
    DrawList list(100, 100);
    Painter painter(list);
    painter.setView(Affine::scaling({10, 10})); // ten pixels a unit
    painter.pushClip({1, 1, 5, 5});
    painter.pushClip({3, 0, 5, 5}); // leaves pixels 30 to 60 across, 10 to 50 up
    painter.fill({0, 0, 10, 10}, {1, 1, 1, 1});
    for (const DrawVertex& v : list.vertices) {
        EXPECT_GE(v.position.x, 30);
        EXPECT_LE(v.position.x, 60);
        EXPECT_GE(v.position.y, 10);
        EXPECT_LE(v.position.y, 50);
    }
    // The fill is two triangles that meet along a diagonal from (0, 0) to (100, 100). The clip's
    // upper edge at 50 cuts it at x = 50, which adds that corner between 30 and 60.
    EXPECT_EQ(columns(list), (std::vector<float>{30, 50, 60})) << "the quad's diagonal crosses the clip at 50";
    EXPECT_TRUE(painter.isVisible({5, 4, 1, 1}));
    EXPECT_FALSE(painter.isVisible({7, 0, 1, 1}));
    const Rect visible = painter.visibleRect();
    EXPECT_NEAR(visible.x, 3, 1e-4);
    EXPECT_NEAR(visible.y, 1, 1e-4);
    EXPECT_NEAR(visible.width, 3, 1e-4);
    EXPECT_NEAR(visible.height, 4, 1e-4);

    // The clipped texture coordinates follow the cut.
    list = DrawList(100, 100);
    Painter cut(list);
    cut.pushClip({0, 0, 50, 100});
    // u rises from 0 to 10 over 100 pixels, so a corner cut at x = 50 must carry u = 5. Keeping 10
    // there would squeeze the picture.
    cut.quad(nullptr, {Vertex{{0, 0}, {0, 0}}, Vertex{{100, 0}, {10, 0}}, Vertex{{100, 10}, {10, 10}},
                       Vertex{{0, 10}, {0, 10}}});
    for (const DrawVertex& v : list.vertices)
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x / 10);

    cut.popClip();
    cut.popClip(); // one too many changes nothing
    EXPECT_EQ(cut.visibleRect(), (Rect{0, 0, 100, 100}));
}

TEST(PainterTest, MasksUseOneStencilBitALevelAndClearItWhenPopped) {
    DrawList list(100, 100);
    Painter painter(list);
    painter.beginMask();
    painter.fill({0, 0, 50, 100}, {1, 1, 1, 1});
    painter.endMask();
    painter.beginMask();
    painter.fill({0, 0, 100, 50}, {1, 1, 1, 1});
    painter.endMask();
    painter.setMaskSide(MaskSide::Outside);
    painter.fill({0, 0, 90, 90}, {1, 1, 1, 1});
    painter.popMask();
    painter.fill({0, 0, 90, 90}, {1, 1, 1, 1});
    painter.popMask();
    painter.fill({0, 0, 90, 90}, {1, 1, 1, 1});

    std::vector<StencilState> states;
    for (const Batch& batch : list.batches)
        states.push_back(batch.stencil);
    // The first mask owns bit 1 and the second bit 2. In the second state ref 3 seen through test
    // 1 asks for the first mask's bit, and written through 2 it sets the second's. Outside the
    // second means bits 1 and 2 compared with 1. A clear writes 0 through the bit of its own
    // level, so the outer mask survives the inner pop.
    const std::vector<StencilState> expected{
        {.test = 0, .ref = 1, .write = 1, .color = false, .cut = true}, // the first mask
        {.test = 1, .ref = 3, .write = 2, .color = false, .cut = true}, // the second, inside the first
        {.test = 3, .ref = 1},                                          // inside the first, outside the second
        {.test = 0, .ref = 0, .write = 2, .color = false},              // the second is cleared
        {.test = 1, .ref = 1},
        {.test = 0, .ref = 0, .write = 1, .color = false}, // the first is cleared
        {},
    };
    EXPECT_EQ(states, expected);
}

TEST(PainterTest, AMaskIsClearedOverItsOwnShapesOnly) {
    DrawList list(100, 100);
    Painter painter(list);
    for (const float x : {0.0f, 50.0f}) {
        painter.beginMask();
        painter.fill({x, 0, 10, 10}, {1, 1, 1, 1});
        painter.fill({x + 5, 20, 10, 10}, {1, 1, 1, 1});
        painter.endMask();
        painter.fill({x, 0, 20, 20}, {1, 1, 1, 1});
        painter.popMask();
    }
    // A pixel more round the shapes, for edges that cover part of one.
    std::vector<PixelBox> cleared;
    for (const Batch& batch : list.batches)
        if (!batch.stencilClear.empty())
            cleared.push_back(batch.stencilClear);
    // The first mask's shapes span 0 to 15 across and 0 to 30 up, which the extra pixel makes 16
    // by 31, cut at the target's edge. The second's span 50 to 65, so its box starts at 49 and is
    // 17 wide.
    EXPECT_EQ(cleared, (std::vector<PixelBox>{{0, 0, 16, 31}, {49, 0, 17, 31}}));
}

TEST(PainterTest, MasksPastTheEighthLevelHideNothing) {
    DrawList list(100, 100);
    Painter painter(list);
    // A stencil of eight bits has one for each of the first eight levels. The ninth mask gets
    // none, so what follows is tested against the other eight, 0xFF.
    for (int level = 0; level < 9; ++level) {
        painter.beginMask();
        painter.fill({0, 0, 10, 10}, {1, 1, 1, 1});
        painter.endMask();
    }
    EXPECT_EQ(list.batches.size(), 8u) << "the ninth mask draws nothing";
    painter.fill({0, 0, 10, 10}, {1, 1, 1, 1});
    EXPECT_EQ(list.batches.back().stencil.test, 0xFF);
    for (int level = 0; level < 9; ++level)
        painter.popMask();
    painter.fill({0, 0, 10, 10}, {1, 1, 1, 1});
    EXPECT_EQ(list.batches.back().stencil, StencilState{});
}

TEST(PainterTest, SlicingKeepsBordersAndShrinksThemWhenThereIsNoRoom) {
    const Sprite framed = squareSprite(10, {2, 2, 3, 2});
    DrawList list(100, 100);
    Painter painter(list);
    painter.sliced(framed, {0, 0, 40, 10}, {1, 1, 1, 1}, 2);
    // At scale 2 the left border of 2 takes 4 pixels and the right one of 3 takes 6, so the middle
    // runs from 4 to 40 - 6 = 34.
    EXPECT_EQ(columns(list), (std::vector<float>{0, 4, 34, 40}));
    EXPECT_EQ(list.triangleCount(), 18u) << "nine patches";
    // The middle column shows the sprite between its borders.
    EXPECT_FLOAT_EQ(list.vertices[4].uv.x, 2);

    list = DrawList(100, 100);
    Painter narrow(list);
    narrow.sliced(framed, {0, 0, 5, 10}, {1, 1, 1, 1}, 2); // the borders want 10 pixels across
    // 4 + 6 wanted pixels go into 5, so both borders are halved to 2 and 3. They meet at x = 2 and
    // the middle column has no width left.
    EXPECT_EQ(columns(list), (std::vector<float>{0, 2, 5})) << "borders shrink in proportion, the middle goes";
}

TEST(PainterTest, TilingRepeatsTheMiddleAndCutsTheLastTile) {
    const Sprite tile = squareSprite(10);
    DrawList list(100, 100);
    Painter painter(list);
    painter.tiled(tile, {0, 0, 25, 10}, {1, 1, 1, 1}, 1);
    EXPECT_EQ(columns(list), (std::vector<float>{0, 10, 20, 25}));
    // Vertices 8 to 11 are the third tile, and 9 is its lower right corner. It runs from 20 to 25,
    // half a tile, so its u stops at 5 of 10.
    const DrawVertex& lastTileRight = list.vertices[9];
    EXPECT_FLOAT_EQ(lastTileRight.position.x, 25);
    EXPECT_FLOAT_EQ(lastTileRight.uv.x, 5) << "half of the sprite";

    // Tiny tiles over a huge area are made only where they can show.
    list = DrawList(100, 100);
    Painter huge(list);
    // A tile of 10 at scale 0.1 is one pixel, which would make 4 x 10^12 tiles over the whole
    // area. Only the 100 by 100 inside the target are made, two triangles each.
    huge.tiled(tile, {-1e6f, -1e6f, 2e6f, 2e6f}, {1, 1, 1, 1}, 0.1f);
    EXPECT_EQ(list.triangleCount(), 2u * 100 * 100);
}

TEST(PainterTest, TrianglesWithIndicesOutOfRangeAreSkipped) {
    DrawList list(100, 100);
    Painter painter(list);
    const Vertex corners[] = {{{0, 0}}, {{10, 0}}, {{0, 10}}};
    const std::uint32_t indices[] = {0, 1, 2, 0, 1, 7, 2, 1};
    painter.triangles(nullptr, corners, indices);
    EXPECT_EQ(list.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(SpriteIndexTest, ReadsLinesAndSkipsDamagedOnes) {
    // After name and page come the rectangle, density, pivot and four borders, then optionally the
    // visible and opaque boxes. "broken" has a letter for a number, "short" ends early, and the
    // opaque box of "outside" reaches 4 + 17 = 21 in a sprite 20 wide.
    const std::string text = "badge Sprites/art-0.png 4 8 88 40 2 22 5 1 2 3 4\n"
                             "\n"
                             "broken Sprites/art-0.png 4 8 x 40 2 22 5 0 0 0 0\n"
                             "short Sprites/art-0.png 4 8\n"
                             "other Sprites/art-0.png 100 8 20 20 1 10 10 0 0 0 0\n"
                             "boxed Sprites/art-0.png 200 8 20 10 1 10 5 0 0 0 0 1 2 18 8 4 3 10 4\n"
                             "outside Sprites/art-0.png 200 8 20 10 1 10 5 0 0 0 0 1 2 18 8 4 3 17 4\n";
    int pagesMade = 0;
    const auto sprites = parseSpriteIndex(text, "index.txt", [&](const std::string& page) {
        ++pagesMade;
        return Texture::fromResource(page);
    });
    ASSERT_EQ(sprites.size(), 3u) << "a box that leaves its sprite damages the line";
    const Sprite badge(sprites[0]);
    EXPECT_EQ(badge.name(), "badge");
    // 88 x 40 page pixels at density 2 make 44 x 20. The line puts the pivot 5 below the top,
    // which is 20 - 5 = 15 from the bottom.
    EXPECT_EQ(badge.size(), (Vec2{44, 20})) << "page pixels over density";
    EXPECT_EQ(badge.pivot(), (Vec2{22, 15})) << "turned to count from the bottom";
    EXPECT_EQ(badge.bounds(), (Rect{-22, -15, 44, 20}));
    EXPECT_EQ(badge.borders().right, 3);
    EXPECT_TRUE(badge.hasBorders());
    // Page rows count downwards while the sprite's y runs up, so (1, 0), the lower right corner,
    // has the largest page coordinates: 4 + 88 = 92 and 8 + 40 = 48.
    EXPECT_EQ(badge.uv({0, 1}), (Vec2{4, 8})) << "the top left is the rectangle's origin";
    EXPECT_EQ(badge.uv({1, 0}), (Vec2{92, 48}));
    // The three accepted lines name the same page and still ask for it three times; the damaged
    // ones do not ask.
    EXPECT_EQ(pagesMade, 3) << "the caller shares pages";
    EXPECT_EQ(sprites[0].visiblePixels, (Rect{4, 8, 88, 40})) << "without boxes all of it is visible";
    EXPECT_EQ(sprites[0].opaquePixels, Rect{});
    EXPECT_EQ(sprites[2].visiblePixels, (Rect{201, 10, 18, 8})) << "page pixels";
    EXPECT_EQ(sprites[2].opaquePixels, (Rect{204, 11, 10, 4}));
}

TEST(SpriteTest, EmptyAndMissingSpritesDrawNothing) {
    EXPECT_FALSE(Sprite::find(""));
    EXPECT_FALSE(Sprite::find("no-such-sprite"));
    EXPECT_TRUE(std::ranges::count(Sprite::missedNames(), "no-such-sprite"));
    EXPECT_FALSE(Sprite::fromTexture(nullptr));
    EXPECT_EQ(Sprite().size(), Vec2{});
    DrawList list(10, 10);
    Painter(list).sprite(Sprite(), {0, 0, 5, 5});
    EXPECT_TRUE(list.batches.empty());
}

TEST(SpriteTest, TheBuiltIndexNamesTheGamesSprites) {
    const auto all = Sprite::names();
    ASSERT_FALSE(all.empty()) << "the built resources hold Sprites/index.txt";
    const Sprite first = Sprite::find(all.front());
    ASSERT_TRUE(first);
    EXPECT_GT(first.size().x, 0);
    EXPECT_TRUE(Sprite::exists(all.back()));
}

TEST(SpriteTest, TheFiguresPagesAreOneSetOfLayersAnAtlas) {
    // The hero's head and a costume's hat lie on different pages of the figures' atlas.
    const Sprite head = Sprite::find("spy_head"), hat = Sprite::find("cos_astronaut_hat");
    ASSERT_TRUE(head && hat);
    ASSERT_NE(head.texture(), hat.texture());
    ASSERT_TRUE(head.texture()->layers());
    // The two pages share one TextureLayers, which is what lets them be drawn in one batch; the
    // page number tells them apart within it.
    EXPECT_EQ(head.texture()->layers(), hat.texture()->layers());
    EXPECT_NE(head.texture()->page(), hat.texture()->page());
    EXPECT_FALSE(Sprite::find("ui_button_green").texture()->layers()) << "the interface's pages stand alone";
    // Every sprite of the set lies inside a layer.
    for (const std::string& name : Sprite::names())
        if (const Sprite sprite = Sprite::find(name); sprite.texture()->layers() == head.texture()->layers()) {
            // uv({1, 0}) is the corner with the largest page coordinates, so checking it against
            // the layer's size covers the whole sprite.
            EXPECT_LE(sprite.uv({1, 0}).x, static_cast<float>(head.texture()->layers()->width)) << name;
            EXPECT_LE(sprite.uv({1, 0}).y, static_cast<float>(head.texture()->layers()->height)) << name;
        }
}

TEST(BitmapTest, HalvingAveragesEachTwoByTwo) {
    Bitmap bitmap = Bitmap::blank(3, 2, PixelFormat::Alpha);
    const std::uint8_t values[] = {0, 100, 40, 200, 20, 80};
    std::copy_n(values, 6, bitmap.pixels.data());
    const Bitmap half = bitmap.halved();
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.height, 1);
    // The first pixel is (0 + 100 + 200 + 20) / 4 = 80. The third column has no partner, so the
    // second is (40 + 80) / 2 = 60 and the width rounds up to 2.
    EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{80, 60})) << "the odd column stands for itself";
}

TEST(BitmapTest, RefusesWhatIsNotAPictureOrTooLarge) {
    EXPECT_FALSE(Bitmap::decode(""));
    EXPECT_FALSE(Bitmap::decode("GIF89a not at all"));
    EXPECT_TRUE(Bitmap::decode(Bitmap::blank(8192, 1).encodePng()));
    EXPECT_FALSE(Bitmap::decode(Bitmap::blank(8193, 1).encodePng())) << "wider than any texture needs";
    Bitmap small = Bitmap::blank(3, 2);
    std::string png = small.encodePng();
    png.resize(png.size() / 2);
    // The caller names the picture in its one line: the decoder itself says nothing.
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Bitmap::decode(png)) << "cut short";
    std::string damaged = small.encodePng();
    // In a PNG the signature and header chunk take 33 bytes, so byte 40 is the last letter of the
    // next chunk's type, which that chunk's checksum covers.
    damaged[40] ^= 0x55;
    EXPECT_FALSE(Bitmap::decode(damaged)) << "a chunk that fails its check";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(BitmapTest, PngKeepsPremultipliedColour) {
    Bitmap bitmap = Bitmap::blank(3, 1); // clear, half covered and opaque
    // PNG defines colour as not multiplied by alpha, so red 128 at alpha 128 stands for 255 there.
    // The round trip has to bring back 128 exactly.
    const std::uint8_t halfRed[4] = {128, 0, 0, 128}, opaque[4] = {10, 200, 30, 255};
    std::copy_n(halfRed, 4, bitmap.at(1, 0));
    std::copy_n(opaque, 4, bitmap.at(2, 0));
    const auto back = Bitmap::decode(bitmap.encodePng());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->pixels, bitmap.pixels);
}

TEST(TextureTest, WritesAreClippedAndTheirRowsRemembered) {
    auto texture = Texture::blank(4, 4, PixelFormat::Alpha);
    const std::uint8_t ink[] = {1, 2, 3, 4, 5, 6};
    // Rows of ink are 3 apart, also for the column that is cut: the first row keeps 1 and 2, the
    // second starts at 4 and puts 5 at (3, 2).
    texture->write(2, 1, 3, 2, ink, 3); // a column falls off the right edge
    const Bitmap& pixels = std::get<Bitmap>(texture->source());
    EXPECT_EQ(pixels.at(2, 1)[0], 1);
    EXPECT_EQ(pixels.at(3, 2)[0], 5);
    const Texture::Rows rows = texture->takeWrittenRows();
    // Rows 1 and 2 were written; end is one past the last. Taking them resets the record, so the
    // second call gives an empty range.
    EXPECT_EQ(rows.begin, 1);
    EXPECT_EQ(rows.end, 3);
    EXPECT_EQ(texture->takeWrittenRows().end, 0) << "taken once";
    EXPECT_EQ(Texture::fromResource("Sprites/page.png")->width(), 0);
}

} // namespace
} // namespace tw::testing
