/*
 * Builds in code the objects of the four scenes that come before the main one. Each builder makes
 * a camera and a canvas, lays the night picture under its own content, creates the controller
 * component and fills in that controller's public pointers and callbacks. The pointers are plain
 * and the callbacks capture by reference, so widgets and controllers have to live in the same
 * scene. A preloader shares the controller's object in all four, because the controllers look for
 * it there in start. The layer pass comes last, once the whole tree exists.
 */
#include "shell/start/StartScenes.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/popups/PopupKit.h"
#include "shell/start/OpeningHelperScript.h"
#include "shell/start/cStart.h"
#include "shell/start/uiGDPR.h"
#include "shell/start/vqScenePreLoad.h"
#include "shell/system/uiQuit.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

constexpr Vec2 kPanel{640, 900};
constexpr float kToggleSide = 84;
constexpr float kOpeningHeroScale = 1.6f;
constexpr Vec2 kOpeningHeroFeet{0, -330};

/// A camera and a canvas over the whole visible area, with the night sky behind everything.
Object& sceneCanvas() {
    Object& eye = Object::create("Main Camera");
    eye.setTag("MainCamera");
    Camera& camera = eye.add<Camera>();
    camera.clearsColor = true;
    camera.backgroundColor = kit::palette::ink;
    Object& root = Object::create("Canvas");
    root.add<RectTransform>();
    root.add<Canvas>();
    return root;
}

/// The night over the town, stretched over the visible area.
Image& nightSky(Object& canvas, std::string_view name) {
    Image& sky = kit::panel(canvas, name, "start_night", {720, 1280});
    RectTransform::of(sky.object()).stretch();
    // Stars, moon and skyline give up raycasts, so pointers pass through them to what lies below.
    kit::icon(sky.object(), "Stars", "start_stars", {720, 560}, {0, 300}).raycastTarget = false;
    kit::icon(sky.object(), "Moon", "start_moon", {200, 200}, {190, 420}).raycastTarget = false;
    RectTransform& city = kit::node(sky.object(), "City", {1100, 462});
    // Anchored to the middle of the bottom edge. 231 is half of the height 462, so with a centred
    // pivot the skyline stands on that edge however tall the screen is. At 1100 wide it reaches
    // 190 past each side of the 720 layout.
    city.setAnchors({0.5f, 0}, {0.5f, 0});
    city.setAnchoredPosition({0, 231});
    kit::icon(city.object(), "Skyline", "start_city", {1100, 462}).raycastTarget = false;
    return sky;
}

/// The game's name, large, in gold.
void title(Object& parent, Vec2 position) {
    Text& name = popups::keyLabel(parent, "GAME_NAME", kit::kTextTitle * 2, {680, 140}, position);
    name.color = kit::palette::gold;
    name.raycastTarget = false;
}

/// Everything under the canvas is drawn by the scene's camera on the interface's layer.
void finish(Object& canvas) {
    // This reaches just the children that exist at the call, so a widget added afterwards would
    // keep its old layer.
    canvas.setLayerRecursively(Layers::byName("UI"));
}

/// A check box with its caption; the returned toggle starts off.
Toggle& checkBox(Object& parent, std::string_view name, std::string_view captionKey, Vec2 position) {
    RectTransform& row = kit::node(parent, name, {kPanel.x - 80, kToggleSide + 10}, position);
    // The row is 640 - 80 = 560 wide, so its left edge is at -280. The box centre is -280 + 42 =
    // -238, which puts the box flush with that edge and its right side at -196. The caption, 440
    // wide around 52, begins at -168 and so leaves a gap of 28.
    Image& box = kit::icon(row.object(), "Box", "start_checkbox", {kToggleSide, kToggleSide},
                           {-(kPanel.x - 80) / 2 + kToggleSide / 2, 0});
    Toggle& toggle = row.object().add<Toggle>();
    toggle.targetGraphic = &box;
    Image& tick = kit::icon(box.object(), "Check", "start_check", {kToggleSide, kToggleSide});
    tick.raycastTarget = false;
    toggle.checkmark = &tick;
    // Set without notifying, so no handler runs for the first state. Callers attach their
    // listeners later and must put any dependent widget in its off state themselves.
    toggle.setIsOnWithoutNotify(false);
    // Invisible but still hit by raycasts: it makes the whole row a tap target for the toggle, not
    // just the box.
    Image& hit = row.object().add<Image>();
    hit.color = Color::clear();
    Text& caption = popups::keyLabel(row.object(), captionKey, kit::kTextBody, {kPanel.x - 200, kToggleSide},
                                     {kToggleSide / 2 + 10, 0}, true);
    caption.style.align = TextAlign::Start;
    return toggle;
}

