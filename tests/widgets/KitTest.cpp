/*
 * Builds widgets of the kit on a canvas and checks them by their state, by simulated touches and
 * by drawn pixels. The KitTest fixture makes the camera first and then the canvas, and the tests
 * hang their widgets below root(). Pointer events take effect as frames() advances the scene, so a
 * test runs frames between an input and its check. The drawing test also needs an offscreen GL
 * context and is skipped where none can be made.
 */
#include "../engine/scene/SceneFixture.h"

#include "engine/render/OffscreenGl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "widgets/Badge.h"
#include "widgets/CurrencyPill.h"
#include "widgets/Gauge.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <cstdlib>
#include <fstream>

namespace tw::testing {
namespace {

using namespace kit;

/// A canvas over a camera that shows the whole design.
class KitTest : public SceneTest {
protected:
    // The screen takes the size of the design, which lets the drawing test use converted design
    // points as pixel positions in its screenshot.
    KitTest() {
        Camera::setScreenSize(Canvas::kDesignSize);
        Object& cameraObject = Object::create("Camera");
        cameraObject.setTag("MainCamera");
        Camera& camera = cameraObject.add<Camera>();
        camera.clearsColor = true;
        camera.backgroundColor = palette::night;
        canvas = &Object::create("Canvas").add<Canvas>();
        canvas->object().setLayerRecursively(Layers::byName("UI"));
    }

    Object& root() { return canvas->object(); }

