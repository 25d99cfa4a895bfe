#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <string>
#include <vector>

namespace tw {

class Button;
class Main;
class RewardedAdClaim;
class Text;
class btnGold;
class uiGoldParade;

/// One step of the gold parade: free, or paid for with a rewarded ad when its ad image is shown.
class GoldParadeItem : public Component {
public:
    // Set with the scene.
    Text* GoldText = nullptr;
    Object* GetButtonTransform = nullptr;
    /// Shown on ad steps; its being active is what makes the step an ad step.
    Object* AdImage = nullptr;
    Object* LockImage = nullptr;
    Object* BtnLockImage = nullptr;
    Object* SelectImage = nullptr;
    Object* GetCheckImage = nullptr;
    /// The claim of an ad step; absent on free steps.
    RewardedAdClaim* AdClaim = nullptr;

    /// The button's shake when a locked step is pressed.
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 12.6f;
    static constexpr int kShakeVibrato = 30;

    void Set(int nStep, uiGoldParade& parent);
    void SetSelect(bool b);
    void SetLock(bool b);
    void SetCheckOk(bool b);
    void SetEnableAdButton(bool b);
    void OnClickGetGold();
    void OnOkGetGold();
    int GetGold() const { return m_nGold; }
    int step() const { return m_nStep; }
    bool isAdStep() const;

private:
    int m_nStep = 0;
    int m_nGold = 0;
    uiGoldParade* m_uiGoldParade = nullptr;
    Button* m_btnGetGold = nullptr;
    Vec2 m_vButtonPosition;
};

/// A daily ladder of Gold steps taken strictly in order: each local day starts again at the first step, and taking
/// a step unlocks the next.
class uiGoldParade : public zScreenBase {
public:
    // Set with the scene.
    std::vector<GoldParadeItem*> GoldItems;
    btnGold* GoldInfo = nullptr;
    Object* CloseButton = nullptr;

    /// Ignored while open.
    void Open();
    /// Starts a new day when the date changed; true while a step is left today.
    bool CheckDate();
    void GetGoldOk(GoldParadeItem& item);
    void OnClose();
    void Close();
    void onBackKeyClicked() override;

    /// The next step to take today, within the steps.
    int position() const;

    static uiGoldParade& build(Object& canvas);

protected:
    void onCreate() override;

private:
    Main* m_cMain = nullptr;
};

} // namespace tw
