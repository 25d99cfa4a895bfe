/*
 * Builds the loss screen from back to front: a clear tap catcher, the red glow, the spotlight,
 * then a layer with the ribbon, the caption and the buttons. It stores the parts that uiFail later
 * switches or fills in the component's fields and ties each button to its handler. The buttons sit
 * in a layout group, which places them by the order they are made in.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/ResultParts.h"
#include "stage/ui/uiFail.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

constexpr Vec2 kLightAt{0, 290};
constexpr float kLightRadius = 190;
constexpr Vec2 kWideButton{440, 124};
constexpr float kButtonsY = -330;
constexpr float kRowPitch = 148;

} // namespace

uiFail& uiFail::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("uiFail", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiFail& fail = root.add<uiFail>();
    Image& catcher = root.add<Image>();
    // The image is invisible but covers the screen, so that taps beside the buttons do not reach
    // what lies behind.
    catcher.color = Color::clear();

    // A red glow behind the fallen hero.
    Image& light = kit::icon(root, "LightImage", "ui_glow", {2 * kLightRadius + 160, 2 * kLightRadius + 160}, kLightAt);
    light.color = kit::palette::red.withAlpha(0.55f);
    light.object().setActive(false);
    fail.LightImage = &light.object();
    // Made after the glow, so its shade lies over it: the glow is 540 wide and the circle 380,
    // which leaves 80 pixels a side under the shade.
    fail.CircleMask = &resultParts::spotlight(root, kLightAt, kLightRadius, kit::palette::red);

    // Made after the spotlight so that its contents draw over the shade. uiFail::open hides this
    // layer and resultOk shows it.
    Object& layer = kit::node(root, "ResultLayer", {720, 1280}).object();
    RectTransform::of(layer).stretch();
    fail.ResultLayer = &layer;

    // The ribbon's centre lands at 290 + 190 + 70 = 550, so its lower edge at 495 clears the
    // circle's top at 480.
    Image& ribbon = kit::panel(layer, "Ribbon", kit::toneSprite("ui_ribbon", kit::Tone::Red), {540, 110},
                               {0, kLightAt.y + kLightRadius + 70});
    ribbon.raycastTarget = false;
    // Empty here; uiFail::open writes the stage number's line each time the screen opens.
    fail.StageText = &kit::label(ribbon.object(), "StageText", "", kit::kTextTitle, {440, 76}, {0, 6});
    popups::keyLabel(layer, "FAIL_TEXT", kit::kTextTitle, {640, 80}, {0, 40});

    // The ways on, in a column that closes up when the replay with a hint is not offered.
    RectTransform& column = kit::node(layer, "Buttons", {kWideButton.x, 4 * kRowPitch}, {0, kButtonsY});
    auto& stack = column.object().add<VerticalLayoutGroup>();
    // Stacking from the top keeps the first button in place, and those below a hidden one move up
    // by 148.
    stack.childAlignment = ChildAlignment::UpperCenter;
    // The group sets positions only; with control and expansion off, the buttons keep their own
    // 440 by 124 size.
    stack.childControlWidth = stack.childControlHeight = false;
    stack.childForceExpandWidth = stack.childForceExpandHeight = false;
    // The gap is what the pitch leaves over the button's height: 148 - 124 = 24.
    stack.spacing = kRowPitch - kWideButton.y;
    Object& buttons = column.object();

    Button& replay = popups::keyButton(buttons, "BtnReplay", "RETRY",
                                       {.tone = kit::Tone::Green, .iconSprite = "icon_retry", .size = kWideButton});
    replay.onClick.add([&fail] { fail.OnClickRestartStage(); });

    Button& replayAd = popups::keyButton(buttons, "BtnReplayAd", "RETRY_HINT",
                                         {.tone = kit::Tone::Gold, .iconSprite = "icon_hint", .size = kWideButton});
    replayAd.onClick.add([&fail] { fail.OnClickReplayAD(); });
    // Centred at (200, 46) from the button's middle, the 60-pixel badge juts past the top right
    // corner.
    kit::icon(replayAd.object(), "Ad", "icon_ad", {60, 60}, {kWideButton.x / 2 - 20, kWideButton.y / 2 - 16});
    Image& waiting = kit::icon(replayAd.object(), "Loading", "ui_spinner", {56, 56}, {kWideButton.x / 2 - 52, 6});
    // Starts hidden; OnClickReplayAD shows it when no ad is ready.
    waiting.object().setActive(false);
    fail.ReplayAdButton = &replayAd.object();
    fail.ReplayAdLoading = &waiting.object();

    Button& skip = popups::keyButton(buttons, "BtnSkip", "SKIP",
                                     {.tone = kit::Tone::Violet, .iconSprite = "icon_skip", .size = kWideButton});
    skip.onClick.add([&fail] { fail.OnClickSkip(); });
    // Kept as a Button rather than its object, because open greys it through interactable instead
    // of hiding it.
    fail.SkipButton = &skip;

    Button& home = popups::keyButton(buttons, "BtnHome", "HOME",
                                     {.tone = kit::Tone::Blue, .iconSprite = "icon_home", .size = kWideButton});
    home.onClick.add([&fail] { fail.goLobby(); });

    root.setActive(false);
    return fail;
}

} // namespace tw
