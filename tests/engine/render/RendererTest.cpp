/*
 * Renders small scenes through the real renderer and checks single pixels or draw statistics of
 * the result. A test adds cameras first, then drawables, takes a Bitmap with shot() and compares
 * it at chosen points; changes made between two shots show in the second one. In the usual frame a
 * camera at the origin sees -1 to 1 both ways at 32 pixels a unit, so a world coordinate w lies at
 * pixel (w + 1) * 32, with y counted from the bottom. The liquid tests use a larger frame and
 * their own conversion.
 */
#include "GlFixture.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidDrop.h"
#include "engine/render/LiquidEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"

namespace tw::testing {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
// Given as x, y, width and height, so it spans -1 to 1 both ways, the whole of what an unmoved
// camera shows.
const Rect kWholeView{-1, -1, 2, 2};

/// A bitmap whose pixels are given row by row from the top, one colour a letter.
Bitmap paintedBitmap(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long as it.
    Bitmap bitmap = Bitmap::blank(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            std::uint8_t* p = bitmap.at(x, y);
            // A letter sets its colour and full alpha; another character, such as '.', leaves the
            // pixel as the blank bitmap has it, which the tests use as transparent.
            switch (rows[y][x]) {
            case 'r': p[0] = 255, p[3] = 255; break;
            case 'g': p[1] = 255, p[3] = 255; break;
            case 'b': p[2] = 255, p[3] = 255; break;
            default: break;
            }
        }
    return bitmap;
}

/// A sprite over such a bitmap.
Sprite paintedSprite(const std::vector<std::string>& rows, Sprite::Borders borders = {}) {
    // The size is read from the bitmap before it is moved into the texture; after the move it
    // could no longer be relied on. The pivot is the centre, so a sprite spreads evenly round its
    // object's position.
    Bitmap bitmap = paintedBitmap(rows);
    Sprite::Data data;
    data.name = "painted";
    data.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    data.pivot = data.size / 2;
    data.borders = borders;
    data.texture = Texture::fromBitmap(std::move(bitmap));
    return Sprite(std::move(data));
}

// With the default rect a block covers the view, so whichever of two such blocks is in front
// decides the colour of any pixel.
Block& addBlock(std::string_view name, Color color, Rect rect = kWholeView, SortingLayer layer = SortingLayer::Default,
                int order = 0) {
    return Object::create(name).add<Block>(color, rect, layer, order);
}

TEST_F(GlTest, DrawsBySortingLayerThenOrderThenDepthThenTreeOrder) {
    struct Case {
        SortingLayer firstLayer;
        int firstOrder;
        float firstZ;
        SortingLayer secondLayer;
        int secondOrder;
        float secondZ;
        bool firstInFront;
    };
    const Case cases[] = {
        {SortingLayer::Default, 0, 0, SortingLayer::Default, 0, 0, false},   // tree order
        {SortingLayer::Pin, 0, 0, SortingLayer::Character, 0, 0, true},      // layer beats tree order
        {SortingLayer::Default, 5, 0, SortingLayer::Default, 4, 0, true},    // order beats tree order
        {SortingLayer::Background, 9, 0, SortingLayer::UI, -9, 0, false},    // layer beats order
        {SortingLayer::Default, 0, 0, SortingLayer::Default, 0, 0.5f, true}, // the farther goes behind
    };
    for (const Case& c : cases) {
        // Resetting first destroys the old world before the next one is constructed; the
        // assignment alone would build the new one while the old one still lived. Each case thus
        // starts with no objects left from the one before.
        world.reset();
        world = std::make_unique<World>();
        addCamera();
        Block& first = addBlock("First", kRed, kWholeView, c.firstLayer, c.firstOrder);
        first.transform().setLocalZ(c.firstZ);
        Block& second = addBlock("Second", kBlue, kWholeView, c.secondLayer, c.secondOrder);
        second.transform().setLocalZ(c.secondZ);
        // Both blocks cover the view, so the centre pixel has the colour of the one drawn last. On
        // a full tie that is Second, which was created later.
        EXPECT_EQ(pixel(shot(), 32, 32), rgb(c.firstInFront ? kRed : kBlue))
            << first.sortingLayerName() << " " << c.firstOrder << " against " << second.sortingLayerName() << " "
            << c.secondOrder;
    }
}

TEST_F(GlTest, CamerasDrawTheirLayersByDepthIntoTheirViewports) {
    Camera& main = addCamera("Main", 0);
    main.cullingMask = Layers::bit(0);
    Camera& side = addCamera("Side", 1);
    side.cullingMask = Layers::bit(3);
    // The right half is pixels 32 to 64, with the side camera's centre at 48. Its view is as high
    // as the full one, so the scale stays 32 pixels a unit and the green block, 0.5 wide, covers
    // 40 to 56. Pixel 36 is therefore inside the viewport but beside the block.
    side.viewport = {0.5f, 0, 0.5f, 1};
    side.backgroundColor = kBlue;
    addBlock("Red", kRed);
    Block& green = addBlock("Green", kGreen, {-0.25f, -1, 0.5f, 2});
    green.object().setLayer(3);
    // It would cover the red block for the main camera if a disabled drawable were still drawn.
    Object::create("Hidden").add<Block>(kGreen, kWholeView).setEnabled(false);

    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 10, 32), rgb(kRed)) << "the main camera leaves layer 3 out";
    EXPECT_EQ(pixel(frame, 48, 32), rgb(kGreen)) << "the side camera sees layer 3 in the right half";
    EXPECT_EQ(pixel(frame, 36, 32), rgb(kBlue)) << "it paints its own background over what was drawn below";
    // Measuring a frame of the same size must count the same calls as drawing it did.
    EXPECT_EQ(Renderer::measure(kSize, kSize).drawCalls, renderer->stats().drawCalls);
}

