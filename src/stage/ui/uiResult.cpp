/*
 * Runs the win screen from the first view of the hero to the player's choice of where to go next.
 * Open shows the screen with its result layer hidden, setFocus shrinks the mask during the camera
 * move, and ResultOk then credits the win and fills the layer. ResultOk leaves its findings in
 * m_skinItem, m_skinRemain, m_bNewSkin and m_bFemaleRescue, which the button handlers read later.
 * The gold bag is stored at once, while its text and bar catch up through a callback and a
 * routine.
 */
#include "stage/ui/uiResult.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/costumes/uiSkinShop.h"
#include "meta/gifts/uiFreeGift.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiAlert.h"
#include "shell/popups/uiLike.h"
#include "stage/Stage.h"
#include "stage/StageMng.h"
#include "stage/ui/ScreenLinks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

/// The full gold bag shakes and swells.
constexpr float kShakeSeconds = 1.2f;
constexpr float kShakeStrength = 12.6f;
constexpr int kShakeVibrato = 30;
constexpr float kSwellScale = 1.5f;
constexpr float kSwellSeconds = 0.4f;

/// A bar's fill to that width; it keeps at least its round ends while anything shows.
void setWidth(Object* object, float width) {
    // A bar narrower than it is high would squash its round ends: on a bar 30 high, a width of 12
    // becomes 30, while 0 stays 0.
    if (!object)
        return;
    RectTransform& rect = RectTransform::of(*object);
    rect.setWidth(width > 0 ? std::max(width, rect.height()) : 0);
}

// Scene links may be null, so callers can pass them on without a check of their own.
void setActive(Object* object, bool on) {
    if (object)
        object->setActive(on);
}

// The stored value, which may exceed goldBagMax; whoever draws it must cap it.
int goldBag() {
    return Player::DB ? Player::DB->GetInt("GoldBag", 0) : 0;
}

int goldBagMax() {
    return Main::inst ? Main::inst->GoldBagMaxGold : Main::kGoldBagMaxGold;
}

} // namespace

// The singletons are cached as they are now and may be null, so later code checks them before use.
void uiResult::onCreate() {
    m_cMain = Main::inst;
    m_cStage = Stage::inst;
    m_cPlayer = Player::inst;
    const float total = static_cast<float>(m_cStage ? m_cStage->GetTotalStage() : Stage::kTotalStage);
    Easing.Set(0, total, total);
    m_bLikeToggle = true;
}

void uiResult::Open() {
    // CheckFreeGift does nothing on a hidden screen, so show has to come first.
    show();
    popups::breadcrumb("uiResult::Open");
    setActive(ResultLayer, false);
    CheckFreeGift();
    CheckNoAds();
}

// Shrinks the mask to its rest scale, ahead of the camera: a move of 2 seconds gives a tween of
// 1.7.
void uiResult::setFocus(float duration) {
    if (!CircleMask)
        return;
    Object& mask = *CircleMask;
    // The rest scale is read only while none is stored. Reading it on each call could take a
    // half-finished shrink for the rest size.
    if (m_vec3MaskScale.x * m_vec3MaskScale.x + m_vec3MaskScale.y * m_vec3MaskScale.y < 1e-10f)
        m_vec3MaskScale = mask.transform().localScale();
    Tweens::kill(mask, TweenProperty::Scale);
    mask.transform().setLocalScale(kMaskStartScale);
    Tweens::scale(mask, m_vec3MaskScale, duration * kMaskShare);
}

void uiResult::Close() {
    // A second call leaves no second breadcrumb.
    if (!isVisible())
        return;
    popups::breadcrumb("uiResult::Close");
    hide();
}

// Only the click sounds here; the screen stays open.
void uiResult::OnClose() {
    GameSnd::Play("click");
}

