/*
 * Builds the popup's frame with its retry, home and close buttons and ties each to the uiFail2 on
 * the frame's object.
 */
#include "engine/scene/Object.h"
#include "shell/popups/PopupKit.h"
#include "stage/ui/uiFail2.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 480};
constexpr Vec2 kButtonSize{400, 116};

} // namespace

uiFail2& uiFail2::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiFail2", "FAIL_TEXT", kBoxSize, kit::Tone::Red);
    Object& root = frame.object();
    uiFail2& fail = root.add<uiFail2>();
    Button& retry =
        popups::keyButton(frame.body(), "BtnReplay", "RETRY",
                          {.tone = kit::Tone::Green, .iconSprite = "icon_retry", .size = kButtonSize}, {0, 60});
    // The handlers keep a reference to the component, not to a local, so it stays valid after
    // build returns for as long as the component lives.
    retry.onClick.add([&fail] { fail.restartStage(); });
    Button& home =
        popups::keyButton(frame.body(), "BtnHome", "HOME",
                          {.tone = kit::Tone::Blue, .iconSprite = "icon_home", .size = kButtonSize}, {0, -90});
    home.onClick.add([&fail] { fail.goLobby(); });
    frame.closeButton().onClick.add([&fail] { fail.close(); });
    // Left inactive, so building the screens does not put the popup on show.
    root.setActive(false);
    return fail;
}

} // namespace tw