TEST_F(GlTest, SlicedSpritesKeepTheirBordersAndTiledOnesRepeat) {
    addCamera();
    // A 10 x 10 picture with a red border of 2 pixels round a green middle.
    std::vector<std::string> rows(10, "rrggggggrr");
    rows[0] = rows[1] = rows[8] = rows[9] = "rrrrrrrrrr";
    const Sprite framed = paintedSprite(rows, {2, 2, 2, 2});
    auto& sliced = Object::create("Sliced").add<SpriteRenderer>(framed);
    sliced.drawMode = DrawMode::Sliced;
    sliced.pixelsPerUnit = 16; // two shot pixels a design pixel
    // 1.5 units are 48 pixels about the centre at 32, hence 8 to 56. A border of 2 design pixels
    // is 2 / 16 of a unit, or 4 pixels, so the left one covers 8 to 12 and the right one 52 to 56.
    sliced.setSize({1.5f, 1.5f});
    Bitmap frame = shot();
    // The sprite spans pixels 8 to 56; its border stays 4 pixels wide.
    EXPECT_EQ(pixel(frame, 9, 32), rgb(kRed));
    EXPECT_EQ(pixel(frame, 18, 32), rgb(kGreen));
    EXPECT_EQ(pixel(frame, 32, 32), rgb(kGreen));
    EXPECT_EQ(pixel(frame, 54, 32), rgb(kRed));
    EXPECT_EQ(pixel(frame, 4, 32), rgb(Color::black()));

    // Tiled, the two-colour picture repeats across instead of stretching.
    sliced.sprite = paintedSprite({"rrbb", "rrbb"});
    sliced.drawMode = DrawMode::Tiled;
    sliced.setSize({1, 0.25f}); // two tiles of 8 shot pixels, from x = 16
    frame = shot();
    // A tile is 4 design pixels, 8 in the shot: red 16 to 20, blue 20 to 24, then red 24 to 28 and
    // blue 28 to 32.
    EXPECT_EQ(pixel(frame, 18, 32), rgb(kRed));
    EXPECT_EQ(pixel(frame, 22, 32), rgb(kBlue));
    EXPECT_EQ(pixel(frame, 26, 32), rgb(kRed)) << "the second tile starts over";
    EXPECT_EQ(pixel(frame, 30, 32), rgb(kBlue));

    sliced.flipX = true;
    sliced.drawMode = DrawMode::Simple;
    // Pixels 29 and 35 lie on either side of the pivot at 32, so unflipped they would be red and
    // blue.
    frame = shot(); // flipped about the pivot: blue on the left
    EXPECT_EQ(pixel(frame, 29, 32), rgb(kBlue));
    EXPECT_EQ(pixel(frame, 35, 32), rgb(kRed));
}

