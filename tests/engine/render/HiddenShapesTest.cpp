#include "GlFixture.h"

#include "engine/render/AtlasCoverage.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlDevice.h"
#include "engine/render/HiddenShapes.h"

#include <array>
#include <random>

namespace tw::testing {
namespace {

/// A page of two 16-pixel sprites laid out as the asset build lays them, each edge repeated round it: a disc-like one
/// with a transparent margin round an opaque middle (soft at its edge), and a striped one opaque all over. Its
/// coverage is what the build would give. The second sprite may be taken from a copy of the page instead, on its own
/// or as another page of a set of layers.
struct TwoSpritePage {
    static constexpr int kSecond = 18;
    enum class Pages { One, Two, TwoLayered };

    explicit TwoSpritePage(Pages pages = Pages::One) {
        Bitmap bitmap = Bitmap::blank(kSecond + 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < bitmap.width; ++x) {
                std::uint8_t* p = bitmap.at(x, y);
                const bool margin = x < 3 || x >= 13 || y < 3 || y >= 13;
                if (x < 16 && !margin) {
                    const bool soft = x == 3 || x == 12 || y == 3 || y == 12;
                    const std::uint8_t alpha = soft ? 128 : 255;
                    p[0] = alpha, p[3] = alpha; // premultiplied red
                } else if (x > 16) {
                    const int column = std::max(0, x - kSecond); // the column left of the sprite repeats its first
                    p[1] = column % 2 ? 255 : 0, p[2] = 200, p[3] = 255;
                }
            }
        const auto coverage = std::make_shared<const AtlasCoverage>(std::vector<SpriteCoverage>{
            AtlasCoverage::ofSprite({0, 0, 16, 16}, {3, 3, 10, 10}, {4, 4, 8, 8}),
            AtlasCoverage::ofSprite({kSecond, 0, 16, 16}, {kSecond, 0, 16, 16}, {kSecond, 0, 16, 16})});
        const auto layers = std::make_shared<const TextureLayers>(TextureLayers{"two", bitmap.width, bitmap.height});
        std::shared_ptr<Texture> made[2];
        for (int i = 0; i < 2; ++i) {
            made[i] = i == 1 && pages == Pages::One ? made[0] : Texture::fromBitmap(bitmap);
            made[i]->setCoverage(coverage);
            if (pages == Pages::TwoLayered)
                made[i]->setLayers(layers, i);
        }
        texture = made[0];
        for (int i = 0; i < 2; ++i) {
            Sprite::Data data;
            data.texture = made[i];
            data.origin = {static_cast<float>(i * kSecond), 0};
            data.size = {16, 16};
            sprites[i] = Sprite(data);
        }
    }
    TexturePtr texture;
    Sprite sprites[2];
};

/// Random drawing of every kind: fills, turned and upright sprites, faded and additive ones, tiles, masks and clips.
void drawAtRandom(Painter& painter, const TwoSpritePage& page, std::mt19937& random) {
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // Corners on whole, half and odd fractions of pixels, where rounding decides.
    const auto at = [&](float low, float high) {
        const float steps[] = {0, 0.5f, 0.25f, 0.37f};
        return std::floor(uniform(low, high)) + steps[random() % 4];
    };
    const auto colour = [&] {
        return Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), random() % 3 ? 1.0f : uniform(0.2f, 1)};
    };
    for (int shape = 0; shape < 14; ++shape) {
        painter.setTransform({});
        painter.setMaterial(random() % 6 ? Material{} : Material::additive());
        const Rect rect{at(-8, 56), at(-8, 56), at(4, 40), at(4, 40)};
        switch (random() % 7) {
        case 0: painter.fill(rect, colour()); break;
        case 1:
            painter.setTransform(Affine::trs(rect.centre(), uniform(0, 90), {1, 1}));
            painter.sprite(page.sprites[random() % 2], Rect::centred({}, rect.size()), colour());
            break;
        case 2: painter.tiled(page.sprites[random() % 2], rect, colour(), uniform(0.5f, 2)); break;
        case 3:
            painter.beginMask();
            painter.sprite(page.sprites[0], rect);
            painter.endMask();
            painter.setMaskSide(std::array{MaskSide::Inside, MaskSide::Outside, MaskSide::Anywhere}[random() % 3]);
            painter.fill(rect.expanded(4), colour());
            painter.popMask();
            break;
        case 4:
            painter.pushClip({at(0, 32), at(0, 32), at(8, 40), at(8, 40)});
            painter.sprite(page.sprites[random() % 2], rect, colour());
            painter.popClip();
            break;
        default: painter.sprite(page.sprites[random() % 2], rect, random() % 2 ? Color::white() : colour()); break;
        }
    }
}

