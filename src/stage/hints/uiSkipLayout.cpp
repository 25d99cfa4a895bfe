/*
 * Builds the skip window in the same frame size and picture style as the hint window, and hands
 * the window the parts it later changes. Its two buttons stand in a vertical layout group instead
 * of at fixed places, because CheckItem may hide the pay button. The counter on the ad button
 * starts from kAdsPerSkip, and uiSkip reuses the end of that text. The window is left inactive
 * until Open shows it.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/MetaKit.h"
#include "meta/RewardedAdClaim.h"
#include "shell/popups/PopupKit.h"
#include "stage/hints/HintLayout.h"
#include "stage/hints/uiSkip.h"
#include "widgets/Kit.h"
#include "widgets/PopupFrame.h"

#include <string>

namespace tw {
namespace {

constexpr Vec2 kCounterPill{150, 54};

} // namespace

uiSkip& uiSkip::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiSkip", "SKIP_TITLE", hintlayout::kBoxSize, kit::Tone::Violet);
    Object& root = frame.object();
    uiSkip& window = root.add<uiSkip>();
    Object& body = frame.body();

    hintlayout::picture(body, "icon_skip", kit::palette::violet);
    popups::keyLabel(body, "SKIP_TEXT", kit::kTextBody, hintlayout::kTextBox, {0, hintlayout::kTextY}, true);

    // Paying with an owned skip (with Gold only for the developers) above the ads; the column closes up when the
    // pay button is not offered, round the ad button.
    RectTransform& column = kit::node(
        body, "Buttons", {hintlayout::kPayButton.x, hintlayout::kPayY - hintlayout::kAdY + hintlayout::kPayButton.y},
        {0, (hintlayout::kPayY + hintlayout::kAdY) / 2});
    auto& stack = column.object().add<VerticalLayoutGroup>();
    stack.childAlignment = ChildAlignment::MiddleCenter;
    // The group may place the buttons but not resize or stretch them, so both keep the size of
    // kPayButton.
    stack.childControlWidth = stack.childControlHeight = false;
    stack.childForceExpandWidth = stack.childForceExpandHeight = false;
    // The gap is what remains between the two centres after one button's height: 140 - 116 = 24.
    stack.spacing = hintlayout::kPayY - hintlayout::kAdY - hintlayout::kPayButton.y;
    Object& buttons = column.object();
    Button& pay = kit::button(buttons, "BtnSkipGold",
                              {.tone = kit::Tone::Green,
                               .text = std::to_string(hintlayout::kSkipPriceGold),
                               .iconSprite = "icon_gold",
                               .size = hintlayout::kPayButton},
                              {});
    pay.onClick.add([&window] { window.OnClickGoldSkip(); });
    window.SkipGoldButton = &pay.object();
    // uiSkip::onCreate reads the Gold price from this label, so the text must stay a plain number.
    window.SkipGoldText = pay.object().find("Label")->get<Text>();
    Object& goldIcon = *pay.object().find("Icon");
    window.GoldImage = &goldIcon;
    // Shares the gold icon's place, so that one of the two can be shown for the way of paying.
    window.SkipImage = &hintlayout::itemIcon(goldIcon, "icon_skip");

    // Two ads make a skip: the counter on the button says how many are watched.
    Button& ad = popups::keyButton(buttons, "BtnSkipAd", "FREE",
                                   {.tone = kit::Tone::Blue, .iconSprite = "icon_ad", .size = hintlayout::kPayButton});
    // Offset by 160 and 50 from the button's centre, the pill sits over its upper right corner and
    // sticks out past the edge.
    Image& pill = kit::panel(ad.object(), "Count", "ui_pill", kCounterPill,
                             {hintlayout::kPayButton.x / 2 - 40, hintlayout::kPayButton.y / 2 - 8});
    pill.color = kit::palette::ink.withAlpha(0.85f);
    // Touches on the pill must not be held up by it, as it covers part of the ad button.
    pill.raycastTarget = false;
    // Built as "0/2"; uiSkip keeps the "/2" and replaces the number, so the count must come first.
    window.AdCntText =
        &kit::label(pill.object(), "AdCntText", "0/" + std::to_string(kAdsPerSkip), kit::kTextSmall, kCounterPill);
    window.SkipAd = &metakit::adClaim(ad.object(), hintlayout::kPayButton);
    ad.onClick.add([&window] { window.OnClickAdSkip(); });

    frame.closeButton().onClick.add([&window] { window.OnClose(); });
    root.setActive(false);
    return window;
}

} // namespace tw