// Call this once for each win: every call adds to the gold bag and logs a success again. Without a
// stage it changes nothing.
void uiResult::ResultOk() {
    Stage* stage = m_cStage ? m_cStage : Stage::inst;
    if (!stage)
        return;
    const int n = stage->getStageNo();
    const bool defaultTheme = stage->IsDefaultTheme();

    setActive(ResultLayer, true);
    m_bLikeToggle = false;
    CheckLike();
    m_bLikeToggle = true;
    m_bFemaleRescue = false;

    // The challenge line: how few players come this far.
    if (HighRank)
        HighRank->object().setActive(false);
    if (defaultTheme)
        showChallenge(n);

    // The gold bag: a win adds to it, with no cap on the stored value. Its coins only show: nothing is credited.
    const Vec2 bagAt = mGoldBag ? mGoldBag->transform().position() : Vec2{};
    // Draws the bag before the win is stored, which also leaves the old value in m_fGoldBag as the
    // start of the count-up. Storing first would leave nothing to count.
    CheckGoldBag();
    const int bagGold = m_cMain ? m_cMain->GoldBagSuccessGold : Main::kGoldBagSuccessGold;
    if (Player::DB)
        Player::DB->SetInt("GoldBag", goldBag() + bagGold);
    // With no Main or no bag icon for the coins to fly to, the callback runs directly, so the bag
    // still catches up with the stored value.
    if (m_cMain && mGoldBag)
        m_cMain->AddGold(object(), mCoinImage, bagAt + Vec2{0, 1}, *mGoldBag, -bagGold,
                         [this] { return OnCallbackGoldBag(); });
    else
        OnCallbackGoldBag();

    if (StageText)
        StageText->text = popups::text("MISSION_NO") + " " + std::to_string(n);

    stage->StageLog("succ", 1);
    // Comes before the progress below is read, so that the progress takes in whatever this call
    // changes for the player.
    const bool firstClear = stage->ClearStage();
    if (firstClear)
        stage->StageLog("succ_uq", 1);

    // Both fields outlive a win; a leftover costume would make fillCostumeProgress show it again.
    m_skinItem.reset();
    m_skinRemain.reset();
    setActive(ThemeRewardGroup, false);

    int progress = 0;
    int target = 0;
    if (defaultTheme) {
        // The list is fetched once and then kept, even when empty, so GetAdSkinStages must be set
        // before the first win on a default stage.
        if (!m_dicSkinStages)
            m_dicSkinStages = GetAdSkinStages ? GetAdSkinStages() : std::vector<SkinStage>{};
        int played = 0;
        // The rows must rise by stage. Passed rows the player does not own offer the first of them
        // as m_skinRemain; the first row not yet passed becomes m_skinItem and ends the search.
        // With rows at 5, 10 and 20, 12 stages played and only the costume at 5 owned, the
        // remaining costume is the one at 10, the next is at 20, and the gauge reads 12/20.
        for (const SkinStage& row : *m_dicSkinStages) {
            played = m_cPlayer ? m_cPlayer->GetDefaultStage() : 0;
            target = row.nLimitStage;
            if (played <= row.nLimitStage) {
                m_skinItem = row;
                break;
            }
            if (!m_skinRemain && !(m_cPlayer && m_cPlayer->IsBuySkinItem(row.sId)))
                m_skinRemain = row;
        }
        // Past the last row the target stays at that row's stage, so 25 played with a last row at
        // 20 reads 20/20.
        progress = std::min(m_cPlayer ? m_cPlayer->GetDefaultStage() : 0, target);
        // The flag makes goNextStage lead home instead of to the next stage.
        if (isFemaleRescueReward()) {
            m_bFemaleRescue = true;
            if (Player::DB)
                Player::DB->SetInt("FemaleRescueStage", stage->getDefaultStageNo());
            if (m_cMain && m_cMain->StartUI)
                m_cMain->StartUI->SetFemaleRescue();
        }
    } else {
        // Hidden first, because several exits below never reach fillCostumeProgress.
        setActive(mNewSkinGroup, false);
        const std::optional<ThemeCard> card = GetTheme ? GetTheme(stage->mTheme) : std::nullopt;
        // A preference under the theme's own name holds 1 once its reward has been given; from
        // then on neither reward card is shown.
        if (!card || Preferences::getInt(stage->mTheme, 0) == 1)
            return;
        progress = n;
        target = StageMng::inst ? StageMng::inst->GetThemeMaxStage(stage->mTheme) : 0;
        const bool rewardShown = card->RewardMoney > 0 || card->RewardGold > 0;
        setActive(ThemeRewardGroup, rewardShown);
        setActive(ThemeGoldReward, card->RewardGold > 0);
        setActive(ThemeMoneyReward, card->RewardMoney > 0);
        // Finds the text of the reward's child named "amount", or gives null if the reward, the
        // child or its text is missing.
        auto amountOf = [](Object* reward) -> Text* {
            Object* amount = reward ? reward->find("amount") : nullptr;
            return amount ? amount->get<Text>() : nullptr;
        };
        // The first kind present counts: money, then gold, then a costume. The alerts below follow
        // the same order.
        if (card->RewardMoney >= 1) {
            if (Text* amount = amountOf(ThemeMoneyReward))
                amount->text = std::to_string(card->RewardMoney);
        } else if (card->RewardGold >= 1) {
            if (Text* amount = amountOf(ThemeGoldReward))
                amount->text = std::to_string(card->RewardGold);
        } else if (card->RewardSpy.size() >= 3) {
            // A costume that is not in the player's table or is already owned leaves nothing to
            // show or give, so the method ends here.
            const bool listed = std::ranges::any_of(Player::costumes(),
                                                    [&](const Player::Costume& c) { return c.id == card->RewardSpy; });
            if (!listed || (m_cPlayer && m_cPlayer->IsBuySkinItem(card->RewardSpy)))
                return;
            // The theme's last stage stands in as the limit, so the costume gauge fills over the
            // whole theme.
            m_skinItem = SkinStage{card->RewardSpy, target};
        }
        if (rewardShown) {
            if (ThemeRewardRateText)
                ThemeRewardRateText->text = fmt::format("{}/{}", progress, target);
            // Stage 3 of 10 fills 70.5 of the 235 pixels; a target of 0 must not be divided by.
            setWidth(ThemeRewardGauge, target > 0 ? static_cast<float>(progress) / target * kGaugeWidth : 0);
        }
        // Replaying the last stage does not give the reward again, as it is no first clear.
        if (firstClear && n >= target) {
            if (card->SendClearEvent)
                card->SendClearEvent();
            // Marks the reward as given, which the check at the top of this branch reads on later
            // wins.
            Preferences::setInt(stage->mTheme, 1);
            if (m_cMain) {
                if (card->RewardMoney >= 1) {
                    m_cMain->Alert("#ACQUIRED_ALERT", {}, std::string("Money"), 0, card->RewardMoney);
                } else if (card->RewardGold >= 1) {
                    m_cMain->Alert("#ACQUIRED_ALERT", {}, std::string("Gold"), 0, card->RewardGold);
                } else if (card->RewardSpy.size() >= 3 && m_cPlayer) {
                    m_cPlayer->BuySkinItem(card->RewardSpy, true);
                    m_cPlayer->SkinName(card->RewardSpy);
                    m_cMain->Alert("#ACQUIRED_ALERT", {}, card->RewardSpy, 0, 0);
                }
            }
            return;
        }
    }
    // The costume and theme cards share one place in the layout. With a money or gold reward
    // m_skinItem is still empty here, so this call keeps the costume card hidden.
    fillCostumeProgress(progress, target, defaultTheme);
}