TEST_F(GlTest, DroppingHiddenShapesAndBatchingAnewLeavesEveryPixel) {
    const TwoSpritePage page;
    GlDevice device;
    std::mt19937 random(11);
    std::size_t shapesBefore = 0, shapesAfter = 0, batchesBefore = 0, batchesAfter = 0;
    for (int trial = 0; trial < 150; ++trial) {
        DrawList drawn(kSize, kSize);
        drawn.clearColor = Color::black();
        {
            Painter painter(drawn);
            drawAtRandom(painter, page, random);
        }
        // A second pass, as another camera draws, over the first.
        {
            Painter painter(drawn);
            drawAtRandom(painter, page, random);
        }
        DrawList culled = drawn;
        dropHidden(culled);
        shapesBefore += drawn.shapes.size();
        shapesAfter += culled.shapes.size();
        batchesBefore += drawn.batches.size();
        batchesAfter += culled.batches.size();
        const Bitmap expected = device.drawToBitmap(drawn);
        const Bitmap got = device.drawToBitmap(culled);
        ASSERT_EQ(got.pixels, expected.pixels) << "trial " << trial;
    }
    EXPECT_LT(shapesAfter, shapesBefore - 200) << "later opaque shapes hide some of the earlier ones";
    EXPECT_LT(batchesAfter, batchesBefore);
}

TEST_F(GlTest, PagesOfASetOfLayersDrawAsTheirOwnTexturesWouldInFewerCalls) {
    const TwoSpritePage apart(TwoSpritePage::Pages::Two), layered(TwoSpritePage::Pages::TwoLayered);
    GlDevice device;
    std::size_t callsApart = 0, callsLayered = 0;
    for (int trial = 0; trial < 60; ++trial) {
        std::mt19937 random(100 + trial);
        DrawList one(kSize, kSize), other(kSize, kSize);
        one.clearColor = other.clearColor = Color::black();
        {
            Painter painter(one);
            drawAtRandom(painter, apart, random);
        }
        random.seed(100 + trial);
        {
            Painter painter(other);
            drawAtRandom(painter, layered, random);
        }
        dropHidden(one);
        dropHidden(other);
        const Bitmap expected = device.drawToBitmap(one);
        callsApart += static_cast<std::size_t>(device.stats().drawCalls);
        const Bitmap got = device.drawToBitmap(other);
        callsLayered += static_cast<std::size_t>(device.stats().drawCalls);
        ASSERT_EQ(got.pixels, expected.pixels) << "trial " << trial;
    }
    EXPECT_LT(callsLayered, callsApart);
}

