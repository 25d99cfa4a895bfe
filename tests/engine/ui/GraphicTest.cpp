/*
 * Builds the meshes of images and texts and checks their corners, colours and area without drawing
 * anything. The rectangles are centred on their origin, so one 300 wide runs from -150 to 150, and
 * y grows upwards. The tests change an image and build into the same mesh again, which relies on
 * each build replacing what the mesh held. Effects on the same object run as part of the build and
 * change or copy what the graphic put there.
 */
#include "UiFixture.h"

#include "engine/text/Typesetter.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"

#include <set>

namespace tw::testing {
namespace {

/// A 100 x 50 sprite with borders of 10 left and right and 5 top and bottom.
Sprite framed() {
    Sprite::Data data;
    data.name = "framed";
    data.texture = Texture::blank(100, 50, PixelFormat::Rgba);
    data.size = {100, 50};
    data.pivot = {50, 25};
    data.borders = {10, 5, 10, 5};
    return Sprite(std::move(data));
}

// The distinct x positions of the mesh, which show where its patches are cut, whether or not
// neighbours share vertices. The tests compare them exactly, so they choose sizes that divide
// without rounding.
std::set<float> xs(const UiMesh& mesh) {
    std::set<float> out;
    for (const Vertex& vertex : mesh.vertices)
        out.insert(vertex.position.x);
    return out;
}

/// A rectangle of that size centred on the canvas, so that its local rectangle is centred on its origin.
RectTransform& centred(std::string_view name, Vec2 size, Object& canvas) {
    RectTransform& rect = RectTransform::create(name, &canvas);
    rect.setSizeDelta(size);
    return rect;
}

/// The area the triangles cover.
float area(const UiMesh& mesh) {
    float total = 0;
    // Three indices make a triangle. Adding to i, and not subtracting from the unsigned size,
    // keeps an empty mesh from wrapping round to a huge limit.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[mesh.indices[i]].position;
        const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the cross product of two sides. Its sign depends on the winding, hence the absolute
        // value. Triangles that overlap are counted twice, so a total that matches also speaks
        // against overlaps.
        total += std::abs((b - a).cross(c - a)) / 2;
    }
    return total;
}

TEST_F(UiTest, ASlicedImageKeepsItsBorders) {
    RectTransform& rect = centred("Panel", {300, 100}, canvas->object());
    auto& image = rect.object().add<Image>(framed(), ImageType::Sliced);
    UiMesh mesh;
    image.buildMesh(mesh);
    // Each patch is two triangles, so six indices.
    EXPECT_EQ(mesh.indices.size(), 9u * 6) << "nine patches";
    EXPECT_EQ(xs(mesh), (std::set<float>{-150, -140, 140, 150}));
    // The border takes 10 of the sprite's 100 pixels, so its inner edge must sample the sprite at
    // 0.1 however wide the image is drawn.
    for (const Vertex& vertex : mesh.vertices)
        if (vertex.position.x == -140)
            EXPECT_FLOAT_EQ(vertex.uv.x, image.sprite.uv({0.1f, 0}).x) << "the border's edge in the texture";

    // The borders want 10 + 10 but have 10 in all, so each shrinks to 5. They meet at 0 and leave
    // no middle.
    rect.setSizeDelta({10, 100});
    image.buildMesh(mesh);
    EXPECT_EQ(xs(mesh), (std::set<float>{-5, 0, 5})) << "borders shrink together when there is no room";

    // Borders of 10 drawn at twice their size end at -130 and 130.
    image.borderScale = 2;
    rect.setSizeDelta({300, 100});
    image.buildMesh(mesh);
    EXPECT_EQ(xs(mesh), (std::set<float>{-150, -130, 130, 150}));
}

TEST_F(UiTest, ATiledImageRepeatsItsMiddle) {
    RectTransform& rect = centred("Floor", {220, 50}, canvas->object());
    auto& image = rect.object().add<Image>(framed(), ImageType::Tiled);
    UiMesh mesh;
    image.buildMesh(mesh);
    // Across: a border, 80 + 80 + 40 of middle, a border; up: border, 40 of middle, border.
    EXPECT_EQ(xs(mesh), (std::set<float>{-110, -100, -20, 60, 100, 110}));
    // Five columns and three rows of patches with six indices each.
    EXPECT_EQ(mesh.indices.size(), 5u * 3 * 6);
    // The area is that of the whole rectangle, so the cut tiles fill the rest without a gap or an
    // overlap.
    EXPECT_FLOAT_EQ(area(mesh), 220 * 50);
}

TEST_F(UiTest, FilledImagesShowTheirShare) {
    RectTransform& rect = centred("Gauge", {200, 100}, canvas->object());
    auto& image = rect.object().add<Image>();
    image.type = ImageType::Filled;
    UiMesh mesh;
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        float expectedArea;
    };
    // The full area is 200 x 100 = 20000. The radial eighth gives 1250 and not 2500 because the
    // sweep is a true angle: 45 degrees from straight down cuts a triangle with two sides of 50,
    // while the area further out to the left and right falls to other angles.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 5000}, {FillMethod::Horizontal, FillOrigin::Right, 1, 20000},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, 10000},    {FillMethod::Radial, FillOrigin::Top, 0.5f, 10000},
        {FillMethod::Radial, FillOrigin::Bottom, 0.125f, 1250},  {FillMethod::Radial, FillOrigin::Left, 1, 20000},
        {FillMethod::Radial, FillOrigin::Right, 0, 0},
    };
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        image.buildMesh(mesh);
        EXPECT_NEAR(area(mesh), c.expectedArea, 1) << static_cast<int>(c.method) << " " << c.amount;
    }

    image.fillMethod = FillMethod::Horizontal;
    image.fillOrigin = FillOrigin::Right;
    image.fillAmount = 0.25f;
    image.buildMesh(mesh);
    // A quarter of 200 is 50, so the filled part runs from 50 to the right edge at 100.
    EXPECT_EQ(xs(mesh), (std::set<float>{50, 100})) << "from the right edge";
}