void uiResult::showChallenge(int stage) {
    const int from = m_cMain ? m_cMain->QmInt("highrank", 0) : 0;
    // A setting below 1 turns the line off; otherwise it shows from that stage on.
    if (from < 1 || stage < from || !HighRank)
        return;
    // A rate of 0.125 gives a share of 87.50%.
    const float share = 100 - 100 * Easing.Rate("easeInOutQuad", static_cast<float>(stage));
    std::string line = popups::text("MISSION_CHALLENGE");
    const std::string shown = fmt::format("{:.2f}%", share);
    if (const auto at = line.find("($HRANK)"); at != std::string::npos)
        line.replace(at, std::string_view("($HRANK)").size(), shown);
    HighRank->text = line;
    Object& row = HighRank->object();
    row.setActive(true);
    // The row is active at once but has no size until the delayed tween starts, so it stays unseen
    // till then.
    row.transform().setLocalScale(0);
    Tweens::scale(row, 1.0f, kHighRankGrowSeconds).delay(kHighRankDelaySeconds);
}

// Shows one costume: a passed one still to be had comes first, then the next one. Equal progress
// and target mean this win has just reached it: with a limit of 20, 19 shows it as next and 20 as
// new.
void uiResult::fillCostumeProgress(int progress, int target, bool defaultTheme) {
    m_bNewSkin = m_skinItem || m_skinRemain;
    setActive(mNewSkinGroup, m_bNewSkin);
    if (!m_bNewSkin)
        return;
    if (mNewSkinRateText)
        mNewSkinRateText->text = fmt::format("{}/{}", progress, target);
    setWidth(mNewSkinGauge, target > 0 ? static_cast<float>(progress) / target * kGaugeWidth : 0);
    std::optional<std::string> costume;
    bool ceremony = false;
    if (m_skinRemain) {
        costume = m_skinRemain->sId;
        ceremony = true;
    } else if (progress != target) {
        // m_skinItem holds a value here, since one of the two must be set to get this far and
        // m_skinRemain is not.
        costume = m_skinItem->sId;
    } else {
        // From here on the costume counts as unlocked, and OnCallGoSkinShop finds it where it
        // looks first.
        m_skinRemain = m_skinItem;
        costume = m_skinRemain->sId;
        ceremony = true;
    }
    if (mNewSkinAnim) {
        mNewSkinAnim->object().setActive(true);
        if (m_cPlayer) {
            m_cPlayer->SetSkin(*mNewSkinAnim, *costume);
            if (ceremony)
                mNewSkinAnim->setAnimation(0, Player::GetCeremonySkin(*costume), false);
        }
        // Queued on the same track, idle follows the ceremony; setting it here would cut the
        // ceremony short.
        if (ceremony)
            mNewSkinAnim->addAnimation(0, "idle", true);
        else
            mNewSkinAnim->setAnimation(0, "idle", true);
    }
    // The flag changes its meaning: above it said whether the card shows at all, from here it
    // picks the message in OnClickNewSkin. A theme's costume always counts as new there.
    m_bNewSkin = m_skinRemain.has_value() || !defaultTheme;
    setActive(mNewSkinNextText, !m_bNewSkin);
    setActive(mNewSkinNewText, m_bNewSkin);
    setActive(mNewSkinNew, m_bNewSkin && defaultTheme);
}