TEST_F(GlTest, AdditiveMaterialsAddLightAndFillMaterialsRecolourTheShape) {
    addCamera();
    addBlock("Blue", kBlue);
    // The additive blocks split the view at y = 32: red is added over the upper half and black
    // over the lower, both on top of the blue one.
    addBlock("Red", kRed, {-1, 0, 2, 1}).material = Material::additive();
    addBlock("Black", Color::black(), {-1, -1, 2, 1}).material = Material::additive();
    auto& shape = Object::create("Shape").add<SpriteRenderer>(paintedSprite({"rr..", "rr.."}), SortingLayer::UI);
    // The shape covers pixels 16 to 48 across and 24 to 40 up. Its samples are taken at y = 28, in
    // the lower half, where what lies behind it is plain blue.
    shape.pixelsPerUnit = 4; // 1 x 0.5 units, left half red
    shape.material = Material::fill(kGreen, 1);

    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 32, 60), rgb({1, 0, 1, 1}));
    EXPECT_EQ(pixel(frame, 32, 4), rgb(kBlue)) << "black adds nothing";
    EXPECT_EQ(pixel(frame, 20, 28), rgb(kGreen)) << "filled with green";
    EXPECT_EQ(pixel(frame, 44, 28), rgb(kBlue)) << "the transparent half stays transparent";

    // Half way from the sprite's own red to the fill's green, each of the two channels is at about
    // 128.
    shape.material.fillPhase = 0.5f;
    EXPECT_TRUE(near(pixel(shot(), 20, 28), {128, 128, 0}));
}

/// Masks itself twice in a nested way, then draws once more after popping both, then again in a fresh mask.
class NestedMasks : public Drawable {
public:
    void draw(Painter& painter) override {
        // What is filled between beginMask() and endMask() only shapes the mask and is not
        // painted: the left mask is filled with red over the bottom left quarter, yet that quarter
        // must stay black.
        painter.beginMask();
        painter.fill({-1, -1, 1, 2}, kRed); // left half
        painter.endMask();
        painter.beginMask();
        painter.fill({-1, 0, 2, 1}, kRed); // top half
        painter.endMask();
        // Two masks are in force here, so this fill reaches only the quarter they share, the top
        // left one.
        painter.fill(kWholeView, kRed);
        // Each beginMask() needs its own popMask(). Both masks have to be gone before the next one
        // begins, or it would be nested in them.
        painter.popMask();
        painter.popMask();

        painter.beginMask();
        painter.fill({0, -1, 1, 1}, kRed); // bottom right quarter
        painter.endMask();
        painter.fill(kWholeView, kGreen);
        // The mask stays the same and only the side that is drawn changes, so the blue goes where
        // the green could not.
        painter.setMaskSide(MaskSide::Outside);
        painter.fill({0, 0, 1, 1}, kBlue); // top right, outside the mask
        painter.popMask();
    }
};

TEST_F(GlTest, MasksNestAndLeaveNothingBehind) {
    addCamera();
    Object::create("Masks").add<NestedMasks>();
    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 16, 48), rgb(kRed)) << "only where both masks are";
    // The third mask does not cover this pixel but the first one did. Had its mark stayed behind,
    // the green fill would show here.
    EXPECT_EQ(pixel(frame, 16, 16), rgb(Color::black())) << "the left mask's bit was cleared when it was popped";
    EXPECT_EQ(pixel(frame, 48, 16), rgb(kGreen));
    EXPECT_EQ(pixel(frame, 48, 48), rgb(kBlue));
}

