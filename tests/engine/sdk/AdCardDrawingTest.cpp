/*
 * Draws the desktop ad card and banner through GL and checks single pixels of the finished frame.
 * The fixture sets up a main camera and installs DesktopAds; a test then puts up an ad, lets
 * frames pass and takes a picture through look(). The frames between the steps matter, because
 * loading and showing take effect over later frames and not inside the calls.
 */
#include "engine/render/GlFixture.h"
#include "engine/sdk/AdCard.h"
#include "engine/sdk/Sdk.h"

#include <cstdlib>
#include <fstream>

namespace tw::testing {
namespace {

class AdCardDrawingTest : public GlTest {
protected:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 640;

    void SetUp() override {
        GlTest::SetUp();
        Camera::setScreenSize({kWidth, kHeight});
        Camera& camera = addCamera();
        camera.orthographicSize = 6.4f;
        camera.object().setTag("MainCamera");
        Sdk::install(std::make_unique<DesktopAds>());
        ads = dynamic_cast<DesktopAds*>(&Sdk::ads());
    }
    void TearDown() override {
        Sdk::reset();
        GlTest::TearDown();
    }
    /// A shot of the frame; with TARROWICK_SHOTS=DIR it is also written there, to be looked at.
    Bitmap look(const char* name) {
        Bitmap bitmap = shot(kWidth, kHeight);
        if (const char* folder = std::getenv("TARROWICK_SHOTS"))
            std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary) << bitmap.encodePng();
        return bitmap;
    }
    // Borrowed: Sdk::install() took the object over, so the pointer must not be used after
    // Sdk::reset().
    DesktopAds* ads = nullptr;
};

TEST_F(AdCardDrawingTest, TheCardCoversTheGameWithItsCloseButtonWhereTapsFindIt) {
    Object::create("Game").add<Block>(Color::hex(0x5bd25b), Rect{-10, -10, 20, 20});
    ads->load(AdKind::Rewarded, "unit");
    frames(40);
    ads->show(AdKind::Rewarded, "unit");
    frames(60);
    const Bitmap bitmap = look("ad-card");
    // The game shows through the dimmed corner only faintly.
    const Rgb corner = pixel(bitmap, 4, 4);
    // The block's green is 0xd2, that is 210, so a value under 60 means that less than about 29%
    // of it comes through.
    EXPECT_LT(corner.g, 60);
    // The close button is red where the card says it is.
    const AdCard* card = world->find("AdCard")->get<AdCard>();
    const Vec2 close =
        Camera::main()->worldToScreen(card->closeButton().centre() + Vec2{0, card->closeButton().height * 0.35f});
    const Rgb red = pixel(bitmap, static_cast<int>(close.x), static_cast<int>(close.y));
    EXPECT_GT(red.r, 180) << "at " << close.x << ", " << close.y;
    EXPECT_LT(red.g, 140);
}

TEST_F(AdCardDrawingTest, TheBannerLiesAlongTheBottom) {
    ads->createBanner(AdKind::Banner, "b", AdPosition::BottomCentre);
    ads->showBanner(AdKind::Banner, "b");
    frames(40);
    const Bitmap bitmap = look("ad-banner");
    // Row 20 lies in the banner at the bottom, so pixel rows count up from the lower edge. With no
    // game object made, the middle stays black.
    EXPECT_FALSE(near(pixel(bitmap, kWidth / 2, 20), {0, 0, 0}, 10));
    EXPECT_TRUE(near(pixel(bitmap, kWidth / 2, kHeight / 2), {0, 0, 0}, 10));
}

} // namespace
} // namespace tw::testing
