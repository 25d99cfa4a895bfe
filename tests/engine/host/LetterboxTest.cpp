#include "engine/host/Letterbox.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(LetterboxTest, FitsTheDesignCentredWithBars) {
    struct Case {
        Size drawable;
        Viewport expected;
    };
    const Case cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},    // the design itself
        {{1000, 1280}, {140, 0, 720, 1280}}, // too wide: bars left and right
        {{720, 1500}, {0, 110, 720, 1280}},  // too tall: bars above and below
        {{1440, 2560}, {0, 0, 1440, 2560}},  // a dense screen
        {{1920, 1080}, {656, 0, 608, 1080}}, // a landscape desktop; 607.5 rounds up
        {{0, 600}, {0, 0, 0, 0}},            // a window with no size yet
    };
    for (const Case& c : cases) {
        const Viewport got = letterbox::fit(c.drawable);
        EXPECT_EQ(got.x, c.expected.x) << c.drawable.width << "x" << c.drawable.height;
        EXPECT_EQ(got.y, c.expected.y) << c.drawable.width << "x" << c.drawable.height;
        EXPECT_EQ(got.width, c.expected.width) << c.drawable.width << "x" << c.drawable.height;
        EXPECT_EQ(got.height, c.expected.height) << c.drawable.width << "x" << c.drawable.height;
    }
}

TEST(LetterboxTest, MapsWindowPointsToScreenPixelsFromTheBottomLeft) {
    // A dense screen: 500 x 640 window coordinates are 1000 x 1280 pixels, with 140-pixel bars at the sides.
    const Size window{500, 640};
    const Size drawable{1000, 1280};
    const Viewport viewport = letterbox::fit(drawable);

    const auto topLeft = letterbox::windowToScreen({70, 0}, window, drawable, viewport);
    ASSERT_TRUE(topLeft);
    EXPECT_FLOAT_EQ(topLeft->x, 0);
    EXPECT_FLOAT_EQ(topLeft->y, 1280);

    const auto inside = letterbox::windowToScreen({250, 600}, window, drawable, viewport);
    EXPECT_FLOAT_EQ(inside->x, 360);
    EXPECT_FLOAT_EQ(inside->y, 80);
    EXPECT_TRUE(letterbox::onScreen(*inside, viewport));

    const auto inTheBar = letterbox::windowToScreen({20, 300}, window, drawable, viewport);
    EXPECT_FALSE(letterbox::onScreen(*inTheBar, viewport));
    EXPECT_FALSE(letterbox::windowToScreen({1, 1}, {0, 0}, drawable, viewport));
}

TEST(LetterboxTest, DesignPointsAndWindowPointsMeetOnTheSameScreenPixel) {
    // A window twice the design: a design point and the window point that shows it give the same screen pixel.
    const Size window{1440, 2560};
    const Viewport viewport = letterbox::fit(window);
    const Vec2 screenSize{static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
    for (const Vec2 design : {Vec2{0, 0}, Vec2{360, 640}, Vec2{719, 1279}, Vec2{12.5f, 1000}}) {
        const Vec2 viaDesign = letterbox::designToScreen(design, screenSize);
        const auto viaWindow = letterbox::windowToScreen({design.x * 2, design.y * 2}, window, window, viewport);
        EXPECT_FLOAT_EQ(viaDesign.x, viaWindow->x);
        EXPECT_FLOAT_EQ(viaDesign.y, viaWindow->y);
    }
}

TEST(LetterboxTest, FitsTheWindowIntoTheDesktop) {
    EXPECT_EQ(letterbox::fitWindow({1920, 1080}, 0.9f), (Size{547, 972}));
    EXPECT_EQ(letterbox::fitWindow({1080, 2400}, 0.9f), (Size{972, 1728})); // a portrait desktop: width decides
    EXPECT_EQ(letterbox::fitWindow({3840, 2160}, 0.5f), (Size{608, 1080}));
}

} // namespace
} // namespace tw
