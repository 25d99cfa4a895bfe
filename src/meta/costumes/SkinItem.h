#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace tw {

class Player;
class Text;
class uiSkinShop;

/// One costume of the costume shop. Its object bears the costume id as its name and has an image child "imgChar"
/// with the thumbnail. Which unlock button it shows fixes how the costume is won; the group of those buttons is
/// hidden once it is owned.
class SkinItem : public Component {
public:
    // Set with the scene.
    std::string mSkinName;
    std::string EventName;
    std::string ThemeName;
    int mCheckInDay = 0;
    /// Digits of the Gold price (every row has one).
    Text* mPriceText = nullptr;
    /// Digits of the stage of "default" to clear before the draw opens; its parent is the limit badge.
    Text* mLimitStageText = nullptr;
    /// The draw's progress: "FREE" before a card is turned, else the cards turned and "/9".
    Text* mAdCntText = nullptr;
    /// Relabelled from the key that is their own object's name.
    Text* mCheckInText = nullptr;
    Text* mHotText = nullptr;
    Object* mBuyButtonGroup = nullptr;
    Object* mBuyButton = nullptr;
    Object* mAdButton = nullptr;
    Object* mCheckInButton = nullptr;
    Object* mNewImage = nullptr;
    /// Shown once the costume is owned; may be absent.
    Object* mOwnedText = nullptr;

    /// Cards in one draw.
    static constexpr int kCards = 9;

    /// The first set-up, at the shop's first show.
    void SetSkinItem(std::string_view tab, uiSkinShop& shop);
    std::string GetThumbName() const;
    Sprite GetThumbSprite() const;
    const std::string& GetSkinName() const { return mSkinName; }
    /// Worked out at the first call from the limit label, 0 for a row without a draw; kept.
    int GetLimitStage();
    bool IsAdSkinItem() const;
    /// Owned: the unlock group is hidden.
    bool IsBuySkin() const;
    /// Hides the unlock group of an owned costume; otherwise refreshes the draw's progress.
    bool CheckBuySkin();
    /// Grants the costume from this row.
    void BuySkinOk();
    void RefreshAdCnt();
    void CheckNew();
    void UpdateLanguage();
    void SetBackground(const Sprite& sprite);
    /// The unlock buttons: "Gold", "Ad", "CheckIn" or "Special".
    void OnClickBuySkin(std::string_view kind);
    /// The row's tap.
    void SelectSkin();
    int price() const { return m_nPrice; }

private:
    int m_nPrice = 0;
    int m_nLimitStage = -1;
    uiSkinShop* m_cSkinShop = nullptr;
    Player* m_cPlayer = nullptr;
    std::string m_sTab;
};

} // namespace tw
