/*
 * Builds the hint window as a popup frame with a picture, a text and two buttons one above the
 * other, and hands the window the parts it later changes. The pay button leads to OnClickGoldHint,
 * the ad button to OnClickAdHint and the frame's close button to OnClose. The window is left
 * inactive until Open shows it.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "shell/popups/PopupKit.h"
#include "stage/hints/HintLayout.h"
#include "stage/hints/uiHint.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

namespace tw {

uiHint& uiHint::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiHint", "HINT_TITLE", hintlayout::kBoxSize, kit::Tone::Gold);
    Object& root = frame.object();
    uiHint& window = root.add<uiHint>();
    Object& body = frame.body();

    hintlayout::picture(body, "icon_hint", kit::palette::gold);
    popups::keyLabel(body, "HINT_TEXT", kit::kTextBody, hintlayout::kTextBox, {0, hintlayout::kTextY}, true);

    // The main button pays with an owned hint, or with Gold while none is owned: its icon and number say which.
    Button& pay = kit::button(body, "BtnHintGold",
                              {.tone = kit::Tone::Green,
                               .text = std::to_string(hintlayout::kHintPriceGold),
                               .iconSprite = "icon_gold",
                               .size = hintlayout::kPayButton},
                              {0, hintlayout::kPayY});
    // The handlers hold the window by reference; it is a component on the root of the same popup.
    pay.onClick.add([&window] { window.OnClickGoldHint(); });
    // This label is also where uiHint::onCreate reads the price, so its text must stay a plain
    // number, here 100.
    window.mHintGoldText = pay.object().find("Label")->get<Text>();
    Object& goldIcon = *pay.object().find("Icon");
    window.mGoldImage = &goldIcon;
    // The hint icon takes the gold icon's exact place, so CheckItem can swap them without moving
    // anything.
    window.mHintImage = &hintlayout::itemIcon(goldIcon, "icon_hint");

    Button& ad = popups::keyButton(body, "BtnHintAd", "FREE",
                                   {.tone = kit::Tone::Blue, .iconSprite = "icon_ad", .size = hintlayout::kPayButton},
                                   {0, hintlayout::kAdY});
    window.mHintAd = &metakit::adClaim(ad.object(), hintlayout::kPayButton);
    ad.onClick.add([&window] { window.OnClickAdHint(); });

    frame.closeButton().onClick.add([&window] { window.OnClose(); });
    root.setActive(false);
    return window;
}

} // namespace tw
