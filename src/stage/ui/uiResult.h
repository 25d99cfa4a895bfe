#pragma once

#include "framework/zEasing.h"
#include "framework/zScreenBase.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Main;
class Player;
class SkeletonGraphic;
class Stage;
class Text;
class Toggle;

/// The screen after a win: it credits the stage, fills the gold bag, shows the way to the next costume or the
/// theme's reward, and offers the next stage, a replay and the way home.
class uiResult : public zScreenBase {
public:
    /// A costume that a stage of "default" unlocks.
    struct SkinStage {
        std::string sId;
        int nLimitStage = 0;
    };

    /// The mask around the hero starts this large and shrinks to rest in this share of the camera move.
    static constexpr float kMaskStartScale = 3.2f;
    static constexpr float kMaskShare = 0.85f;
    /// Full widths of the gold bag's bar and of the progress gauges, design pixels.
    static constexpr float kGoldBagBarWidth = 160;
    static constexpr float kGaugeWidth = 235;
    /// The bag's count-up eases by this share a frame while it is more than this far from its target.
    static constexpr float kBagEaseShare = 0.095f;
    static constexpr float kBagEaseAbove = 5;
    /// The challenge line appears after this delay, growing in this time, seconds.
    static constexpr float kHighRankDelaySeconds = 3;
    static constexpr float kHighRankGrowSeconds = 0.3f;
    /// Winning this stage of "default" asks for a rating, unless the remote setting says otherwise.
    static constexpr int kReviewStage = 15;

    // Set with the scene.
    Object* CircleMask = nullptr;
    Object* ResultLayer = nullptr;
    Text* StageText = nullptr;
    Object* mGoldBagGroup = nullptr;
    Object* mGoldBag = nullptr;
    Text* mGoldBagText = nullptr;
    Object* mGoldBagFullText = nullptr;
    Object* mGoldBagNewImage = nullptr;
    Object* mGoldBagBar = nullptr;
    std::string mCoinImage = "icon_gold";
    Toggle* mToggleLike = nullptr;
    Object* LikeImage = nullptr;
    Text* HighRank = nullptr;
    Object* mNewSkinGroup = nullptr;
    Object* mNewSkinNextText = nullptr;
    Object* mNewSkinNewText = nullptr;
    Text* mNewSkinRateText = nullptr;
    Object* mNewSkinGauge = nullptr;
    Object* mNewSkinNew = nullptr;
    SkeletonGraphic* mNewSkinAnim = nullptr;
    Object* ThemeRewardGroup = nullptr;
    Object* ThemeGoldReward = nullptr;
    Object* ThemeMoneyReward = nullptr;
    Text* ThemeRewardRateText = nullptr;
    Object* ThemeRewardGauge = nullptr;
    Object* mNoAdsButton = nullptr;
    Object* mFreeGiftButton = nullptr;
    Object* mFreeGiftNew = nullptr;

    /// What a special theme's card gives for clearing its last stage.
    struct ThemeCard {
        int RewardMoney = 0;
        int RewardGold = 0;
        /// A costume id, or empty.
        std::string RewardSpy;
        std::function<void()> SendClearEvent;
    };

    /// The costumes that stages of "default" unlock, by stage, in the costume shop's order; the shop sets it.
    std::function<std::vector<SkinStage>()> GetAdSkinStages;
    /// The card of a special theme, or none; the theme screen sets it.
    std::function<std::optional<ThemeCard>(std::string_view theme)> GetTheme;

    void Open();
    /// The result camera move takes `duration` seconds.
    void setFocus(float duration);
    /// The camera move has ended: the screen fills and the stage is credited.
    void ResultOk();
    void Close();
    void OnClose();
    bool CheckGoldBag();
    void CheckFreeGift();
    void CheckNoAds();
    void CheckLike();
    void SetLike(bool liked);
    bool isFemaleRescueReward() const;

    // The buttons and answers.
    void goNextStage();
    void OnCallNextStage(const std::string& answer);
    void goLobby(const std::optional<std::string>& referrer = std::nullopt);
    void OnClickGoLobby() { goLobby(); }
    void OnClickRestartStage();
    void OnToggleLike();
    void OnClickLike();
    void OnClickNoAds();
    void OnClickFreeGift();
    void OnClickOpenGoldBag();
    void OnClickNewSkin();
    void OnClickThemeReward();
    void OnCallGoSkinShop(const std::string& answer);
    bool OnCallbackGoldBag();
    void onBackKeyClicked() override { goLobby(); }

    float shownGoldBag() const { return m_fGoldBag; }
    bool femaleRescue() const { return m_bFemaleRescue; }
    const std::optional<SkinStage>& skinItem() const { return m_skinItem; }
    const std::optional<SkinStage>& skinRemain() const { return m_skinRemain; }

    static uiResult& build(Object& canvas);

protected:
    void onCreate() override;

private:
    void showChallenge(int stage);
    void fillCostumeProgress(int progress, int target, bool defaultTheme);
    void startBagCountUp();

    Main* m_cMain = nullptr;
    Stage* m_cStage = nullptr;
    Player* m_cPlayer = nullptr;
    Vec2 m_vec3MaskScale;
    float m_fGoldBag = 0;
    zEasing Easing;
    bool m_bLikeToggle = false;
    bool m_bNewSkin = false;
    std::optional<std::vector<SkinStage>> m_dicSkinStages;
    std::optional<SkinStage> m_skinItem, m_skinRemain;
    int m_nFreeGift = 0;
    bool m_bFemaleRescue = false;
    RoutineId m_bagCountUp;
};

} // namespace tw
