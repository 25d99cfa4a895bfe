#pragma once

#include "framework/zScreenBase.h"

#include <vector>

namespace tw {

class Button;
class Main;
class RewardedAdClaim;
class SkeletonGraphic;
class Text;
class btnGold;

/// The daily free gift: a row of Gold slots, one paid for each watched rewarded ad, refilled every local day.
class uiFreeGift : public zScreenBase {
public:
    /// The fill bar reaches the next slot in this time, then the slot's Gold flies and its mark pops.
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kCheckPopScale = 2;
    static constexpr float kCheckPopSeconds = 0.3f;

    // Set with the scene.
    /// The slots in order; each has a label "Text" with its Gold and a mark "check".
    std::vector<Object*> mSlotList;
    Button* mGetButton = nullptr;
    RewardedAdClaim* mGetClaim = nullptr;
    /// Its x scale is the number of claimed slots.
    Object* mFillBar = nullptr;
    /// Its first character is the claimed count.
    Text* mGetGiftCntText = nullptr;
    SkeletonGraphic* mGirl = nullptr;
    /// What the girl says while gifts are left, and once the row is taken.
    Object* mOfferText = nullptr;
    Object* mDoneText = nullptr;
    btnGold* mGoldInfo = nullptr;

    /// Ignored while open.
    void Open();
    /// Starts a new gift day when the date changed; true while a slot is left today.
    static bool isFreeGift();
    /// The claim button: enabled while an ad is loaded and a slot is left.
    void CheckGoldGetButton();
    void OnClickFreeGift();
    /// Pays the next slot for a finished ad.
    void OnRewardAd();
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    int slots() const { return static_cast<int>(mSlotList.size()); }
    /// The stored count of today's claimed slots, within the slots.
    int claimed() const;
    int shownCount() const { return m_nRewardCnt; }

    static uiFreeGift& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void setEnableGetButton(bool enable);
    void layoutSlots(int count);
    void showSlotPaid(int slot, int amount);

    Main* m_cMain = nullptr;
    /// The count the row shows; -1 until first shown.
    int m_nRewardCnt = -1;
};

} // namespace tw
