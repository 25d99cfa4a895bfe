/*
 * Draws small interfaces through a camera and checks the colours of single pixels in the picture.
 * Each test gives a canvas its camera, refreshes it and hangs coloured rectangles on it before it
 * takes the shot. Rectangles are given as shares of their parent, and both these shares and the
 * rows of pixels count from the bottom, so a share of 0.5 is pixel 32. Elements added later are
 * drawn over earlier ones.
 */
#include "../render/GlFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tw::testing {
namespace {

/// A rectangle over a share of its parent, given by its anchors.
RectTransform& over(std::string_view name, Object& parent, Vec2 anchorMin, Vec2 anchorMax) {
    RectTransform& rect = RectTransform::create(name, &parent);
    rect.setAnchors(anchorMin, anchorMax);
    // The size delta is added to the share between the anchors, so zero makes the rectangle
    // exactly that share.
    rect.setSizeDelta({});
    return rect;
}

// The shot is 64 x 64 pixels: the canvas shows 1280 x 1280 design pixels on it.
TEST_F(GlTest, TheInterfaceDrawsInItsRectanglesCutByMasksAndFadedByGroups) {
    Camera& eye = addCamera();
    Canvas& canvas = Object::create("Canvas").add<Canvas>();
    canvas.camera = &eye;
    canvas.refresh();

    over("Red", canvas.object(), {0, 0}, {0.5f, 1}).object().add<Image>().color = Color{1, 0, 0, 1};
    RectTransform& window = over("Window", canvas.object(), {0.5f, 0.5f}, {1, 1});
    window.object().add<RectMask>();
    RectTransform& spill = over("Spill", window.object(), {0, 0}, {1, 1});
    // 4000 more than the window's own 640 each way, which is enough to cover the whole canvas. If
    // the mask failed, green would show in the red half and under the faded blue.
    spill.setSizeDelta({4000, 4000});
    spill.object().add<Image>().color = Color{0, 1, 0, 1};
    RectTransform& faded = over("Faded", canvas.object(), {0.5f, 0}, {1, 0.5f});
    faded.object().add<CanvasGroup>().alpha = 0.5f;
    faded.object().add<Image>().color = Color{0, 0, 1, 1};

    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 16, 32), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(frame, 48, 48), (Rgb{0, 255, 0}));
    // Blue at half alpha over black gives about 128, with 3 of slack for rounding. Green spilling
    // in underneath would add to the middle channel.
    EXPECT_TRUE(near(pixel(frame, 48, 16), Rgb{0, 0, 128}, 3)) << "half of the blue: the mask kept the green away";
}

TEST_F(GlTest, AMaskShapesWhatLiesBelowItInsideOrOutside) {
    Camera& eye = addCamera();
    Canvas& canvas = Object::create("Canvas").add<Canvas>();
    canvas.camera = &eye;
    canvas.refresh();
    RectTransform& hole = over("Hole", canvas.object(), {0, 0}, {1, 1});
    hole.object().add<Image>(Sprite::disc());
    // The disc gives the mask its shape but is not painted itself.
    hole.object().add<Mask>().showMaskGraphic = false;
    over("Inside", hole.object(), {0, 0}, {1, 1}).object().add<Image>().color = Color{1, 0, 0, 1};
    auto& outside = over("Outside", hole.object(), {0, 0}, {1, 1}).object().add<Image>();
    outside.color = Color{0, 0, 1, 1};
    // Both children cover the whole canvas and this one is drawn later. Without the flag it would
    // hide the red inside the disc and leave the corners black.
    outside.outsideMask = true;

    const Bitmap frame = shot();
    EXPECT_EQ(pixel(frame, 32, 32), (Rgb{255, 0, 0})) << "inside the disc";
    // Both corner pixels are about 41 pixels from the middle, while a disc that touches the edges
    // reaches 32.
    EXPECT_EQ(pixel(frame, 2, 2), (Rgb{0, 0, 255})) << "outside it, only what asks to show there";
    EXPECT_EQ(pixel(frame, 61, 61), (Rgb{0, 0, 255}));
}

TEST_F(GlTest, TextDrawsItsGlyphsInItsColour) {
    Camera& eye = addCamera();
    Canvas& canvas = Object::create("Canvas").add<Canvas>();
    canvas.camera = &eye;
    canvas.refresh();
    RectTransform& box = over("Label", canvas.object(), {0, 0}, {1, 1});
    // One pixel of the shot is 20 design pixels, so a size of 900 makes a letter of 45 pixels,
    // with strokes thick enough to count.
    auto& text = box.object().add<Text>("H", 900);
    text.style.bestFit = false;
    text.color = Color{1, 1, 0, 1};

    const Bitmap frame = shot();
    int yellow = 0, other = 0;
    for (int y = 0; y < GlTest::kSize; ++y)
        for (int x = 0; x < GlTest::kSize; ++x) {
            const Rgb seen = pixel(frame, x, y);
            // Pixels on the edge of a stroke mix yellow with black, so their red and green stay
            // about equal and their blue low. They count neither as yellow nor as a wrong colour,
            // and nor does the black around them.
            if (near(seen, Rgb{255, 255, 0}, 8))
                ++yellow;
            else if (seen.b > 8 || (seen.r > 8 && std::abs(seen.r - seen.g) > 16))
                ++other;
        }
    EXPECT_GT(yellow, 150) << "the letter's strokes";
    // Half of the shot is 2048 pixels, so a solid box in place of the letter would exceed it.
    EXPECT_LT(yellow, 64 * 64 / 2) << "and not a filled box";
    EXPECT_EQ(other, 0) << "nothing but yellow over black";
}

} // namespace
} // namespace tw::testing
