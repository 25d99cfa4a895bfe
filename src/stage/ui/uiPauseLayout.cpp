/*
 * Builds the pause popup under the given canvas and wires its buttons to the uiPause component on
 * the popup's root. The handlers keep a reference to that component, so it must live as long as
 * the buttons do. The tree is returned inactive, with both switched-off images linked and hidden.
 */
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/uiPause.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 640};
constexpr Vec2 kSwitchSize{150, 150};
constexpr Vec2 kWideButton{400, 116};

} // namespace

uiPause& uiPause::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiPause", "PAUSE_TITLE", kBoxSize, kit::Tone::Blue);
    Object& root = frame.object();
    uiPause& pause = root.add<uiPause>();
    Object& body = frame.body();

    // Each switch shows its sound's icon; a red bar crosses it out while that sound is off.
    const struct {
        const char* name;
        const char* key;
        const char* on;
        const char* off;
        float x;
    } switches[] = {{"BtnMusic", "MUSIC", "icon_music", "icon_music_off", -110},
                    {"BtnSound", "SOUND", "icon_sound", "icon_sound_off", 110}};
    for (const auto& one : switches) {
        Button& button = kit::button(
            body, one.name, {.tone = kit::Tone::Violet, .iconSprite = one.on, .size = kSwitchSize}, {one.x, 130});
        Object& off = kit::panel(button.object(), "Off", "ui_button_grey_large", kSwitchSize).object();
        // The grey cover is as large as the switch; if it took touches, a sound that is off could
        // not be tapped on again.
        off.get<Image>()->raycastTarget = false;
        // On a 150 by 150 switch the icon is 84 square and sits 7.5 above the middle.
        kit::icon(off, "Icon", one.off, {kSwitchSize.x * 0.56f, kSwitchSize.y * 0.56f}, {0, kSwitchSize.y * 0.05f});
        off.setActive(false);
        popups::keyLabel(body, one.key, kit::kTextBody, {200, 44}, {one.x, 30}, true);
        // string_view compares the characters; two plain const char pointers would compare
        // addresses.
        if (std::string_view(one.name) == "BtnMusic") {
            pause.MusicOffImage = &off;
            button.onClick.add([&pause] { pause.OnClickMusic(); });
        } else {
            pause.SoundOffImage = &off;
            button.onClick.add([&pause] { pause.OnClickSound(); });
        }
    }

    Button& resume =
        popups::keyButton(body, "BtnResume", "RESUME",
                          {.tone = kit::Tone::Green, .iconSprite = "icon_play", .size = kWideButton}, {0, -80});
    resume.onClick.add([&pause] { pause.OnClose(); });
    Button& home = popups::keyButton(
        body, "BtnHome", "HOME", {.tone = kit::Tone::Blue, .iconSprite = "icon_home", .size = kWideButton}, {0, -210});
    home.onClick.add([&pause] { pause.goLobby(); });
    frame.closeButton().onClick.add([&pause] { pause.OnClose(); });
    // The popup starts hidden, so building it does not cover the stage.
    root.setActive(false);
    return pause;
}

} // namespace tw
