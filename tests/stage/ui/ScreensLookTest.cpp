/*
 * Renders the result screen, the fail screen and the item choice into bitmaps and compares colours
 * at chosen points, with margins wide enough to allow for small drawing differences. Each test
 * opens a screen, lets frames pass for its animation, takes a shot and samples it. Without an
 * offscreen GL context the tests are skipped.
 */
#include "StageScreenFixture.h"

#include "SheetPicture.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "services/vqLangMng.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiResult.h"
#include "stage/ui/uiSelectItem.h"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace tw::testing {
namespace {

/// Draws the end screens and the item choice as a player sees them; with TARROWICK_SHOTS set, each is written there.
class ScreensLookTest : public StageScreenTest {
protected:
    ScreensLookTest() {
        std::string error;
        gl = OffscreenGl::create(error);
        glError = error;
        // The renderer exists only with a context, so a test must check gl before it calls shot().
        if (gl)
            renderer.emplace();
        player->SpySkeleton = SkeletonData::load("figures/spy.figure");
        Object::create("Language").add<vqLangMng>();
        // A bright stand-in for the stage behind the screens.
        Image& back = kit::panel(canvas(), "StageStandIn", "ui_white", Canvas::kDesignSize);
        back.color = kit::palette::mist;
        // First among its siblings, it is drawn beneath the screens.
        back.object().setAsFirstSibling();
        frames(1);
    }

    Bitmap shot(std::string_view name) {
        Bitmap picture = renderer->screenshot(720, 1280);
        // The folder must exist already: a stream that can't open its file writes nothing and
        // reports nothing here.
        if (const char* folder = std::getenv("TARROWICK_SHOTS"))
            std::ofstream(std::string(folder) + "/" + std::string(name) + ".png", std::ios::binary)
                << picture.encodePng();
        return picture;
    }
    /// The colour at a point in design pixels from the top left.
    static const std::uint8_t* at(const Bitmap& picture, Vec2 design) {
        const Vec2 screen = Canvas::designToScreen(design);
        // Screen y runs upwards while bitmap rows run downwards, so the row is flipped: in a
        // picture 1280 high, screen y 0 is row 1279.
        return picture.at(static_cast<int>(screen.x), picture.height - 1 - static_cast<int>(screen.y));
    }
    // The sum of red, green and blue, from 0 to 765.
    static int brightness(const std::uint8_t* p) { return p[0] + p[1] + p[2]; }

    uiResult& result() { return *stage->ResultUI; }

    // Declared before the renderer, so that it is destroyed after it and the context outlives what
    // draws with it.
    std::unique_ptr<OffscreenGl> gl;
    std::string glError;
    std::optional<Renderer> renderer;
};

TEST_F(ScreensLookTest, TheResultScreenLightsTheHeroAndLeadsOnInGreen) {
    if (!gl)
        GTEST_SKIP() << glError;
    result().GetAdSkinStages = [] { return std::vector<uiResult::SkinStage>{{"suit_pirate", 30}}; };
    Player::DB->SetInt("GoldBag", 100);
    stage->m_nStage = 12;
    play();
    result().Open();
    result().setFocus(0.5f);
    frames(30);
    result().ResultOk();
    frames(90);
    const Bitmap picture = shot("result");
    const std::uint8_t* next = at(picture, {300, 640 + 520});
    EXPECT_GT(next[1], next[0] + 40) << "the Next button is green";
    // Both points lie at the same height, 350 from the top, one in the middle and one near the
    // left edge.
    EXPECT_GT(brightness(at(picture, {360, 640 - 290})), brightness(at(picture, {40, 640 - 290})) + 200)
        << "the stage shows in the light and is shaded around it";
}

TEST_F(ScreensLookTest, TheFailScreenAndTheItemChoice) {
    if (!gl)
        GTEST_SKIP() << glError;
    play();
    stage->FailUI->open();
    stage->FailUI->resultOk();
    frames(30);
    const Bitmap fail = shot("fail");
    const std::uint8_t* retry = at(fail, {260, 640 + 90});
    EXPECT_GT(retry[1], retry[0] + 40) << "the retry button stands first, in green";
    // Closed first, so that it does not show in the next picture.
    stage->FailUI->Close();

    stage->SelectItemUI->Open("gun,boots");
    frames(30);
    const Bitmap choice = shot("select");
    EXPECT_LT(brightness(at(choice, {20, 20})), 420) << "the stage is dimmed behind the choice";

    // A contact sheet shows the stage beneath it, and the choice stays open.
    const Bitmap sheet = stages::sheetPicture([&] { return shot("select-sheet"); });
    // The same corner as above, which had to stay below 420 with the choice drawn.
    EXPECT_GT(brightness(at(sheet, {20, 20})), 600) << "the stage is drawn as bright as without the choice";
    EXPECT_TRUE(stage->SelectItemUI->isVisible());
}

} // namespace
} // namespace tw::testing
