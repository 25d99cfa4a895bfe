/*
 * Builds the options popup in code: a framed box with two round switches on top, two wide buttons
 * below them and the version line at the bottom. The pieces that change later are handed to the
 * uiOption component through its public pointers, and each button's click is bound to one of its
 * methods. The popup is returned inactive, to be shown by open().
 */
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "shell/system/uiOption.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 760};
constexpr Vec2 kSwitch{150, 150};
constexpr Vec2 kWideButton{440, 100};

/// A round switch with its icon, a slash shown while it is off, and its caption under it.
Button& soundSwitch(Object& body, std::string_view name, std::string_view icon, std::string_view offIcon,
                    std::string_view caption, float x, Object** offMark) {
    Button& button =
        kit::button(body, name, {.tone = kit::Tone::Blue, .iconSprite = std::string(icon), .size = kSwitch}, {x, 190});
    // The off face: the button's colour over its on icon, and the crossed icon on that.
    Image& off = kit::node(button.object(), "Off", {96, 88}, {0, -6}).object().add<Image>();
    // Painted in the button's own blue, this face hides the on icon beneath it, so showing or
    // hiding this one node switches the picture.
    off.color = kit::palette::blue;
    // Neither the face nor its icon takes touches, so a press on the off picture still reaches the
    // button under it.
    off.raycastTarget = false;
    // The icon's 6 up cancels the face's 6 down, which puts the crossed icon at the button's
    // centre.
    kit::icon(off.object(), "Icon", offIcon, {96, 96}, {0, 6}).raycastTarget = false;
    *offMark = &off.object();
    popups::keyLabel(body, caption, kit::kTextBody, {220, 44}, {x, 80}, true);
    return button;
}

} // namespace

uiOption& uiOption::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiOption", "OPTION_TITLE", kBoxSize, kit::Tone::Blue);
    Object& root = frame.object();
    uiOption& option = root.add<uiOption>();
    Object& body = frame.body();

    // The switches sit at x -120 and 120 and are 150 wide, so they span -195 to -45 and 45 to 195
    // with 90 between them.
    Button& music =
        soundSwitch(body, "BtnMusic", "icon_music", "icon_music_off", "OPTION_MUSIC", -120, &option.MusicOffImage);
    music.onClick.add([&option] { option.OnClickMusic(); });
    Button& sound =
        soundSwitch(body, "BtnSound", "icon_sound", "icon_sound_off", "OPTION_SOUND", 120, &option.SoundOffImage);
    sound.onClick.add([&option] { option.OnClickSound(); });

    Button& language =
        popups::keyButton(body, "BtnLanguage", "OPTION_LANGUAGE",
                          {.tone = kit::Tone::Green, .iconSprite = "icon_language", .size = kWideButton}, {0, -30});
    language.onClick.add([&option] { option.onClickButton("language"); });
    Button& consent = popups::keyButton(
        body, "GDPRButton", "OPTION_CONSENT",
        {.tone = kit::Tone::Paper, .iconSprite = "icon_shield", .size = kWideButton, .textSize = kit::kTextBody},
        {0, -145});
    consent.onClick.add([&option] { option.OnClickGDPRReset(); });
    option.GDPRButton = &consent.object();
    option.CopyrightText = &kit::label(body, "Copyright", "", kit::kTextSmall, {520, 70}, {0, -250}, true);

    frame.closeButton().onClick.add([&option] { option.OnClose(); });
    root.setActive(false);
    return option;
}

} // namespace tw