// Returns true when the bag counts up and false when it overflows. With room for 1000, a value of
// exactly 1000 still counts up and ends as full, while 1001 goes straight to the shake.
bool uiResult::OnCallbackGoldBag() {
    if (goldBag() <= goldBagMax()) {
        GameSnd::Play("coin_get");
        startBagCountUp();
        return true;
    }
    setActive(mGoldBagText ? &mGoldBagText->object() : nullptr, false);
    setActive(mGoldBagFullText, true);
    GameSnd::Play("bag_full");
    if (mGoldBagGroup) {
        Object& group = *mGoldBagGroup;
        const Vec2 rest = group.transform().localPosition();
        Tweens::kill(group);
        Tweens::shakePosition(group, kShakeSeconds, {kShakeStrength, kShakeStrength}, kShakeVibrato, 0, false, true)
            .onComplete([&group, rest] { group.transform().setLocalPosition(rest); });
        // Two yoyo loops grow the group to 1.5 and bring it back in 0.8 seconds, within the 1.2
        // seconds of the shake.
        Tweens::scale(group, kSwellScale, kSwellSeconds).ease(Ease::OutExpo).loops(2, LoopType::Yoyo);
    }
    return false;
}

void uiResult::startBagCountUp() {
    // Nothing counts up on an inactive screen; the stored value is drawn by the next CheckGoldBag.
    if (!object().activeInHierarchy())
        return;
    // Two count-ups at once would write to the same text and bar in turn.
    stopRoutine(m_bagCountUp);
    // The screen comes in as a parameter, not a capture: the lambda object is gone after this
    // statement, while a coroutine keeps its parameters until it ends.
    m_bagCountUp = startRoutine([](uiResult& self) -> Routine {
        const float target = static_cast<float>(goldBag());
        float shown = self.m_fGoldBag;
        const float max = static_cast<float>(goldBagMax());
        while (std::abs(target - shown) > kBagEaseAbove) {
            // From 100 towards 200 the first frame shows 109, and each later step is smaller.
            shown += (target - shown) * kBagEaseShare;
            if (self.mGoldBagText)
                self.mGoldBagText->text = fmt::format("{}/{}", static_cast<int>(shown), goldBagMax());
            setWidth(self.mGoldBagBar, shown / max * kGoldBagBarWidth);
            co_await nextFrame();
        }
        // The easing stops up to 5 short of the target; this sets the exact value and switches to
        // the full look if need be.
        self.CheckGoldBag();
    }(*this));
}

