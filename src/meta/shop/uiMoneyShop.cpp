/*
 * Exchanges Gold for Money. Each active row parses its two labels in setShop and reports presses
 * to uiMoneyShop::buyItem, which checks the balance, takes the Gold, credits the Money and logs
 * the trade. A language change is noted in a flag and applied to the bonus labels at the next
 * Open.
 */
#include "meta/shop/uiMoneyShop.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "meta/shop/uiGoldShop.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"

namespace tw {

// A row.

void MoneyShop::setShop(int no, std::function<void(MoneyShop&)> onBuy) {
    m_nNo = no;
    m_actBuyItem = std::move(onBuy);
    // Both amounts are fixed here, so later changes to the labels' digits do not alter the trade;
    // a missing label counts as 0.
    m_nPrice = PriceText ? G::toNum(PriceText->text) : 0;
    m_nPay = BuyText ? G::toNum(BuyText->text) : 0;
    setBonus();
}

void MoneyShop::BuyMoney() {
    if (m_actBuyItem)
        m_actBuyItem(*this);
}

// The exchange.

void uiMoneyShop::onCreate() {
    if (auto* language = object().get<vqLanguage>())
        language->SetOnChchangeLanguageCallBack([this] { OnChangeLanguage(); });
    if (!m_lyrContent)
        return;
    const auto& rows = m_lyrContent->children();
    // The number passed is the child's index, counting children that are inactive or have no
    // MoneyShop: with one such child in front, the first row is number 1. buyItem logs it, so
    // reordering the children changes the logged names.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto* row = rows[i]->get<MoneyShop>(); row && rows[i]->activeSelf())
            row->setShop(static_cast<int>(i), [this](MoneyShop& pressed) { buyItem(pressed); });
}

void uiMoneyShop::updateChangeLanguage() {
    if (!m_bChangeLanguage || !m_lyrContent)
        return;
    m_bChangeLanguage = false;
    for (Object* child : m_lyrContent->children())
        if (auto* row = child->get<MoneyShop>(); row && child->activeSelf())
            row->onChangeLanguage();
}

void uiMoneyShop::Open() {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiMoneyShop::Open");
    popups::popIn(object());
    updateChangeLanguage();
}

void uiMoneyShop::buyItem(MoneyShop& row) {
    GameSnd::Play("click");
    Player* player = Player::inst;
    Main* main = Main::inst;
    if (!player)
        return;
    // An exact balance is enough: a row costing 500 sells at 500 Gold, while 499 asks for the gold
    // shop and trades nothing.
    if (player->GoldReal() < row.GetPay()) {
        if (main)
            main->OpenGoldShop();
        return;
    }
    player->AddGold(-row.GetPay(), true);
    const int money = row.GetPrice();
    player->AddMoney(money, !(MoneyInfo && MoneyInfo->mGoldImage));
    // Credited above; the notes only show it.
    if (MoneyInfo)
        MoneyInfo->AddMoney(row.transform().position(), -money);
    if (main) {
        main->EventLog("Shop_Money_" + std::to_string(money));
        main->StageLog("mcash" + std::to_string(row.GetNo()), 1);
    }
}

void uiMoneyShop::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiMoneyShop::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiMoneyShop::Close");
    hide();
    if (Player::inst)
        Player::inst->ChangeMoney();
}

} // namespace tw