TEST_F(GlTest, SpriteMasksShowDrawablesInsideOrOutsideTheirShape) {
    addCamera();
    auto& mask = Object::create("Mask").add<SpriteMask>(Sprite::disc());
    // The disc's radius is 16 pixels about (32, 32). Of the samples, (32, 26) and (32, 38) lie 6
    // from the centre and so inside; (32, 54) lies 22 away and (4, 10) farther still, both
    // outside.
    mask.pixelsPerUnit = 64; // a disc one unit across
    addBlock("Anywhere", kGreen, kWholeView, SortingLayer::Background);
    // Red takes the lower half and blue the upper one, so each sample tests one mask side only.
    // The green block behind keeps the default side and shows wherever the other two are cut away.
    addBlock("Inside", kRed, {-1, -1, 2, 1}).maskSide = MaskSide::Inside;
    addBlock("Outside", kBlue, {-1, 0, 2, 1}).maskSide = MaskSide::Outside;

    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 32, 26), rgb(kRed));
    EXPECT_EQ(pixel(frame, 4, 10), rgb(kGreen)) << "the red half is cut to the disc";
    EXPECT_EQ(pixel(frame, 32, 38), rgb(kGreen)) << "the blue half shows only outside it";
    EXPECT_EQ(pixel(frame, 32, 54), rgb(kBlue));
}

TEST_F(GlTest, LinesHaveRoundEndsAndAnOutline) {
    addCamera();
    auto& line = Object::create("Line").add<LineRenderer>();
    line.points = {{-0.5f, 0}, {0.5f, 0}};
    line.setWidth(0.25f); // 8 pixels
    line.setColor(kRed);
    // The outline is 2 pixels wide and lies within the line's width: the line covers y 28 to 36,
    // and its upper outline 34 to 36.
    line.outlineWidth = 0.0625f;
    line.outlineColor = kBlue;

    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 32, 32), rgb(kRed));
    EXPECT_TRUE(near(pixel(frame, 32, 35), rgb(kBlue), 40)) << "the outer two pixels are the outline";
    EXPECT_EQ(pixel(frame, 32, 40), rgb(Color::black()));
    // The last point is at pixel 48 and the round end adds half the width, 4 pixels, up to 52. So
    // 50 is covered and 54 is not.
    EXPECT_NE(pixel(frame, 50, 32), rgb(Color::black())) << "a round end past the last point";
    EXPECT_EQ(pixel(frame, 54, 32), rgb(Color::black()));
}

TEST_F(GlTest, RenderTexturesCaptureAViewOverTransparencyAndStayOffTheScreen) {
    addCamera("Main", 0).cullingMask = Layers::bit(0);
    Camera& capturing = addCamera("Capturing", 1);
    // The main camera leaves layer 5 out, so the red block can reach the screen only through the
    // captured picture.
    capturing.cullingMask = Layers::bit(5);
    capturing.backgroundColor = kBlue;
    auto& target = capturing.object().add<RenderTexture>(32, 32);
    Block& red = addBlock("Red", kRed, {-1, -1, 1, 2}); // the left half of the captured view
    red.object().setLayer(5);

    const TexturePtr picture = target.capture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 32);
    // This comes after capture() and before shot(): the block must still appear in the picture
    // although it is inactive when the frame is drawn.
    red.object().setActive(false); // the view was recorded when it was captured
    auto& shown = Object::create("Shown").add<SpriteRenderer>(Sprite::fromTexture(picture));
    shown.pixelsPerUnit = 16; // two units across: the whole frame

    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 16, 32), rgb(kRed));
    // Blue here would mean that the capturing camera's background had got into the picture or onto
    // the screen; black is the main camera's own background seen through the picture.
    EXPECT_EQ(pixel(frame, 48, 32), rgb(Color::black())) << "the capture is transparent, and its camera draws nothing";
    EXPECT_FALSE(Object::create("Plain").add<RenderTexture>(8, 8).capture()) << "no camera, no picture";
}

TEST_F(GlTest, ScreenshotsMakePngFiles) {
    addCamera();
    addBlock("Red", kRed, {-1, -1, 1, 2});
    const Bitmap frame = shot();
    const auto decoded = Bitmap::decode(frame.encodePng());
    ASSERT_TRUE(decoded);
    // PNG loses nothing, so the pixels must come back exactly equal, with no tolerance.
    EXPECT_EQ(decoded->pixels, frame.pixels);
}