TEST_F(UiTest, ARadialFillSweepsTheWayItIsTold) {
    RectTransform& rect = centred("Clock", {100, 100}, canvas->object());
    auto& image = rect.object().add<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial;
    image.fillOrigin = FillOrigin::Top;
    image.fillAmount = 0.25f;
    UiMesh mesh;
    image.buildMesh(mesh);
    // The straight edge of the quarter lies at x 0, where a computed angle may land a hair to the
    // other side.
    for (const Vertex& vertex : mesh.vertices)
        EXPECT_GE(vertex.position.x, -0.001f) << "a clockwise quarter from the top lies on the right";
    image.fillClockwise = false;
    image.buildMesh(mesh);
    for (const Vertex& vertex : mesh.vertices)
        EXPECT_LE(vertex.position.x, 0.001f);
}

TEST_F(UiTest, EffectsCopyTheMeshUnderIt) {
    RectTransform& rect = centred("Badge", {100, 100}, canvas->object());
    auto& image = rect.object().add<Image>();
    image.color = Color{1, 1, 1, 0.5f};
    auto& outline = rect.object().add<Outline>();
    outline.effectColor = Color::hex(0x1e1b33);
    // The shift is mirrored to all sides, so its sign makes no difference: the copies at 3, 2 and
    // at -3, -2 are both expected.
    outline.effectDistance = {-3, 2};
    UiMesh mesh;
    image.buildMesh(mesh);
    // Eight copies and the graphic itself, with four corners each.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4);
    std::set<std::pair<float, float>> shifts;
    for (std::size_t copy = 0; copy < 8; ++copy) {
        const Vertex& first = mesh.vertices[copy * 4];
        // The unmoved first corner is at -50, -50, so adding 50 leaves just the shift of the copy.
        shifts.insert({first.position.x + 50, first.position.y + 50});
        EXPECT_EQ(first.color, Color::hex(0x1e1b33).withAlpha(0.5f)) << "in the effect colour, faded as the graphic";
    }
    EXPECT_EQ(shifts.size(), 8u);
    EXPECT_TRUE(shifts.contains({3, 2}));
    EXPECT_TRUE(shifts.contains({-3, -2}));
    EXPECT_FALSE(shifts.contains({0, 0})) << "the unmoved copy is the graphic itself";
    EXPECT_EQ(mesh.vertices.back().color, image.color) << "the graphic comes last, over its copies";
    EXPECT_EQ(mesh.indices.size(), 9u * 6);

    // With the outline off the mesh is a single quad again, so the indices below are corners of
    // the image and not of a copy.
    outline.setEnabled(false);
    auto& gradient = rect.object().add<Gradient>();
    gradient.from = Color::black();
    gradient.to = Color::white();
    image.buildMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].color.r, 0) << "the bottom takes the first colour";
    // The third vertex is diagonally opposite the first, so it lies on the top edge.
    EXPECT_EQ(mesh.vertices[2].color.r, 1);
}

