#pragma once

#include "../scene/SceneFixture.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw::testing {

/// A fresh world, a GL ES context with no display (made once for the test program) and a renderer on it.
class GlTest : public SceneTest {
protected:
    static constexpr int kSize = 64;

    void SetUp() override;
    void TearDown() override { renderer.reset(); }

    /// A camera at the origin whose view is 2 x 2 world units on a square frame: one unit is 32 pixels of a shot.
    Camera& addCamera(std::string_view name = "Camera", float depth = 0);
    /// A frame drawn off the screen.
    Bitmap shot(int width = kSize, int height = kSize) { return renderer->screenshot(width, height); }

    std::unique_ptr<Renderer> renderer;
};

/// Fills a rectangle of its own with one colour.
class Block : public Drawable {
public:
    Block(Color shown, Rect area, SortingLayer layer = SortingLayer::Default, int order = 0)
        : color(shown), rect(area) {
        setSorting(layer, order);
    }
    void draw(Painter& painter) override { painter.fill(rect, color); }

    Color color;
    Rect rect;
};

/// The colour of a pixel of a shot, in 0 to 255, from the bottom left as the scene's y runs.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb pixel(const Bitmap& shot, int x, int yFromBottom);
/// Whether two colours differ by at most `tolerance` in every channel.
bool near(Rgb a, Rgb b, int tolerance = 6);
Rgb rgb(Color color);
void PrintTo(const Rgb& colour, std::ostream* out);

} // namespace tw::testing
