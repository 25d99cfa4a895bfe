/*
 * Builds the like window, a heart over a question and a button, and leaves it hidden until
 * uiLike::Open.
 */
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiLike.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 520};

} // namespace

uiLike& uiLike::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiLike", "LIKE_TITLE", kBoxSize, kit::Tone::Red);
    Object& root = frame.object();
    uiLike& like = root.add<uiLike>();
    // The three parts are stacked by hand: the heart spans 35 to 185, the text -75 to 35 and the
    // button -205 to -95, so a taller text would run into the heart.
    kit::icon(frame.body(), "Heart", "icon_like", {150, 150}, {0, 110});
    popups::keyLabel(frame.body(), "LIKE_TEXT", kit::kTextBody, {500, 110}, {0, -20}, true);
    Button& button =
        popups::keyButton(frame.body(), "BtnLikeIt", "LIKE_BUTTON",
                          {.tone = kit::Tone::Green, .iconSprite = "icon_like", .size = {320, 110}}, {0, -150});
    button.onClick.add([&like] { like.OnClickLike(); });
    frame.closeButton().onClick.add([&like] { like.OnClose(); });
    root.setActive(false);
    return like;
}

} // namespace tw
