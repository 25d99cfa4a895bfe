#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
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
constexpr float kFirstRow = -120;
constexpr float kRowPitch = 150;

} // namespace

uiFail& uiFail::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("uiFail", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiFail& fail = root.add<uiFail>();
    Image& catcher = root.add<Image>();
    catcher.color = Color::clear();

    // A red glow behind the fallen hero.
    Image& light = kit::icon(root, "LightImage", "ui_glow", {2 * kLightRadius + 160, 2 * kLightRadius + 160}, kLightAt);
    light.color = kit::palette::red.withAlpha(0.55f);
    light.object().setActive(false);
    fail.LightImage = &light.object();
    fail.CircleMask = &resultParts::spotlight(root, kLightAt, kLightRadius);

    Object& layer = kit::node(root, "ResultLayer", {720, 1280}).object();
    RectTransform::of(layer).stretch();
    fail.ResultLayer = &layer;

    Image& ribbon = kit::panel(layer, "Ribbon", kit::toneSprite("ui_ribbon", kit::Tone::Red), {540, 110},
                               {0, kLightAt.y + kLightRadius + 70});
    ribbon.raycastTarget = false;
    fail.StageText = &kit::label(ribbon.object(), "StageText", "", kit::kTextTitle, {440, 76}, {0, 6});
    popups::keyLabel(layer, "FAIL_TEXT", kit::kTextTitle, {640, 80}, {0, 40});

    Button& replay =
        popups::keyButton(layer, "BtnReplay", "RETRY",
                          {.tone = kit::Tone::Green, .iconSprite = "icon_retry", .size = kWideButton}, {0, kFirstRow});
    replay.onClick.add([&fail] { fail.OnClickRestartStage(); });

    Button& replayAd = popups::keyButton(layer, "BtnReplayAd", "RETRY_HINT",
                                         {.tone = kit::Tone::Gold, .iconSprite = "icon_hint", .size = kWideButton},
                                         {0, kFirstRow - kRowPitch});
    replayAd.onClick.add([&fail] { fail.OnClickReplayAD(); });
    Image& adMark =
        kit::icon(replayAd.object(), "Ad", "icon_ad", {60, 60}, {kWideButton.x / 2 - 20, kWideButton.y / 2 - 16});
    (void)adMark;
    Image& waiting = kit::icon(replayAd.object(), "Loading", "ui_spinner", {56, 56}, {kWideButton.x / 2 - 52, 6});
    waiting.object().setActive(false);
    fail.ReplayAdButton = &replayAd.object();
    fail.ReplayAdLoading = &waiting.object();

    Button& skip = popups::keyButton(layer, "BtnSkip", "SKIP",
                                     {.tone = kit::Tone::Violet, .iconSprite = "icon_skip", .size = kWideButton},
                                     {0, kFirstRow - 2 * kRowPitch});
    skip.onClick.add([&fail] { fail.OnClickSkip(); });
    fail.SkipButton = &skip;

    Button& home = popups::keyButton(layer, "BtnHome", "HOME",
                                     {.tone = kit::Tone::Blue, .iconSprite = "icon_home", .size = kWideButton},
                                     {0, kFirstRow - 3 * kRowPitch});
    home.onClick.add([&fail] { fail.goLobby(); });

    root.setActive(false);
    return fail;
}

} // namespace tw
