/*
 * Prepares a current GL context, a screen size and a renderer for a test, and supplies cameras
 * over black and helpers that read and compare pixel colours.
 */
#include "GlFixture.h"

#include "engine/render/OffscreenGl.h"

#include <ostream>

namespace tw::testing {

void GlTest::SetUp() {
    // The context lives as long as the test program: making one takes a tenth of a second.
    static std::string error;
    // If the creation fails, the null context and its message stay for the program's run, so later
    // tests stop here with the same error.
    static const std::unique_ptr<OffscreenGl> context = OffscreenGl::create(error);
    ASSERT_TRUE(context) << "no GL ES 3 context: " << error;
    context->makeCurrent();
    Camera::setScreenSize({kSize, kSize});
    renderer = std::make_unique<Renderer>();
}

Camera& GlTest::addCamera(std::string_view name, float depth) {
    Camera& camera = Object::create(name).add<Camera>();
    camera.orthographicSize = 1;
    camera.depth = depth;
    camera.clearsColor = true;
    camera.backgroundColor = Color::black();
    return camera;
}

Rgb pixel(const Bitmap& shot, int x, int yFromBottom) {
    // Row 0 of a bitmap is its top: in a shot 64 high, yFromBottom 0 reads row 63.
    const std::uint8_t* p = shot.at(x, shot.height - 1 - yFromBottom);
    return {p[0], p[1], p[2]};
}

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb rgb(Color color) {
    return {static_cast<int>(std::lround(color.r * 255)), static_cast<int>(std::lround(color.g * 255)),
            static_cast<int>(std::lround(color.b * 255))};
}

void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "rgb(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

} // namespace tw::testing
