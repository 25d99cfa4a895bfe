/*
 * Creates scene objects in code and returns references to the parts that a caller has to wire up
 * or restyle; the header's templates build whole screens and popups on some of these functions.
 * Backing pictures are made before the parts that lie on them, so keep that order when adding a
 * part. Handlers reach their popup through a handle instead of a reference, because the popup may
 * be gone when they run. The set-up of managers stands apart: it touches global instances, and
 * only those that are not there yet.
 */
#include "minigames/common/SceneScreens.h"

#include "engine/scene/Camera.h"
#include "framework/GameSnd.h"
#include "services/vqAdsBase.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"

namespace tw::minigame::scene {

// Each check stands alone, so a scene that already has some of these managers gets only the ones
// it lacks.
void prepareStandalone() {
    if (!vqSoundMng::inst)
        Object::create("vqSoundMng").add<vqSoundMng>();
    if (!vqQuenmarshMng::inst)
        Object::create("vqQuenmarshMng").add<vqQuenmarshMng>();
    if (!vqStageLogMng::inst)
        Object::create("vqStageLogMng").add<vqStageLogMng>();
    // The test is on the base class while the object made is a vqAdsMng, so an ads manager
    // registered through vqAdsBase is enough to skip this step.
    if (!vqAdsBase::inst) {
        auto& ads = Object::create("vqAdsMng").add<vqAdsMng>();
        ads.Init(true);
    }
    if (!Camera::main()) {
        Object& eye = Object::create("Camera");
        eye.setTag("MainCamera");
        eye.add<Camera>().clearsColor = true;
    }
}

void background(Object& screen, Color colour) {
    Image& ground = stretched(screen, "Ground").object().add<Image>();
    ground.color = colour;
    Image& pattern = fullImage(screen, "Pattern", "ui_pattern");
    pattern.type = ImageType::Tiled;
    // White keeps the sprite's own colours, and the alpha of 0.06 lets the ground's colour
    // dominate.
    pattern.color = Color{1, 1, 1, 0.06f};
}

Object& sceneCanvas(std::string_view name) {
    Object& canvasObject = Object::create(name);
    canvasObject.add<Canvas>().sortingOrder = kCanvasOrder;
    // Its texts named "#" and a key are relabelled once the texts are loaded and whenever the language changes.
    canvasObject.add<vqLanguage>();
    return canvasObject;
}

Object& blackScreen(Object& canvas) {
    Image& cover = stretched(canvas, "BlackScreen").object().add<Image>();
    cover.color = kit::palette::ink;
    cover.object().setActive(false);
    return cover.object();
}

Button& actionButton(Popup& popup, Object& parent, std::string_view name, const kit::ButtonLook& look, Vec2 at,
                     std::string action) {
    Button& button = kit::button(parent, name, look, at);
    Handle<Popup> self = &popup;
    // The lambda owns its copy of the action, since the argument ends with this call. If the popup
    // has been destroyed by the time of a click, the sound still plays and nothing is closed.
    button.onClick.add([self, action = std::move(action)] {
        GameSnd::Play("click");
        if (Popup* shown = self.get())
            shown->HideWithAction(action);
    });
    return button;
}

ResultChoices resultChoices(Popup& popup, Object& body, float y) {
    Button& next =
        actionButton(popup, body, "BtnNext",
                     {.tone = kit::Tone::Green, .text = "MG_NEXT", .iconSprite = "icon_next", .size = {420, 120}},
                     {0, y}, "next_level");
    // Takes the same place and size as Next, so the two must not be shown together; what tells
    // them apart for the popup's listener is the action string.
    Button& packs =
        actionButton(popup, body, "BtnPacks",
                     {.tone = kit::Tone::Green, .text = "MG_PACKS", .iconSprite = "icon_list", .size = {420, 120}},
                     {0, y}, "back_to_bundle_list");
    return {keyed(next, "MG_NEXT"), keyed(packs, "MG_PACKS")};
}

TileLock levelTileLock(Object& root) {
    Image& cover = kit::panel(root, "LockCover", "ui_card_dark", kLevelTileSize);
    cover.color = kit::palette::steel;
    // Presses pass through the cover to the tile's own button, so the tile can still answer a
    // press while it is locked.
    cover.raycastTarget = false;
    Image& padlock = kit::icon(root, "TileLock", "icon_lock", {70, 70}, {0, 0});
    return {cover, padlock};
}

ToggleSlider& settingsSwitch(Object& body, std::string_view name, std::string_view captionKey,
                             std::string_view iconSprite, float y, bool defaultIsOn) {
    // Positions count from the row's centre. In the 500 wide row the icon spans -240 to -160, the
    // caption -150 to 50 and the track 65 to 235, so a wider caption would run into the track.
    Object& row = kit::node(body, name, {500, 120}, {0, y}).object();
    kit::icon(row, "Icon", iconSprite, {80, 80}, {-200, 0});
    keyed(kit::label(row, "Caption", "", kit::kTextBody, {200, 60}, {-50, 0}, true), captionKey);
    Image& track = kit::panel(row, "Track", "ui_pill", {170, 76}, {150, 0});
    auto& toggle = track.object().add<ToggleSlider>();
    toggle.handleColorGraphic = &track;
    toggle.handleOffColor = kit::palette::steel;
    toggle.handleOnColor = kit::palette::green;
    toggle.defaultIsOn = defaultIsOn;
    toggle.onText = &keyed(kit::label(track.object(), "On", "", kit::kTextSmall, {80, 40}, {-36, 0}), "MG_ON");
    toggle.offText = &keyed(kit::label(track.object(), "Off", "", kit::kTextSmall, {80, 40}, {36, 0}), "MG_OFF");
    Image& knob = kit::icon(track.object(), "Knob", "ui_knob", {66, 66});
    knob.rectTransform().setSize({66, 66});
    toggle.handle = &knob.rectTransform();
    // The knob rests at the track's ends, inside it.
    toggle.handleSlideArea = &kit::node(track.object(), "Slide", {170 - 76, 76});
    return toggle;
}

} // namespace tw::minigame::scene
