#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <string>

namespace tw {

class Button;
class Main;
class RewardedAdClaim;
class Text;
class btnGold;
class uiPass;
class uiStart;
class zScalePumpLoop;

/// What tells one progress pass from another: where its progress comes from, what it pays, and its names.
struct PassKind {
    enum class Reward { Gold, Money, Hammer };
    /// The profile keys' and the analytics events' stem: "GoldPass" gives "GoldPass", "GoldPassFree", "GoldPassAd",
    /// "GoldPass_vPos" and the events "GoldPass_Free", "GoldPass_Ad", "GoldPass_PassFree".
    std::string name;
    /// The screen's class name, for its breadcrumbs.
    std::string screen;
    Reward reward = Reward::Gold;
    std::string sound;
    /// Stage-log codes of a free reward, an ad reward and a second reward of a premium pass.
    std::string freeCode, adCode, premiumCode;
    /// The step's caption is the threshold alone, not the localised "MISSIONCLEAR" around it.
    bool numberCaption = false;
    /// The home screen's refresh of this pass's badge, after a free reward was taken.
    void (uiStart::*refreshBadge)() = nullptr;
    /// The localised line that shows the progress, its {0} the count.
    std::string progressKey;
    /// The progress before the cap; absent reads 0.
    std::function<int()> source;
};

/// One step of a pass: its caption, a free reward and a second reward behind a rewarded ad (free on a premium pass),
/// each claimable once, and the cover that blocks the whole row while the step is not reached.
class PassItem : public Component {
public:
    /// The check mark's pop when a reward is claimed: from this many times its size back to it, seconds.
    static constexpr float kCheckPopScale = 3;
    static constexpr float kCheckPopSeconds = 0.25f;
    static constexpr float kSpinnerTurnSeconds = 2;
    /// The marker's bounce when a step opens, seconds.
    static constexpr float kUnlockPunchSeconds = 0.6f;

    // Set with the scene.
    Object* DisableImage = nullptr;
    Text* StepText = nullptr;
    Text* FreeText = nullptr;
    Object* EnableFree = nullptr;
    Object* DisableFree = nullptr;
    Object* DisableFreeCheck = nullptr;
    Text* AdText = nullptr;
    Object* EnableAd = nullptr;
    Button* EnableAdButton = nullptr;
    Object* DisableAd = nullptr;
    Object* DisableAdCheck = nullptr;
    Object* EnableAdImage = nullptr;
    Object* RewardDisableImage = nullptr;
    Object* RewardLoadingImage = nullptr;
    /// The rail's marker of the step; lit once the step is reached. May be absent.
    Object* ReachedImage = nullptr;
    /// The free claim button's pump, which beckons while the step is reached. May be absent.
    zScalePumpLoop* FreePump = nullptr;

    void SetStage(uiPass& owner, int no, int stage, bool premium);
    void SetLock(bool lock);
    /// The step was reached while the pass was shut: its marker bounces as the cover goes.
    void PlayUnlock();
    void SetFreeEnable(bool enable);
    void SetAdEnable(bool enable);
    void ChangeLanguage();
    void SetRewardLoading(bool loading);
    void SetPass();

    void OnClickFree();
    void OnClickAd();
    /// The second reward is granted: recorded and paid now, then its check mark pops.
    void AdOk();

    bool locked() const;
    bool freeClaimable() const;
    bool adClaimable() const;
    int no() const { return m_nNo; }
    int stage() const { return m_nStage; }
    int freeAmount() const { return m_nFree; }
    int adAmount() const { return m_nAd; }

private:
    void popCheck(Object* check);

    uiPass* m_owner = nullptr;
    int m_nNo = 0;
    int m_nStage = 0;
    int m_nFree = 0;
    int m_nAd = 0;
};

/// A progress pass: a list of steps, one every `StepMission` of progress up to `MaxMission`, each paying a free reward
/// and a second one for a rewarded ad, or for free once the pass is premium. The gold, spy and star passes are this
/// screen with their own `PassKind`.
class uiPass : public zScreenBase {
public:
    /// The opening work runs this long after `Open`, seconds.
    static constexpr float kOpenDelaySeconds = 0.1f;

    // Set with the scene.
    int MaxMission = 500;
    int StepMission = 5;
    /// Makes one row under `ContentList`.
    std::function<PassItem&(Object& list)> ItemTemplate;
    Object* ContentList = nullptr;
    /// The counter that rewards fly to.
    btnGold* RewardInfo = nullptr;
    /// The progress so far, shown above the list; may be absent.
    Text* ProgressText = nullptr;
    Object* CloseButton = nullptr;
    /// The claim of the second rewards' ads, one for all rows.
    RewardedAdClaim* AdClaim = nullptr;

    void Open();
    void OnClose();
    void Close();
    void onBackKeyClicked() override;

    /// True while some reached step has its free reward unclaimed: the home screen's badge.
    bool IsFreeReward();
    /// min(the progress source, `MaxMission`).
    int getDefaultStage() const;
    void checkPass();
    void setRewardLoading(bool loading);
    void StartAdPassItem(PassItem& item);
    /// Records the claim and credits it at once; then the reward flies from `position` to the counter.
    void AddReward(int no, Vec2 position, int amount, bool free);
    void OnChangeLanguage();
    bool isBuyPass() const { return m_nPass > 0; }

    const PassKind& kind() const { return m_kind; }
    /// The number of steps and the rows, once built.
    int steps() const { return StepMission > 0 ? MaxMission / StepMission : 0; }
    PassItem* item(int no) const;
    int stepMission() const { return m_nStepMission; }
    /// Whether the id list of that key holds the step.
    static bool listHas(const std::string& list, int no);

    /// The id list of the claimed free rewards and of the claimed second ones.
    std::string freeKey() const { return m_kind.name + "Free"; }
    std::string adKey() const { return m_kind.name + "Ad"; }

protected:
    explicit uiPass(PassKind kind) : m_kind(std::move(kind)) {}
    void onCreate() override;

private:
    void onOpen();
    void onAdReward();

    PassKind m_kind;
    Main* m_cMain = nullptr;
    int m_nPass = 0;
    int m_nStepMission = -1;
    std::string m_sPassFree;
    std::string m_sPassAd;
    PassItem* m_adPassItem = nullptr;
    bool m_bGetFreeReward = false;
    bool m_bHomeShown = false;
};

/// The gold pass: Gold for stages cleared in the theme "default".
class uiGoldPass final : public uiPass {
public:
    uiGoldPass();
    bool IsFreeGold() { return IsFreeReward(); }
    bool isBuyGoldPass() const { return isBuyPass(); }
    static uiGoldPass& build(Object& canvas);
};

/// The spy pass: Money for the same progress.
class uiSpyPass final : public uiPass {
public:
    uiSpyPass();
    bool IsFreeMoney() { return IsFreeReward(); }
    bool isBuySpyPass() const { return isBuyPass(); }
    static uiSpyPass& build(Object& canvas);
};

/// The star pass: hammers for the stars earned in the two mini-games together.
class uiStarPass final : public uiPass {
public:
    /// The preference entries that the mini-games raise by one for each star they award.
    static constexpr const char* kLineStarsKey = "mgWickerlace_stars_earned";
    static constexpr const char* kBlockStarsKey = "mgBrambleslide_stars_earned";

    uiStarPass();
    bool IsFreeHammer() { return IsFreeReward(); }
    bool isBuyStarPass() const { return isBuyPass(); }
    static int getStarNum();
    static uiStarPass& build(Object& canvas);
};

} // namespace tw
