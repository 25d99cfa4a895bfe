#pragma once

#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <string>
#include <vector>

namespace tw {

class Button;
class Main;
class RectTransform;
class SkeletonGraphic;
class Text;
class btnGold;
class uiCheckIn;
class zScalePumpLoop;

/// One costume of the check-in calendar, claimable once the (n+1)-th full week of check-ins is made. Claimed at
/// once, without an ad; the acquired alert's button puts it on.
class uiCheckInReward : public Component {
public:
    // Set with the scene.
    std::string CharID;
    Button* GetBtton = nullptr;
    /// Pulses while the costume can be claimed.
    zScalePumpLoop* ButtonPump = nullptr;
    SkeletonGraphic* CharImage = nullptr;
    Object* CheckImage = nullptr;
    Object* DisableImage = nullptr;
    Object* LoadingImage = nullptr;

    void Set(uiCheckIn& parent, int nWeek, bool bEnable, bool bGetOk);
    void SetEnable(bool bEnable, bool bGetOk);
    void OnClickGetSkin();
    void OnResult(const std::string& result);

    int week() const { return m_nWeek; }

private:
    void dress();

    int m_nWeek = 0;
    uiCheckIn* m_uiCheckIn = nullptr;
    bool m_bDressed = false;
};

/// The daily check-in calendar: one claim a local day on a cycle of seven Gold slots (some also give a hint and a
/// skip), a costume after every seven check-ins, and a gauge over the first 21. Missed days do not break the cycle.
class uiCheckIn : public zScreenBase {
public:
    /// The gauge is full at this many check-ins, and this wide then, design pixels.
    static constexpr int kGaugeDays = 21;
    static constexpr float kGaugeWidth = 455;

    // Set with the scene. Each day slot has a button and the children "get", "today", "txtGold" and, on bonus
    // days, "txtPlus".
    std::vector<Object*> DayBonus;
    std::vector<uiCheckInReward*> WeekRewards;
    Object* AdSkinList = nullptr;
    RectTransform* RectDayGauge = nullptr;
    /// Shows the check-ins made against the gauge's length; may be absent.
    Text* GaugeText = nullptr;
    btnGold* GoldInfo = nullptr;

    /// Ignored while open.
    void Open();
    void OnClickFreeItem();
    /// The bonus day's alert closed: flies the day's Gold into the counter; it was credited at the claim.
    void OnCallFreeCharacter(const std::string& result);
    void OnClose();
    void Close();
    void onBackKeyClicked() override { OnClose(); }

    int dayIndex() const { return m_nDayCnt; }
    int totalDays() const { return m_nTotalDayCnt; }

    static uiCheckIn& build(Object& canvas);

protected:
    void onCreate() override;

private:
    /// The day's Gold: the digits of the slot's label.
    static int slotGold(const Object& slot);

    int m_nDayCnt = 0;
    int m_nTotalDayCnt = 0;
    Object* m_gobjChar = nullptr;
    Main* m_cMain = nullptr;
};

} // namespace tw