/// The exit popup over a consent scene, in its consent form: leaving there schedules and logs nothing.
void consentQuit(Object& canvas, ConsentScreen& screen) {
    uiQuit& quit = uiQuit::build(canvas);
    // Without this hook the back key would end the game at once instead of asking.
    screen.QuitUI = [&quit] { quit.OpenFromAgreement(); };
}

/// The sheet of a consent scene: a paper card with a ribbon title, over the night.
Object& consentSheet(Object& canvas, std::string_view titleKey) {
    nightSky(canvas, "Background").raycastTarget = true;
    Image& panel = kit::panel(canvas, "Panel", "ui_popup", kPanel, {0, -20});
    Image& sheet = kit::panel(panel.object(), "Sheet", "ui_card_white", {kPanel.x - 48, kPanel.y - 60});
    sheet.raycastTarget = false;
    // The ribbon's centre is at 450 + 10 = 460 and it is 110 high, so it spans 405 to 515 and
    // straddles the panel's top edge at 450.
    Image& ribbon = kit::panel(panel.object(), "Ribbon", kit::toneSprite("ui_ribbon", kit::Tone::Violet), {520, 110},
                               {0, kPanel.y / 2 + 10});
    ribbon.raycastTarget = false;
    popups::keyLabel(ribbon.object(), titleKey, kit::kTextTitle, {440, 76}, {0, 6});
    // The centre is at 450 - 140 = 310, so the shield's top is at 375, 45 below the top of the
    // sheet, whose half height is 420.
    kit::icon(sheet.object(), "Shield", "icon_shield", {130, 130}, {0, kPanel.y / 2 - 140}).raycastTarget = false;
    return sheet.object();
}

} // namespace

void buildStartScene() {
    Object& canvas = sceneCanvas();
    // This is the image that cStart fades in and out. Title and ribbon hang under it, so when
    // cStart switches it off on a return visit they disappear with it.
    Image& splash = nightSky(canvas, "BackgroundImage");
    title(splash.object(), {0, 120});
    // The holiday ribbon, shown only while the Christmas event runs.
    Image& ribbon =
        kit::panel(splash.object(), "EventBanner", kit::toneSprite("ui_ribbon", kit::Tone::Red), {520, 110}, {0, -10});
    ribbon.raycastTarget = false;
    popups::keyLabel(ribbon.object(), "EVENT_XMAS", kit::kTextBody, {440, 70}, {0, 6});
    ribbon.object().add<CheckEvent>();
    Object& director = Object::create("cStart");
    // cStart finds this on its own object; without it OnStart returns before it chooses any scene.
    director.add<vqScenePreLoad>();
    director.add<cStart>().BackgroundImage = &splash;
    popups::followLanguage(canvas);
    finish(canvas);
}

void buildGDPRScene() {
    Object& canvas = sceneCanvas();
    Object& sheet = consentSheet(canvas, "GDPR_TITLE");
    Object& screen = RectTransform::create("uiGDPR", &sheet).object();
    RectTransform::of(screen).stretch();
    screen.add<vqScenePreLoad>();
    uiGDPR& gdpr = screen.add<uiGDPR>();

    Text& statement = popups::keyLabel(screen, "GDPR_TEXT", kit::kTextBody, {kPanel.x - 110, 330}, {0, 60}, true);
    // The statement has to receive raycasts, or taps on its link words would never reach the
    // listener below.
    statement.raycastTarget = true;
    gdpr.mCompText = &statement;
    PointerListener& links = statement.object().add<PointerListener>();
    links.onClick = [&gdpr](PointerData& data) { gdpr.OnPointerClick(data); };

    gdpr.AcceptToggle = &checkBox(screen, "AcceptToggle", "GDPR_ACCEPT", {0, -170});
    gdpr.AcceptToggle->onValueChanged.add([&gdpr](bool) { gdpr.OnToggleAccept(); });
    Button& ok = popups::keyButton(screen, "OkButton", "OK", {.tone = kit::Tone::Green, .size = {320, 120}}, {0, -310});
    ok.onClick.add([&gdpr] { gdpr.OnClickOk(); });
    // The toggle started off without an event, so OnToggleAccept has not run yet. The locked state
    // is set by hand here, and the grey image below is left showing to match it.
    ok.interactable = false;
    gdpr.OkButton = &ok;
    // Until the box is ticked the button is grey, in its own rounded shape, and still reads "OK".
    Image& disabled = kit::panel(ok.object(), "DisableImage", "ui_button_grey", {320, 120});
    disabled.raycastTarget = false;
    gdpr.DisableImage = &disabled.object();
    // The grey image was added after the caption and would cover it; as the last sibling the
    // caption is drawn on top.
    if (Object* caption = ok.object().find("#OK"))
        caption->setAsLastSibling();
    consentQuit(canvas, gdpr);
    popups::followLanguage(canvas);
    finish(canvas);
}