TEST_F(GlTest, AtlasSpritesShowTheirPartOfThePage) {
    addCamera();
    // The green button's face is green in its middle, and its sprite is 80 design pixels wide.
    auto& button = Object::create("Button").add<SpriteRenderer>("ui_button_green");
    ASSERT_TRUE(button.sprite);
    button.pixelsPerUnit = 40; // two units across: the whole frame
    // This colour is also what the second shot is compared with, once the missing sprite has been
    // put in front.
    const Rgb middle = pixel(shot(), 32, 36);
    EXPECT_GT(middle.g, middle.r + 60);
    EXPECT_GT(middle.g, middle.b + 60);

    auto& missing =
        Object::create("Missing").add<SpriteRenderer>(Sprite::fromTexture(Texture::fromResource("none.png")));
    missing.sortingOrder = 1;
    EXPECT_EQ(pixel(shot(), 32, 36), middle) << "a missing page shows nothing, and the frame goes on";
}

TEST_F(GlTest, TheLayersOfASetGrowAsItsPagesAreFirstDrawn) {
    addCamera();
    // The three pages share this one object, which makes them layers of the same set and lets them
    // be drawn together.
    const auto layers = std::make_shared<const TextureLayers>(TextureLayers{"rgb", 8, 8});
    // Pages of three sizes, shown as squares of a unit that overlap in turn, the first alone at first.
    const std::string letters = "rgb";
    std::vector<Object*> squares;
    for (int i = 0; i < 3; ++i) {
        // Sides of 8, 6 and 4 pixels, each with as many pixels per unit, so all three squares come
        // out one unit wide whatever the size of their page.
        const int side = 8 - 2 * i;
        auto page = Texture::fromBitmap(paintedBitmap(
            std::vector(static_cast<std::size_t>(side),
                        std::string(static_cast<std::size_t>(side), letters[static_cast<std::size_t>(i)]))));
        // The layer numbers are 0, 5 and 10, so the later pages need room beyond what the first
        // one took.
        page->setLayers(layers, 5 * i);
        auto& square = Object::create("Square").add<SpriteRenderer>(Sprite::fromTexture(std::move(page)));
        square.pixelsPerUnit = static_cast<float>(side);
        square.sortingOrder = i;
        // The centres are at -0.5, -0.1 and 0.3 on both axes, so the squares cover about pixels 0
        // to 32, 13 to 45 and 26 to 58, each in front of the one before.
        square.transform().setLocalPosition(
            {-0.5f + 0.4f * static_cast<float>(i), -0.5f + 0.4f * static_cast<float>(i)});
        square.object().setActive(i == 0);
        squares.push_back(&square.object());
    }
    // This shot has to come before the others are switched on: it draws the first page alone, so
    // the layers must grow afterwards with that page already in them.
    EXPECT_EQ(pixel(shot(), 16, 16), rgb(kRed));
    for (Object* square : squares)
        square->setActive(true);
    const Bitmap frame = shot();
    EXPECT_EQ(renderer->stats().drawCalls, 1) << "one call for the three pages";
    EXPECT_EQ(pixel(frame, 4, 4), rgb(kRed)) << "the first page is kept as the layers grow";
    EXPECT_EQ(pixel(frame, 20, 20), rgb(kGreen));
    // Right of the red square and below the blue one, which starts at about y = 26, so only the
    // green one covers it.
    EXPECT_EQ(pixel(frame, 40, 14), rgb(kGreen));
    EXPECT_EQ(pixel(frame, 36, 36), rgb(kBlue));
    EXPECT_EQ(pixel(frame, 60, 60), rgb(Color::black()));
}

