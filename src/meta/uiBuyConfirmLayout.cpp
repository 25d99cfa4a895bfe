/*
 * Builds the spend dialog's object tree and connects it to its component: a text at the top, two
 * answer buttons in one place at the bottom, and both wallet counters. Everything that depends on
 * the question is only a starting value here, since Open fills in the text and price and picks the
 * button and counter to show.
 */
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/MetaKit.h"
#include "meta/uiBuyConfirm.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"
#include "widgets/PopupFrame.h"

namespace tw {
namespace {

constexpr Vec2 kBoxSize{600, 500};
constexpr Vec2 kAnswerSize{300, 110};
constexpr float kAnswerAboveBottom = 95;
constexpr float kContentHeight = 210;

} // namespace

uiBuyConfirm& uiBuyConfirm::build(Object& canvas) {
    kit::PopupFrame& frame = popups::keyFrame(canvas, "uiBuyConfirm", "BUY_TITLE", kBoxSize, kit::Tone::Gold);
    popups::pinToEdges(frame);
    Object& root = frame.object();
    uiBuyConfirm& dialog = root.add<uiBuyConfirm>();
    Object& panel = frame.panel();

    Text& content =
        kit::label(frame.body(), "Content", "", kit::kTextBody, {kBoxSize.x - 100, kContentHeight}, {}, true);
    RectTransform& contentRect = RectTransform::of(content.object());
    // Hung from the middle of the body's upper edge; the offset of -115 is half the height of 210
    // plus a margin of 10.
    contentRect.setAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.setAnchoredPosition({0, -kContentHeight / 2 - 10});
    dialog.i_txtContent = &content;

    // The buy button carries the price and its currency; the OK button stands in its place for a message.
    Button& buy = kit::button(panel, "BtnBuy",
                              {.tone = kit::Tone::Green, .text = "0", .iconSprite = "icon_gold", .size = kAnswerSize});
    Button& ok = popups::keyButton(panel, "BtnOK", "OK", {.tone = kit::Tone::Green, .size = kAnswerSize});
    // Both buttons share one spot and one handler. Open leaves just one of them active, and the
    // stored currency decides whether a wallet is checked.
    for (Button* button : {&buy, &ok}) {
        popups::standAtBottom(button->object(), 0, kAnswerAboveBottom);
        button->onClick.add([&dialog] { dialog.onBuyOk(); });
    }
    dialog.BuyButton = &buy.object();
    dialog.OkButton = &ok.object();
    // Both lookups are used without a null check, so the buy button has to be made with an icon
    // and a caption whose objects are called "Icon" and "Label".
    dialog.PayImage = buy.object().find("Icon")->get<Image>();
    dialog.i_txtPrice = buy.object().find("Label")->get<Text>();

    btnGold& gold = metakit::goldCounter(root, "GoldInfo");
    btnMoney& money = metakit::moneyCounter(root, "MoneyInfo");
    dialog.GoldInfo = &gold.object();
    dialog.MoneyInfo = &money.object();

    frame.closeButton().onClick.add([&dialog] { dialog.OnClose(); });
    root.setActive(false);
    return dialog;
}

} // namespace tw