// Draws the bag without animation and returns whether it is full. Only the shown value is capped:
// 1200 stored with room for 1000 reads as full, and the 1200 stays stored.
bool uiResult::CheckGoldBag() {
    const int max = goldBagMax();
    const int value = std::min(goldBag(), max);
    m_fGoldBag = static_cast<float>(value);
    if (mGoldBagBar) {
        mGoldBagBar->setActive(value > 0);
        setWidth(mGoldBagBar, static_cast<float>(value) / static_cast<float>(max) * kGoldBagBarWidth);
    }
    if (mGoldBagText)
        mGoldBagText->text = fmt::format("{}/{}", value, max);
    const bool full = value >= max;
    setActive(mGoldBagText ? &mGoldBagText->object() : nullptr, !full);
    setActive(mGoldBagFullText, full);
    setActive(mGoldBagNewImage, full);
    return full;
}

void uiResult::CheckFreeGift() {
    if (!isVisible())
        return;
    const bool available = Main::inst && Main::inst->mFreeGiftUI && uiFreeGift::isFreeGift();
    setActive(mFreeGiftButton, available);
    if (available) {
        // The mark shows only the first time this screen offers the gift; the counter is not reset
        // by closing.
        setActive(mFreeGiftNew, m_nFreeGift == 0);
        ++m_nFreeGift;
    } else {
        setActive(mFreeGiftNew, false);
    }
}

void uiResult::CheckNoAds() {
    const bool offered = Main::inst && Main::inst->Actions.contains("NoAds");
    // Without a player database the purchase counts as not made, so the button shows if the action
    // exists.
    setActive(mNoAdsButton, offered && !(Player::DB && Player::DB->GetInt("NoAds", 0) == 1));
}

void uiResult::CheckLike() {
    const int idx = Stage::inst ? Stage::inst->getStageIdx() : 0;
    const bool liked = Player::inst && Player::inst->IsLike(idx);
    setActive(LikeImage, liked);
}

void uiResult::SetLike(bool liked) {
    const int idx = Stage::inst ? Stage::inst->getStageIdx() : 0;
    // A stage that is already liked stays liked, and its like is not logged twice.
    if (Player::inst && Player::inst->IsLike(idx))
        return;
    if (liked && Stage::inst)
        Stage::inst->StageLog("rs9", 1);
    if (Main::inst)
        Main::inst->SetLike(idx, liked);
    CheckLike();
}

bool uiResult::isFemaleRescueReward() const {
    if (!Stage::inst || !Stage::inst->IsFemaleMission())
        return false;
    const std::string rescued = Player::DB ? Player::DB->GetString("FemaleRescue", ",") : std::string(",");
    // The list keeps a comma on both sides of each number, so that in ",12,7," a search for ",2,"
    // finds nothing and stage 2 still has its reward.
    return rescued.find(fmt::format(",{},", Stage::inst->getDefaultStageNo())) == std::string::npos;
}

// Goes on only with a network. Offline it raises an alert whose answer may call this again, so the
// alert returns until the network is back or the player answers "Close".
void uiResult::goNextStage() {
    if (G::IsNetwork()) {
        Preferences::setInt("NetworkCheck", 0);
        Close();
        if (m_bFemaleRescue)
            goLobby();
        else if (Stage::inst)
            Stage::inst->startStage(-2, true);
        return;
    }
    if (Main::inst)
        Main::inst->Alert("#NETWORK_NOTCONNECT", [this](const std::string& answer) { OnCallNextStage(answer); });
    Preferences::setInt("NetworkCheck", 1);
}

