#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupKit.h"
#include "stage/tutorial/uiHelp.h"
#include "stage/ui/ResultParts.h"
#include "widgets/Kit.h"

namespace tw {
namespace {

/// The ring round a highlighted button of the playing overlay, design pixels.
constexpr float kButtonRingRadius = 82;
constexpr float kShadeAlpha = 0.8f;
/// The caption over the highlighted button, from the screen's middle.
constexpr Vec2 kCaptionAt{0, -300};
constexpr Vec2 kCaptionBox{600, 150};

} // namespace

uiHelp& uiHelp::build(Object& canvas) {
    RectTransform& screen = RectTransform::create("uiHelp", &canvas);
    screen.stretch();
    Object& root = screen.object();
    popups::followLanguage(root);
    uiHelp& help = root.add<uiHelp>();

    // The whole screen takes the taps that the stage is not to have; where a step lets a touch through, the stage
    // asks the overlay.
    Image& touch = root.add<Image>();
    touch.color = Color::clear();
    Button& tap = root.add<Button>();
    tap.transition = Transition::None;
    tap.onClick.add([&help] { help.OnClickApply(); });

    RectTransform& markers = kit::node(root, "HelpGroup", {720, 1280});
    markers.stretch();
    markers.object().setActive(false);
    help.mMarkerLayer = &markers.object();

    // A button of the playing overlay, ringed in the darkened screen, with its caption.
    Object& ring = resultParts::spotlight(root, {}, kButtonRingRadius, kit::palette::gold);
    ring.setName("HelpRing");
    Object* shade = ring.find("Shade");
    if (shade)
        shade->get<Image>()->color = kit::palette::ink.withAlpha(kShadeAlpha);
    ring.setActive(false);
    help.mCircleImage = &ring;
    help.mCircleBackgroundImage = shade;

    Image& caption = kit::panel(root, "HelpCaption", "ui_bubble", kCaptionBox, kCaptionAt);
    caption.raycastTarget = false;
    help.mMenuHelpText = &kit::label(caption.object(), "CaptionText", "", kit::kTextBody,
                                     {kCaptionBox.x - 60, kCaptionBox.y - 40}, {}, true);
    help.mMenuHelpText->raycastTarget = false;
    caption.object().setActive(false);
    help.mMenuHelpGroup = &caption.object();

    root.setActive(false);
    return help;
}

} // namespace tw