TEST_F(UiTest, ATextsLettersLieInItsRectangle) {
    RectTransform& rect = centred("Title", {400, 200}, canvas->object());
    auto& text = rect.object().add<Text>("Gold <color=yellow>250</color>", 40);
    // Grey at half alpha, so that a colour taken from the text, one taken from the tag and a lost
    // alpha can all be told apart.
    text.color = Color{0.5f, 0.5f, 0.5f, 0.5f};
    text.style.outlineWidth = 3;
    UiMesh mesh;
    text.buildMesh(mesh);
    const TextLayout& layout = text.layout();
    ASSERT_EQ(layout.text, "Gold 250");
    // Every glyph and every outline picture is a quad of four vertices.
    EXPECT_EQ(mesh.vertices.size(), (layout.glyphs.size() + layout.outline.size()) * 4);
    ASSERT_EQ(mesh.characters.size(), mesh.vertices.size()) << "each vertex knows its letter, for effects";
    const Rect bounds = mesh.bounds();
    EXPECT_GT(bounds.x, -200);
    EXPECT_LT(bounds.x + bounds.width, 200);
    EXPECT_NEAR(bounds.centre().y, 0, 8) << "centred in the rectangle";

    // The outlines fill the front of the mesh so that the letters are drawn over them. The first
    // letter therefore begins after all the outline quads.
    const Vertex& plain = mesh.vertices[layout.outline.size() * 4];
    EXPECT_EQ(plain.color, text.color) << "untagged letters take the text's colour";
    const Vertex& tagged = mesh.vertices.back();
    EXPECT_EQ(tagged.color, Color::hex(0xFFFF00).withAlpha(0.5f)) << "tagged ones keep theirs, with its alpha";

    const Rect first = text.characterRect(0);
    EXPECT_GT(first.width, 0);
    // The rectangle's origin is its centre, so a cell around the middle line begins below 0 and
    // ends above it.
    EXPECT_LT(first.y, 0);
    EXPECT_GT(first.y + first.height, 0) << "the cell of the first letter spans the middle of the box";
}

TEST_F(UiTest, ATextIsSetAgainWhenTheAtlasStartsAfresh) {
    auto& text = centred("Label", {300, 80}, canvas->object()).object().add<Text>("Next", 36);
    // Kept as a number, because the layout is made anew below and then carries the later
    // generation.
    const std::uint64_t generation = text.layout().atlasGeneration;
    // This empties the atlas the text was set with, so the glyph places in its layout no longer
    // hold. The next call of layout must notice and set the text again, or it would draw from a
    // texture that is no longer the atlas's own.
    Typesetter::atlas().clear();
    EXPECT_GT(text.layout().atlasGeneration, generation);
    EXPECT_EQ(text.layout().atlas, Typesetter::atlas().texture());
}

} // namespace
} // namespace tw::testing