void uiResult::OnCallNextStage(const std::string& answer) {
    if (answer != "Close")
        goNextStage();
}

void uiResult::goLobby(const std::optional<std::string>& referrer) {
    GameSnd::Play("click");
    if (Stage::inst) {
        Stage::inst->StageLog("rs6", 1);
        Stage::inst->Close();
    }
    screenLinks::openHome(true, referrer);
}

// Unlike goNextStage, this asks for no network and does not hide the screen itself.
void uiResult::OnClickRestartStage() {
    if (Stage::inst)
        Stage::inst->StageLog("rs13", 1);
    if (Main::inst)
        Main::inst->EventLog("ResultRetry");
    GameSnd::Play("click");
    if (Stage::inst)
        Stage::inst->startStage(-1, false);
}

void uiResult::OnToggleLike() {
    // A cleared flag swallows one toggle call and sets itself again, so a change made by code is
    // not taken for the player's.
    if (!m_bLikeToggle) {
        m_bLikeToggle = true;
        return;
    }
    if (Main::inst && mToggleLike && Stage::inst)
        Main::inst->SetLike(Stage::inst->getStageIdx(), mToggleLike->isOn());
    GameSnd::Play("click");
}

void uiResult::OnClickLike() {
    GameSnd::Play("click");
    if (Main::inst && Main::inst->LikeUI)
        Main::inst->LikeUI->Open();
}

void uiResult::OnClickFreeGift() {
    GameSnd::Play("click");
    setActive(mFreeGiftNew, false);
    if (Main::inst)
        Main::inst->onAction("FreeGift");
}

void uiResult::OnClickOpenGoldBag() {
    GameSnd::Play("click");
    if (Main::inst)
        Main::inst->onAction("GoldBag");
}

void uiResult::OnClickNoAds() {
    GameSnd::Play("click");
    if (Main::inst)
        Main::inst->onAction("NoAds");
}

void uiResult::OnClickNewSkin() {
    if (!Main::inst)
        return;
    const bool defaultTheme = Stage::inst && Stage::inst->IsDefaultTheme();
    // A new costume leads to the shop after a question, and a theme's costume only gets an
    // explanation. Otherwise the message names the stage still to be reached, or 0 if no next
    // costume is set.
    if (m_bNewSkin) {
        if (defaultTheme)
            Main::inst->Alert("#NewSkinConfirm", [this](const std::string& answer) { OnCallGoSkinShop(answer); });
        else
            Main::inst->Alert("#SPECIALMISSION_RESULT_ALERT");
        return;
    }
    std::string line = popups::text("SKINSHOP_AD_ALERT");
    if (const auto at = line.find("($MISSION)"); at != std::string::npos)
        line.replace(at, std::string_view("($MISSION)").size(),
                     std::to_string(m_skinItem ? m_skinItem->nLimitStage : 0));
    Main::inst->Alert(line);
}

void uiResult::OnClickThemeReward() {
    if (Main::inst)
        Main::inst->Alert("#SPECIALMISSION_RESULT_ALERT");
}

void uiResult::OnCallGoSkinShop(const std::string& answer) {
    // Every answer but "Close" goes on to the shop, so the screen and the stage are closed first.
    if (answer == "Close")
        return;
    Close();
    if (Stage::inst)
        Stage::inst->Close();
    if (!Main::inst)
        return;
    // Straight to the card draw of the costume the notice showed.
    const std::optional<SkinStage>& shown = m_skinRemain ? m_skinRemain : m_skinItem;
    // With no shop screen or no costume to point at, the shop opens through its general action
    // instead.
    if (uiSkinShop* shop = Main::inst->mSkinShopUI; shop && shown)
        shop->Open(shop->GetSkinItem(shown->sId));
    else
        Main::inst->onAction("skinshop");
}

} // namespace tw
