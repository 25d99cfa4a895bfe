/*
 * Runs the spend dialog: Open stores the price, currency and action and shows the parts that fit
 * them, and onBuyOk checks the wallet before it closes the dialog and runs the action. Both answer
 * buttons lead to onBuyOk, so a plain message takes the same path with the wallet checks skipped.
 */
#include "meta/uiBuyConfirm.h"

#include "engine/anim/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"

namespace tw {
namespace {

constexpr float kBackgroundAlpha = 0.85f;
constexpr float kBackgroundFadeSeconds = 0.15f;

} // namespace

void uiBuyConfirm::onCreate() {
    m_imgBackground = object().get<Image>();
}

void uiBuyConfirm::Open(std::string_view content, std::function<void()> onBuyOk, int nPrice, BuyPay buyPay) {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiBuyConfirm::Open");
    popups::popIn(object());
    if (i_txtContent)
        i_txtContent->text = popups::shownText(content);
    if (m_imgBackground) {
        // A fade still running from an earlier opening would go on writing the same colour, so it
        // is stopped before the restart.
        Tweens::kill(*m_imgBackground);
        m_imgBackground->color = Color::clear();
        Tweens::color(*m_imgBackground, Color::black().withAlpha(kBackgroundAlpha), kBackgroundFadeSeconds).unscaled();
    }
    // A price of 0 in Gold becomes a plain message: OK button, no wallet shown, no balance check.
    if (nPrice <= 0)
        buyPay = BuyPay::None;
    // None has the value 2, one past the end of PayList, so it must not be used as an index.
    if (buyPay != BuyPay::None && PayImage)
        PayImage->sprite = Sprite::find(PayList[static_cast<std::size_t>(buyPay)]);
    if (i_txtPrice)
        i_txtPrice->text = G::numberComma(nPrice);
    m_onBuyOk = std::move(onBuyOk);
    m_nPrice = nPrice;
    m_buyPay = buyPay;
    if (BuyButton)
        BuyButton->setActive(buyPay != BuyPay::None);
    if (OkButton)
        OkButton->setActive(buyPay == BuyPay::None);
    if (GoldInfo)
        GoldInfo->setActive(buyPay == BuyPay::Gold);
    if (MoneyInfo)
        MoneyInfo->setActive(buyPay == BuyPay::Money);
    GameSnd::Play("alert");
}

void uiBuyConfirm::onBuyOk() {
    GameSnd::Play("click");
    Player* player = Player::inst;
    // A missing player counts as a short wallet. Returning here keeps the dialog open with its
    // action still stored.
    if (m_buyPay == BuyPay::Money && (!player || player->MoneyReal() < m_nPrice)) {
        if (Main::inst)
            Main::inst->onAction("MoneyShop");
        return;
    }
    if (m_buyPay == BuyPay::Gold && (!player || player->GoldReal() < m_nPrice)) {
        if (Main::inst)
            Main::inst->onAction("goldshop");
        return;
    }
    // Closed first, because Open does nothing while the dialog is visible and the action may want
    // to open it again.
    close();
    // Taken before the call, so that a callback that opens the dialog again keeps its own action.
    if (auto callback = std::move(m_onBuyOk))
        callback();
}

void uiBuyConfirm::OnClose() {
    GameSnd::Play("click");
    close();
}

void uiBuyConfirm::close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiBuyConfirm::Close");
    hide();
}

} // namespace tw