    // Set at the end of the constructor; root() dereferences it without a check.
    Canvas* canvas = nullptr;
};

TEST(KitNumbersTest, GroupsDigitsByThree) {
    // The cases sit on both sides of the first comma, 999 and 1,000, and include a number with two
    // commas and a negative one, whose sign is not counted as a digit.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},        {999, "999"},           {1000, "1,000"},
                                                          {1250, "1,250"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(groupedNumber(value), text);
}

TEST_F(KitTest, GaugesAndBadgesShowTheirValues) {
    Gauge& gauge = Gauge::create(root(), "Gauge", Tone::Green, {400, 44});
    Object* fill = gauge.object().find("Fill");
    ASSERT_NE(fill, nullptr);
    gauge.setValue(9, 21);
    EXPECT_EQ(gauge.text().text, "9/21");
    const float part = RectTransform::of(*fill).width();
    gauge.setValue(18, 21);
    // 18 of 21 is twice 9 of 21, so the width must double. A fill with a fixed minimum added to
    // its width would fail this.
    EXPECT_NEAR(RectTransform::of(*fill).width(), 2 * part, 1) << "the fill grows with the value";
    // A total of zero leaves no fraction to show, so the fill is switched off instead of being
    // given a width.
    gauge.setValue(5, 0);
    EXPECT_FALSE(fill->activeSelf()) << "no total shows an empty gauge";

    Object& owner = RectTransform::create("Daily", &root()).object();
    Badge& badge = Badge::create(owner);
    EXPECT_FALSE(badge.isShown());
    badge.setCount(3);
    EXPECT_TRUE(badge.isShown());
    EXPECT_EQ(badge.object().find("Count")->get<Text>()->text, "3");
    // Large counts are cut to "99+", which keeps the text to three characters.
    badge.setCount(120);
    EXPECT_EQ(badge.object().find("Count")->get<Text>()->text, "99+");
    badge.setCount(0);
    EXPECT_FALSE(badge.isShown());
}

TEST_F(KitTest, APopupTakesEveryTouchAndItsCloseButtonIsReached) {
    // Made before the popup, so that the popup lies over it.
    Button& under = button(root(), "Under", {.text = "Play"});
    int underClicks = 0;
    under.onClick.add([&] { ++underClicks; });
    PopupFrame& popup = PopupFrame::create(root(), "Popup", "Daily check-in", {600, 700});
    int closes = 0;
    popup.closeButton().onClick.add([&] { ++closes; });
    popup.pop();
    // Gives the popup time to settle after pop(), before its close button is measured and clicked.
    frames(30);
    // Takes a point in design units and converts it, as pointer events are in screen units. The
    // press and the release each get a frame, so the press is handled before the release arrives.
    auto click = [&](Vec2 design) {
        const Vec2 screen = Canvas::designToScreen(design);
        Input::pushPointer({PointerEvent::Kind::Down, 0, screen});
        frames(1);
        Input::pushPointer({PointerEvent::Kind::Up, 0, screen});
        frames(1);
    };
    click({360, 640});
    EXPECT_EQ(underClicks, 0) << "the popup covers the button under it";
    // The button's place is read from its layout, so moving it in the frame does not break the
    // test. screenRect answers in screen units and click() expects design units, hence the
    // conversion back.
    const Rect closeRect = RectTransform::of(popup.closeButton().object()).screenRect(*Camera::main());
    click(Canvas::screenToDesign(closeRect.centre()));
    EXPECT_EQ(closes, 1);
}

/// Draws a sheet of the kit for the eye; with TARROWICK_SHOTS set, it is written there as kit.png.
TEST_F(KitTest, DrawsASheetInTheGamesLook) {
    std::string error;
    // The context must exist before the renderer. Being declared first, it is also destroyed after
    // it.
    auto gl = OffscreenGl::create(error);
    if (!gl)
        GTEST_SKIP() << error;
    Renderer renderer;

    Object& top = node(root(), "Top", {720, 120}, {0, 560}).object();
    CurrencyPill::create(top, "Gold", "icon_gold", {230, 64}, {-200, 0}).setAmount(1250);
    CurrencyPill::create(top, "Money", "icon_money", {230, 64}, {70, 0}).setAmount(4500);
    Button& daily =
        button(root(), "Daily", {.tone = Tone::Blue, .iconSprite = "icon_calendar", .size = {110, 110}}, {-270, 380});
    Badge::create(daily.object()).setMark(true);
    button(root(), "Play", {.text = "MISSION 8", .size = {420, 140}, .textSize = 64}, {0, -380});
    button(root(), "Hint", {.tone = Tone::Gold, .iconSprite = "icon_hint", .size = {120, 120}}, {-250, -540});
    button(root(), "Skip", {.tone = Tone::Violet, .iconSprite = "icon_skip", .size = {120, 120}}, {120, -540});
    button(root(), "Retry", {.tone = Tone::Green, .iconSprite = "icon_retry", .size = {120, 120}}, {250, -540});
    PopupFrame& popup = PopupFrame::create(root(), "Popup", "Daily check-in", {560, 560}, Tone::Violet);
    RectTransform::of(popup.panel()).setAnchoredPosition({0, 40});
    popup.object().get<Image>()->color = Color::clear(); // no dim, so that the whole sheet shows
    ListRow::create(popup.body(), "Row", {480, 110}, "icon_gift", "Free gift", "Come back in 2 hours");
    Gauge::create(popup.body(), "Progress", Tone::Green, {440, 44}, {0, -150}).setValue(9, 21);
    frames(40);

    // The size has to match the screen size set by the fixture, or the pixel looked up below would
    // be the wrong one.
    const Bitmap shot = renderer.screenshot(720, 1280);
    // The picture is optional, and the colour check below runs either way. The folder must already
    // exist, as the stream does not create it.
    if (const char* folder = std::getenv("TARROWICK_SHOTS")) {
        std::ofstream(std::string(folder) + "/kit.png", std::ios::binary) << shot.encodePng();
    }
    // The green face of the play button, left of its text.
    const Vec2 play = Canvas::designToScreen({200, 640 + 380 + 20});
    // Design y runs down from the top while anchored y runs up from the middle, so the button at
    // -380 has its centre at 640 + 380 = 1020. It is 420 wide around x 360 and starts at 150,
    // which puts x 200 just inside its left edge. Rows of the shot count from the opposite end to
    // screen y, and the - 1 maps y 0 to the last row, 1279.
    const std::uint8_t* p = shot.at(static_cast<int>(play.x), shot.height - 1 - static_cast<int>(play.y));
    // The bytes are red, green and blue. Adding 40 promotes them to int, so a bright 230 becomes
    // 270 and does not wrap round.
    EXPECT_GT(p[1], p[0] + 40) << "green";
    EXPECT_GT(p[1], p[2] + 40) << "green";
}

} // namespace
} // namespace tw::testing
