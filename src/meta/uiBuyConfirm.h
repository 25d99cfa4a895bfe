#pragma once

#include "framework/zScreenBase.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace tw {

class Image;
class Text;

/// The currency of a price in the spend dialog; it also indexes the dialog's currency sprites.
enum class BuyPay { Gold = 0, Money = 1, None = 2 };

/// Asks the player to confirm spending a price in Gold or Money, or shows a plain message with an OK button. It runs
/// the caller's action once the player agrees and the stored wallet holds the price; it deducts nothing itself.
/// When the wallet is short the matching shop opens over it and it waits for another press.
class uiBuyConfirm : public zScreenBase {
public:
    // Set with the scene.
    Object* BuyButton = nullptr;
    Object* OkButton = nullptr;
    Text* i_txtPrice = nullptr;
    Text* i_txtContent = nullptr;
    Image* PayImage = nullptr;
    std::array<std::string, 2> PayList{"icon_gold", "icon_money"};
    Object* GoldInfo = nullptr;
    Object* MoneyInfo = nullptr;

    /// A content beginning with ":" or "#" names a localisation key. Ignored while the dialog is open.
    void Open(std::string_view content, std::function<void()> onBuyOk, int nPrice, BuyPay buyPay);
    void onBuyOk();
    void OnClose();
    void close();
    void onBackKeyClicked() override { OnClose(); }

    int price() const { return m_nPrice; }
    BuyPay currency() const { return m_buyPay; }

    static uiBuyConfirm& build(Object& canvas);

protected:
    void onCreate() override;

private:
    int m_nPrice = 0;
    BuyPay m_buyPay = BuyPay::None;
    std::function<void()> m_onBuyOk;
    Image* m_imgBackground = nullptr;
};

} // namespace tw
