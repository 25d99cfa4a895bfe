#pragma once

#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <string>

namespace tw {

class Text;
class btnMoney;

void setBonusLabel(Text* bonus);

/// One row of the Money exchange: Money received (its price label) for Gold paid (its buy label).
class MoneyShop : public Component {
public:
    // Set with the scene.
    Text* PriceText = nullptr;
    Text* BuyText = nullptr;
    Text* BonusText = nullptr;

    void setShop(int no, std::function<void(MoneyShop&)> onBuy);
    void setBonus() { setBonusLabel(BonusText); }
    void onChangeLanguage() { setBonus(); }
    void BuyMoney();
    int GetPrice() const { return m_nPrice; }
    int GetPay() const { return m_nPay; }
    int GetNo() const { return m_nNo; }

private:
    int m_nPrice = 0;
    int m_nPay = 0;
    int m_nNo = 0;
    std::function<void(MoneyShop&)> m_actBuyItem;
};

/// The Money exchange: each row turns Gold into Money; short of Gold, the gold shop opens over it.
class uiMoneyShop : public zScreenBase {
public:
    // Set with the scene.
    Object* m_lyrContent = nullptr;
    btnMoney* MoneyInfo = nullptr;

    void Open();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }
    void buyItem(MoneyShop& item);
    void OnChangeLanguage() { m_bChangeLanguage = true; }
    void updateChangeLanguage();

    static uiMoneyShop& build(Object& canvas);

protected:
    void onCreate() override;

private:
    bool m_bChangeLanguage = false;
};

} // namespace tw