TEST_F(GlTest, AScreenOverOthersCostsOnlyItsOwnDrawing) {
    const TwoSpritePage page;
    DrawList frame(kSize, kSize);
    Painter below(frame);
    for (int i = 0; i < 20; ++i) {
        below.sprite(page.sprites[i % 2], {static_cast<float>(2 + i), 10, 20, 20});
        below.fill({static_cast<float>(2 + i), 30, 8, 8}, {0, 0, 1, 0.5f});
    }
    below.beginMask();
    below.sprite(page.sprites[0], {4, 4, 30, 30});
    below.endMask();
    below.fill({2, 2, 38, 38}, {1, 1, 0, 1});
    below.popMask();
    // An opaque picture over the whole target but a pixel's rim, stretched from the striped sprite.
    Painter over(frame);
    over.sprite(page.sprites[1], {0.6f, 0.6f, kSize - 1.2f, kSize - 1.2f});
    over.fill({20, 20, 4, 4}, {1, 0, 0, 0.5f});
    dropHidden(frame);
    ASSERT_EQ(frame.batches.size(), 1u) << "the screen below, its mask among it, is gone";
    EXPECT_EQ(frame.shapes.size(), 2u);
    EXPECT_EQ(frame.textures.size(), 2u);

    // A mask that nothing is drawn through changes nothing.
    DrawList unread(kSize, kSize);
    Painter masking(unread);
    masking.beginMask();
    masking.sprite(page.sprites[0], {4, 4, 30, 30});
    masking.endMask();
    masking.setMaskSide(MaskSide::Anywhere);
    masking.fill({2, 2, 38, 38}, {1, 1, 0, 0.5f});
    masking.popMask();
    dropHidden(unread);
    ASSERT_EQ(unread.batches.size(), 1u);
    EXPECT_EQ(unread.batches[0].stencil, StencilState{});

    // A turned, faded or additive picture hides nothing, nor does one that a mask cuts.
    for (int kind = 0; kind < 4; ++kind) {
        DrawList list(kSize, kSize);
        Painter painter(list);
        painter.fill({10, 10, 4, 4}, {0, 0, 1, 1});
        Color colour = Color::white();
        if (kind == 0)
            painter.setTransform(Affine::rotation(1));
        if (kind == 1)
            colour.a = 0.99f;
        if (kind == 2)
            painter.setMaterial(Material::additive());
        if (kind == 3) {
            painter.beginMask();
            painter.fill({0, 0, 64, 64}, Color::white());
            painter.endMask();
        }
        painter.sprite(page.sprites[1], {-8, -8, 80, 80}, colour);
        if (kind == 3)
            painter.popMask();
        dropHidden(list);
        EXPECT_EQ(list.shapes.front().touched, (PixelBox{10, 10, 4, 4})) << "kind " << kind;
    }
}

TEST(PainterTest, ARowOfRoomsWithFiguresInThemDrawsInThreeCalls) {
    // Each room: its picture, a figure of another texture over it, and a front over the figure. The rooms stand apart,
    // so that every room's shapes can join the first room's batches of their kinds.
    const TwoSpritePage page;
    const Sprite figure = Sprite::fromTexture(Texture::blank(8, 8, PixelFormat::Rgba));
    DrawList list(400, 100);
    Painter painter(list);
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i) * 40;
        painter.sprite(page.sprites[1], {x, 0, 32, 32});
        painter.sprite(figure, {x + 8, 4, 16, 16});
        painter.sprite(page.sprites[1], {x, 0, 32, 8});
    }
    EXPECT_EQ(list.batches.size(), 3u);
    dropHidden(list);
    EXPECT_EQ(list.batches.size(), 3u) << "batching anew keeps them";
}

TEST(PainterTest, PicturesThatOverlapOnlyInTheirTransparentMarginsShareABatch) {
    // Rooms in a row, each overlapping the next by its transparent margin, and in each gap something of another page:
    // the rooms join one batch past those.
    const TwoSpritePage page;
    const Sprite other = Sprite::fromTexture(Texture::blank(8, 8, PixelFormat::Rgba));
    DrawList list(200, 100);
    Painter painter(list);
    for (int i = 0; i < 5; ++i) {
        const float x = static_cast<float>(i) * 28; // the margins of 3 of 16 pixels, at twice the size, overlap
        painter.sprite(page.sprites[0], {x, 0, 32, 32});
        painter.sprite(other, {x + 28.5f, 12, 3, 8});
    }
    EXPECT_EQ(list.batches.size(), 2u);
    // Without the page's coverage the whole quads overlap, and every room starts a batch.
    DrawList plain(200, 100);
    Painter unknown(plain);
    const Sprite bare = Sprite::fromTexture(Texture::blank(16, 16, PixelFormat::Rgba));
    for (int i = 0; i < 5; ++i) {
        const float x = static_cast<float>(i) * 28;
        unknown.sprite(bare, {x, 0, 32, 32});
        unknown.sprite(other, {x + 28.5f, 12, 3, 8});
    }
    EXPECT_EQ(plain.batches.size(), 10u);
}

} // namespace
} // namespace tw::testing