void buildAgreementScene() {
    Object& canvas = sceneCanvas();
    Object& sheet = consentSheet(canvas, "AGREE_TITLE");
    Object& screen = RectTransform::create("uiAgreement", &sheet).object();
    RectTransform::of(screen).stretch();
    screen.add<vqScenePreLoad>();
    uiAgreement& agreement = screen.add<uiAgreement>();
    popups::keyLabel(screen, "AGREE_TEXT", kit::kTextBody, {kPanel.x - 110, 260}, {0, 80}, true);
    agreement.TermsToggle = &checkBox(screen, "TermsToggle", "AGREE_TERMS", {0, -130});
    agreement.PrivacyToggle = &checkBox(screen, "PrivacyToggle", "AGREE_PRIVACY", {0, -250});
    // Both boxes call the same handler, which checks the two together. They may be ticked in
    // either order, and the second tick leaves the scene without an OK button.
    agreement.TermsToggle->onValueChanged.add([&agreement](bool) { agreement.OnToggleOK(); });
    agreement.PrivacyToggle->onValueChanged.add([&agreement](bool) { agreement.OnToggleOK(); });
    consentQuit(canvas, agreement);
    popups::followLanguage(canvas);
    finish(canvas);
}

void buildOpeningScene() {
    Object& canvas = sceneCanvas();
    nightSky(canvas, "Background");
    title(canvas, {0, 330});
    Text& line = popups::keyLabel(canvas, "OPENING_LINE", kit::kTextBody, {620, 100}, {0, 220});
    line.raycastTarget = false;

    // A small node marks the point where the figure stands; the scale on it enlarges the skeleton
    // and leaves the position alone.
    RectTransform& hero = kit::node(canvas, "Hero", {10, 10}, kOpeningHeroFeet);
    hero.object().transform().setLocalScale(kOpeningHeroScale);
    SkeletonGraphic& figure = hero.object().add<SkeletonGraphic>(SkeletonData::load("figures/opening.figure"));

    Object& director = Object::create("OpeningHelperScript");
    // The derived type matters: OpeningHelperScript asks for ScenePreLoad, not for its base.
    director.add<ScenePreLoad>();
    OpeningHelperScript& opening = director.add<OpeningHelperScript>();
    opening.HeroSkelAnim = &figure;
    // Track 0 loops the hero's pose while track 1 plays the opening once. Events fired from track
    // 1 replace just the loop on track 0, so the opening itself runs on undisturbed.
    figure.setAnimation(0, OpeningHelperScript::kIdle, true);
    // If no entry comes back, no event is wired, and the skip button or the back key is then the
    // way out of the scene.
    if (auto entry = figure.setAnimation(1, "opening", false))
        entry->onEvent = [&opening](TrackEntry&, const EventData& event) { opening.OnEvent(event.name); };

    Button& skip = popups::keyButton(canvas, "BtnSkip", "SKIP",
                                     {.tone = kit::Tone::Dusk, .iconSprite = "icon_next", .size = {270, 96}});
    RectTransform& skipRect = RectTransform::of(skip.object());
    // Anchored to the bottom right corner. With a centred pivot, the width of 270 and the offset
    // of -165 leave 30 to the right edge; the height of 96 and the offset of 90 leave 42 below.
    skipRect.setAnchors({1, 0}, {1, 0});
    skipRect.setAnchoredPosition({-165, 90});
    skip.onClick.add([&opening] { opening.OnClickOpeningEnd(); });
    popups::followLanguage(canvas);
    finish(canvas);
}

} // namespace tw