TEST_F(GlTest, PicturesLargerThanTheGpuTakesAreHalvedToFit) {
    // The limit is in force only while the renderer is constructed, and that renderer keeps to it
    // in the shot below. Setting 0 straight afterwards keeps the limit of 4 from reaching
    // renderers made later.
    Renderer::setMostTextureSide(4);
    renderer = std::make_unique<Renderer>();
    Renderer::setMostTextureSide(0);
    addCamera();
    // Eight pixels a side, red on the left and green on the right: on its own and as a page of a set of layers.
    const std::vector<std::string> rows(8, "rrrrgggg");
    auto page = Texture::fromBitmap(paintedBitmap(rows));
    page->setLayers(std::make_shared<const TextureLayers>(TextureLayers{"halved", 8, 8}), 0);
    const Sprite sprites[] = {paintedSprite(rows), Sprite::fromTexture(std::move(page))};
    for (int i = 0; i < 2; ++i) {
        auto& shown = Object::create("Shown").add<SpriteRenderer>(sprites[i]);
        // The pictures are shown by their stated 8 pixels, so each stays one unit wide although
        // its texture is halved to 4. The two fill pixels 0 to 32 and 32 to 64.
        shown.pixelsPerUnit = 8;
        shown.transform().setLocalPosition({-0.5f + static_cast<float>(i), 0});
    }
    ::testing::internal::CaptureStderr();
    // Capturing begins before this shot because the textures are halved while it is drawn, not
    // when they are made.
    const Bitmap frame = shot();
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "") << "the halving is told";
    for (const int left : {0, 32}) {
        // The samples lie near the outer edges of each picture, well away from the seam between
        // the colours in its middle.
        EXPECT_EQ(pixel(frame, left + 4, 32), rgb(kRed)) << left;
        EXPECT_EQ(pixel(frame, left + 28, 32), rgb(kGreen)) << left;
    }
}

TEST_F(GlTest, WritesIntoATextureShowInTheNextFrame) {
    addCamera();
    const auto atlas = Texture::blank(4, 4, PixelFormat::Alpha);
    auto& shown = Object::create("Glyphs").add<SpriteRenderer>(Sprite::fromTexture(atlas));
    shown.pixelsPerUnit = 2; // the whole frame
    shown.color = kRed;
    // This shot also draws the texture once while it is still empty, so the next one can succeed
    // only if the later write reaches a texture already in use.
    EXPECT_EQ(pixel(shot(), 8, 56), rgb(Color::black()));
    const std::uint8_t ink[] = {255, 255};
    // Column 0, row 0, two pixels wide and one high, with 2 bytes to a row of the source. A
    // texture pixel is 16 shot pixels wide, so the ink covers x 0 to 32 and y 48 to 64, in the
    // sprite's red.
    atlas->write(0, 0, 2, 1, ink, 2); // the top row's left half
    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 4, 60), rgb(kRed));
    EXPECT_EQ(pixel(frame, 56, 60), rgb(Color::black()));
}

TEST_F(GlTest, DrawsIntoTheWindowToo) {
    addCamera();
    addBlock("Red", kRed, {-1, -1, 1, 1});
    // No bitmap comes back from drawing into the window, so the test goes by the statistics: one
    // rectangle is two triangles.
    renderer->draw({0, 0, 16, 16});
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().triangles, 2) << "the block: the background is the colour the window is cleared to";
}

// Sets up two cameras that split the scene by layer: the stage camera draws everything but the
// liquid, and the liquid camera, with the effect on it, sees only the drops. The tests move or
// reconfigure them through the two pointers, which the world's objects own.
class LiquidTest : public GlTest {
protected:
    static constexpr int kShotSize = 256; // one unit is 128 pixels
    static constexpr int kLiquidLayer = 4;

