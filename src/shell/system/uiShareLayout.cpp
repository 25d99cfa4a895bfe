/*
 * Builds the share popup, a picture, a text and one button in a framed box, binds the buttons to
 * uiShare and returns it inactive.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "shell/popups/PopupKit.h"
#include "shell/system/uiShare.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 560};
constexpr Vec2 kAction{340, 110};

} // namespace

uiShare& uiShare::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiShare", "SHARE_TITLE", kBoxSize, kit::Tone::Green);
    Object& root = frame.object();
    uiShare& share = root.add<uiShare>();
    // The picture is decoration and lets touches through.
    kit::icon(frame.body(), "Picture", "icon_share", {120, 120}, {0, 130}).raycastTarget = false;
    popups::keyLabel(frame.body(), "SHARE_TEXT", kit::kTextBody, {520, 120}, {0, 0}, true);
    Button& button =
        popups::keyButton(frame.body(), "BtnShare", "SHARE_BUTTON",
                          {.tone = kit::Tone::Green, .iconSprite = "icon_share", .size = kAction}, {0, -150});
    // The handlers hold a reference to the component on the popup's root, so these buttons must
    // not outlive that root.
    button.onClick.add([&share] { share.OnClickShare(); });
    frame.closeButton().onClick.add([&share] { share.OnClose(); });
    root.setActive(false);
    return share;
}

} // namespace tw