    void SetUp() override {
        // The base set-up has to run first, since the cameras below are added to what it prepares.
        GlTest::SetUp();
        Camera::setScreenSize({kShotSize, kShotSize}); // outlines of 4 pixels
        stage = &addCamera("Stage", 0);
        stage->cullingMask = ~Layers::bit(kLiquidLayer);
        liquid = &addCamera("Liquid", 1);
        liquid->cullingMask = Layers::bit(kLiquidLayer);
        // A red background that is to be cleared to would be plain to see; the merging test
        // expects black beside the drops to show that the effect keeps it off the screen.
        liquid->clearsColor = true;
        liquid->backgroundColor = kRed;
        liquid->object().add<LiquidEffect>();
    }
    LiquidDrop& addDrop(Vec2 at, bool needsEffect = true) {
        Object& object = Object::create("Drop");
        object.setLayer(kLiquidLayer);
        object.transform().setLocalPosition(at);
        auto& drop = object.add<LiquidDrop>(LiquidLook::water(), 0.3f);
        drop.needsEffect = needsEffect;
        return drop;
    }
    // Turns a point of the view into a pixel: (-0.35, 0) becomes (0.65 * 128, 128), so (83, 128).
    // It takes the camera to be at the origin; once the stage camera has moved, the point is a
    // place in the frame and no longer in the world. Coordinates must be at least -1 and below 1
    // to fall inside the picture.
    Rgb at(const Bitmap& frame, Vec2 world) {
        const Vec2 p = (world + Vec2{1, 1}) * (kShotSize / 2.0f);
        return pixel(frame, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    Camera* stage = nullptr;
    Camera* liquid = nullptr;
};

// Tests each channel by itself against the range from a to b, widened by the tolerance at both
// ends. The two colours may come in either order, as each channel sorts its own bounds.
bool between(Rgb value, Color a, Color b, int tolerance = 12) {
    const Rgb x = rgb(a), y = rgb(b);
    const auto inside = [&](int v, int p, int q) {
        return v >= std::min(p, q) - tolerance && v <= std::max(p, q) + tolerance;
    };
    return inside(value.r, x.r, y.r) && inside(value.g, x.g, y.g) && inside(value.b, x.b, y.b);
}

TEST_F(LiquidTest, DropsMergeIntoOneOutlinedSurfaceDrawnWithTheCameraBefore) {
    const LiquidLook water = LiquidLook::water();
    // Drops of radius 0.3, 0.7 apart: their summed strength reaches the cutoff between them.
    addDrop({-0.35f, 0});
    addDrop({0.35f, 0});
    const Bitmap frame = shot(kShotSize, kShotSize);

    EXPECT_TRUE(between(at(frame, {-0.35f, 0}), water.body, water.deep)) << "the inside shows the body";
    // The middle is 0.35 from both centres, close to where a lone drop would end, so it is filled
    // well inside only because the two strengths add up.
    EXPECT_TRUE(between(at(frame, {0, 0}), water.shallow, water.deep)) << "the drops join in the middle";
    EXPECT_EQ(at(frame, {-0.4f, 0.6f}), rgb(Color::black())) << "the liquid camera paints no background of its own";
    EXPECT_EQ(at(frame, {-0.98f, 0}), rgb(Color::black()));
    // The surface ends about 0.36 from a lone centre: the outline lies just inside that, the highlight below the top.
    EXPECT_TRUE(near(at(frame, {-0.35f - 0.345f, 0}), rgb(water.outline), 40)) << "the outline";
    const Rgb highlight = at(frame, {-0.35f, 0.3f});
    EXPECT_GT(highlight.r, rgb(water.body).r + 40) << "the fresnel highlight along the top whitens the water";

    // Only the stage camera moves and the liquid camera stays where it was, so the shift of the
    // drops must come from the stage's view.
    stage->transform().setLocalPosition({0.35f, 0});
    EXPECT_TRUE(between(at(shot(kShotSize, kShotSize), {0, 0}), water.body, water.deep))
        << "the drop at 0.35 now shows at the centre: it moves with the stage camera";
}

TEST_F(LiquidTest, WithoutTheEffectDropsArePlainBlobs) {
    const LiquidLook water = LiquidLook::water();
    // With its camera inactive the effect does not run, and the stage camera has to take in the
    // liquid layer itself or the drops would not be drawn at all.
    liquid->object().setActive(false);
    stage->cullingMask = Layers::kEverything;
    addDrop({-0.4f, 0});
    addDrop({0.4f, 0});
    const Bitmap frame = shot(kShotSize, kShotSize);
    EXPECT_EQ(at(frame, {-0.4f, 0}), rgb(water.body));
    // The middle is 0.4 from each centre and a blob ends soon after 0.355, where its outline is
    // sampled below, so the gap stays empty.
    EXPECT_EQ(at(frame, {0, 0}), rgb(Color::black())) << "blobs do not merge";
    EXPECT_TRUE(near(at(frame, {-0.4f - 0.355f, 0}), rgb(water.outline)));
}

} // namespace
} // namespace tw::testing
