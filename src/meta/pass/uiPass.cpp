/*
 * Runs a progress pass from the building of its rows to the payment of a claim. onCreate reads the
 * stored claims and makes a row for each step; onOpen later unlocks the steps reached since. A
 * press goes from the row to AddReward, which stores the step's id, credits the player and sends
 * icons to the counter; an ad reward takes a detour through StartAdPassItem and comes back by
 * onAdReward. The rows keep their state in which of their objects are active, while the pass keeps
 * the id lists and the number of steps already opened, m_nStepMission.
 */
#include "meta/pass/uiPass.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/effects/LoopEffects.h"
#include "framework/vqDB.h"
#include "meta/RewardedAdClaim.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

#include <algorithm>

#include <fmt/format.h>

namespace tw {
namespace {

void setActive(Object* object, bool on) {
    if (object)
        object->setActive(on);
}

bool shown(const Object* object) {
    return object && object->activeSelf();
}

/// A stored id list. One that lost its leading comma still finds its first id, so that no reward is paid twice.
std::string readList(const std::string& key) {
    // Ids stand between commas, as in ",0,3,"; with nothing stored the list is a lone comma.
    std::string list = Player::DB ? Player::DB->GetString(key, ",") : ",";
    if (list.empty() || list.front() != ',')
        list.insert(list.begin(), ',');
    return list;
}

ScrollRect* scrollOf(const Object* list) {
    return list && list->parent() ? list->parent()->get<ScrollRect>() : nullptr;
}

} // namespace

// A step.

void PassItem::SetStage(uiPass& owner, int no, int stage, bool premium) {
    m_owner = &owner;
    m_nNo = no;
    m_nStage = stage;
    // The amounts paid are read back from the labels, so the row's template has to fill these
    // first; a missing label pays 0.
    m_nFree = FreeText ? G::toNum(FreeText->text) : 0;
    m_nAd = AdText ? G::toNum(AdText->text) : 0;
    setActive(EnableAdImage, !premium);
    setActive(RewardDisableImage, false);
    // Last, because the caption needs the owner and the stage set above.
    ChangeLanguage();
}

void PassItem::SetLock(bool lock) {
    setActive(DisableImage, lock);
    setActive(ReachedImage, !lock);
    if (FreePump)
        FreePump->SetEnable(!lock);
}

void PassItem::PlayUnlock() {
    SetLock(false);
    if (!ReachedImage)
        return;
    // Ends a scale tween still running on the marker, so that two do not drive its scale at once.
    Tweens::kill(*ReachedImage, TweenProperty::Scale, true);
    Tweens::punchScale(*ReachedImage, {0.35f, 0.35f}, kUnlockPunchSeconds, 6);
}

void PassItem::SetFreeEnable(bool enable) {
    setActive(EnableFree, enable);
    setActive(DisableFree, !enable);
}

void PassItem::SetAdEnable(bool enable) {
    setActive(EnableAd, enable);
    setActive(DisableAd, !enable);
}

void PassItem::ChangeLanguage() {
    if (!StepText || !m_owner)
        return;
    if (m_owner->kind().numberCaption) {
        StepText->text = std::to_string(m_nStage);
        return;
    }
    const std::string format = vqLangMng::inst ? vqLangMng::inst->GetText("MISSIONCLEAR", "") : std::string{};
    // The word and the number on lines of their own, whatever the language's order and spacing: "Mission\n10".
    std::string caption = format;
    // For stage 10, "Clear {0} stages" becomes "Clear", "10" and "stages" on three lines. A side
    // left empty by the trimming adds no line break, and a text without {0} stays as it is.
    if (const auto at = caption.find("{0}"); at != std::string::npos) {
        std::string before = caption.substr(0, at);
        std::string after = caption.substr(at + 3);
        while (!before.empty() && before.back() == ' ')
            before.pop_back();
        while (!after.empty() && after.front() == ' ')
            after.erase(0, 1);
        caption = before;
        if (!before.empty())
            caption += '\n';
        caption += std::to_string(m_nStage);
        if (!after.empty())
            caption += '\n' + after;
    }
    StepText->text = caption;
}

void PassItem::SetRewardLoading(bool loading) {
    // A locked row has no press to hold back, and a row without the ad icon needs no ad.
    if (locked() || !shown(EnableAdImage))
        return;
    // Stopped in both cases, so that a repeated call with true does not start a second spin on top
    // of the first.
    if (RewardLoadingImage)
        popups::stopSpinning(*RewardLoadingImage);
    setActive(RewardDisableImage, loading);
    if (EnableAdButton)
        EnableAdButton->interactable = !loading;
    if (loading && RewardLoadingImage)
        popups::spin(*RewardLoadingImage, kSpinnerTurnSeconds);
}

void PassItem::SetPass() {
    // This comes first: once the ad icon is hidden, SetRewardLoading returns early and would leave
    // the loading cover on.
    SetRewardLoading(false);
    setActive(EnableAdImage, false);
}

bool PassItem::locked() const {
    return shown(DisableImage);
}

// Within the row, the claim button's visibility is the record of the claim: SetFreeEnable(false)
// hides it, and this turns false.
bool PassItem::freeClaimable() const {
    return !locked() && shown(EnableFree);
}

bool PassItem::adClaimable() const {
    return !locked() && shown(EnableAd);
}

void PassItem::popCheck(Object* check) {
    if (!check)
        return;
    const Vec2 rest = check->transform().localScale();
    Tweens::kill(*check, TweenProperty::Scale, true);
    check->transform().setLocalScale(rest * kCheckPopScale);
    Tweens::scale(*check, rest, kCheckPopSeconds).ease(Ease::OutBack);
}

void PassItem::OnClickFree() {
    GameSnd::Play("click");
    // The cover takes the touches of a step not reached, and a claimed reward has no button any more; a call that
    // reaches here anyway pays nothing.
    if (!freeClaimable() || !m_owner)
        return;
    // Switched before paying, so that a second press fails freeClaimable and is not paid.
    SetFreeEnable(false);
    // Recorded and paid at the press: closing the pass during the check mark's pop loses nothing.
    const Vec2 from = DisableFreeCheck ? DisableFreeCheck->transform().position() : transform().position();
    m_owner->AddReward(m_nNo, from, m_nFree, true);
    popCheck(DisableFreeCheck);
}

void PassItem::OnClickAd() {
    GameSnd::Play("click");
    if (!adClaimable() || !m_owner)
        return;
    // While the ad icon shows, the reward waits for an ad and AdOk comes later, through
    // onAdReward.
    if (shown(EnableAdImage))
        m_owner->StartAdPassItem(*this);
    else
        AdOk();
}

void PassItem::AdOk() {
    // Checked again, since this also runs from the ad's callback, some time after the press.
    if (!adClaimable() || !m_owner)
        return;
    SetAdEnable(false);
    const Vec2 from = DisableAdCheck ? DisableAdCheck->transform().position() : transform().position();
    m_owner->AddReward(m_nNo, from, m_nAd, false);
    popCheck(DisableAdCheck);
}

// The pass.

bool uiPass::listHas(const std::string& list, int no) {
    // The commas on both sides keep 1 from matching inside 12: ",1," is not in ",12,".
    return list.find(fmt::format(",{},", no)) != std::string::npos;
}

int uiPass::getDefaultStage() const {
    const int source = m_kind.source ? m_kind.source() : 0;
    // The upper bound is held at 0 or more, as std::clamp needs its bounds in order. A source of
    // 730 under a cap of 500 gives 500.
    return std::clamp(source, 0, std::max(MaxMission, 0));
}

// Step numbers are child indices, so the list should hold nothing but the rows, in step order.
PassItem* uiPass::item(int no) const {
    if (!ContentList || no < 0)
        return nullptr;
    const auto& rows = ContentList->children();
    if (static_cast<std::size_t>(no) >= rows.size())
        return nullptr;
    return rows[static_cast<std::size_t>(no)]->get<PassItem>();
}

void uiPass::Open() {
    if (!Player::inst || isVisible())
        return;
    m_cMain = Main::inst;
    // The home screen stands aside while the pass is up, and comes back only if it was there.
    m_bHomeShown = m_cMain && m_cMain->StartUI && m_cMain->StartUI->object().activeSelf();
    if (m_bHomeShown)
        m_cMain->StartUI->object().setActive(false);
    show();
    popups::popIn(object());
    // Queued by name so that Close can cancel it.
    invoke("onOpen", kOpenDelaySeconds, [this] { onOpen(); });
}

void uiPass::onCreate() {
    if (auto* language = object().get<vqLanguage>())
        language->SetOnChchangeLanguageCallBack([this] { OnChangeLanguage(); });
    // The rows keep waiting after the ad's end, until the next ad has loaded.
    if (AdClaim) {
        AdClaim->onReward = [this] { onAdReward(); };
        AdClaim->onLoaded = [this] { setRewardLoading(false); };
    }
    vqDB* db = Player::DB;
    // The premium state is read here and kept; isBuyPass answers from this copy.
    m_nPass = db ? db->GetInt(m_kind.name, 0) : 0;
    // A premium pass never asks for an ad, so it does not listen to their results.
    if (AdClaim)
        AdClaim->setEnabled(m_nPass <= 0);
    m_sPassFree = readList(freeKey());
    m_sPassAd = readList(adKey());
    if (!ContentList || !ItemTemplate)
        return;
    const auto& old = ContentList->children();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        (*it)->destroy();

    const int progress = getDefaultStage();
    for (int i = 0; i < steps(); ++i) {
        PassItem& row = ItemTemplate(*ContentList);
        // With a step of 5 and progress 12, rows 0 and 1 (stages 5 and 10) open and row 2 (stage
        // 15) stays covered.
        const int stage = StepMission * (i + 1);
        row.SetStage(*this, i, stage, m_nPass > 0);
        row.SetLock(stage > progress);
        if (stage <= progress) {
            if (listHas(m_sPassFree, i))
                row.SetFreeEnable(false);
            if (listHas(m_sPassAd, i))
                row.SetAdEnable(false);
        }
    }
    m_nStepMission = progress / StepMission;
}

void uiPass::checkPass() {
    const int reached = StepMission > 0 ? getDefaultStage() / StepMission : 0;
    // If the progress has not grown by a whole step, or has fallen, the rows stay as they are:
    // nothing is locked again here.
    if (reached <= m_nStepMission)
        return;
    // From 2 opened steps to 4 reached, rows 2 and 3 bounce. The floor of 0 covers the initial -1.
    for (int i = std::max(m_nStepMission, 0); i < reached; ++i)
        if (PassItem* row = item(i))
            row->PlayUnlock();
    m_nStepMission = reached;
}

void uiPass::onOpen() {
    if (m_cMain)
        m_cMain->ExceptionLog(m_kind.screen + "::Open");
    // Runs before setRewardLoading, which visits m_nStepMission rows and would miss the ones just
    // opened.
    checkPass();
    if (ProgressText) {
        std::string line = vqLangMng::inst ? vqLangMng::inst->GetText(m_kind.progressKey, "{0}") : std::string("{0}");
        // Shows the source itself, not getDefaultStage, so the count goes on past the cap.
        if (const auto at = line.find("{0}"); at != std::string::npos)
            line.replace(at, 3, std::to_string(std::max(m_kind.source ? m_kind.source() : 0, 0)));
        ProgressText->text = line;
    }
    // Goes back to where Close left the list; with nothing stored the position is 1.
    if (ScrollRect* scroll = scrollOf(ContentList))
        scroll->setVerticalNormalizedPosition(Preferences::getFloat(m_kind.name + "_vPos", 1));
    setRewardLoading(!RewardedAdClaim::isLoaded());
    m_bGetFreeReward = false;
    if (AdClaim)
        AdClaim->clearFlags();
}

void uiPass::setRewardLoading(bool loading) {
    // Only opened steps are visited; the initial -1 skips the loop.
    const int rows = std::min(steps(), m_nStepMission);
    for (int i = 0; i < rows; ++i)
        if (PassItem* row = item(i))
            row->SetRewardLoading(loading);
}

void uiPass::StartAdPassItem(PassItem& row) {
    // A premium pass pays its second rewards at the press and never asks for an ad.
    if (isBuyPass() || !AdClaim || !RewardedAdClaim::isLoaded())
        return;
    // Set before claim(), because the reward comes back through onAdReward, which is not told the
    // row.
    m_adPassItem = &row;
    setRewardLoading(true);
    AdClaim->claim();
}

void uiPass::onAdReward() {
    // Taken and cleared in one go, so that one ad pays one row. With no row waiting, as after
    // Close, nothing is paid.
    PassItem* row = std::exchange(m_adPassItem, nullptr);
    if (!row)
        return;
    row->AdOk();
    if (m_cMain) {
        m_cMain->EventLog(m_kind.name + "_Ad");
        m_cMain->StageLog(m_kind.adCode, 1);
    }
}

// Does not look for the id in the list; the rows' claimable checks keep a step from coming twice.
void uiPass::AddReward(int no, Vec2 position, int amount, bool free) {
    vqDB* db = Player::DB;
    if (free) {
        // Relies on the list ending in a comma: ",0," plus step 3 gives ",0,3,".
        m_sPassFree += fmt::format("{},", no);
        if (db)
            db->SetString(freeKey(), m_sPassFree);
        if (m_cMain) {
            m_cMain->EventLog(m_kind.name + "_Free");
            m_cMain->StageLog(m_kind.freeCode, 1);
        }
        m_bGetFreeReward = true;
    } else {
        m_sPassAd += fmt::format("{},", no);
        if (db)
            db->SetString(adKey(), m_sPassAd);
        // Logged for a premium pass only, as onAdReward logs the rewards that an ad paid for.
        if (isBuyPass() && m_cMain) {
            m_cMain->EventLog(m_kind.name + "_PassFree");
            m_cMain->StageLog(m_kind.premiumCode, 1);
        }
    }
    GameSnd::Play(m_kind.sound);
    // A reward of 0 is still recorded as claimed.
    if (amount <= 0)
        return;
    // Credited first; the icons that fly to the counter only show it.
    Player* player = Player::inst;
    Main* main = Main::inst;
    Object* target = RewardInfo ? RewardInfo->mGoldImage : nullptr;
    // Payment and show are separate: the player is credited even without a Main or a counter, and
    // the icons fly only when both exist.
    switch (m_kind.reward) {
    case PassKind::Reward::Gold:
        if (player)
            player->AddGold(amount, !target);
        if (main && target)
            main->AddGold(RewardInfo->object(), RewardInfo->mCoinImage, position, *target, -amount);
        break;
    case PassKind::Reward::Money:
        if (player)
            player->AddMoney(amount, !target);
        if (main && target)
            main->AddMoney(RewardInfo->object(), RewardInfo->mCoinImage, position, *target, -amount);
        break;
    case PassKind::Reward::Hammer: {
        // Hammers go through the item list, written as name=count: 2 of them make "Hammer=2".
        const std::string list = "Hammer=" + std::to_string(amount);
        if (player)
            player->AddItemList(list, !target);
        if (main && target)
            main->AddItem(RewardInfo->object(), position, *target, list);
        break;
    }
    }
}

bool uiPass::IsFreeReward() {
    // Read anew from the profile, so the answer does not depend on the rows or on onCreate having
    // run.
    m_sPassFree = readList(freeKey());
    const int reached = StepMission > 0 ? getDefaultStage() / StepMission : 0;
    // With step 5, progress 12 and the list ",0,", step 1 is reached but missing from the list, so
    // the result is true.
    for (int i = 0; i < reached; ++i)
        if (!listHas(m_sPassFree, i))
            return true;
    return false;
}

void uiPass::OnChangeLanguage() {
    if (!ContentList)
        return;
    const auto& rows = ContentList->children();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (auto* row = (*it)->get<PassItem>())
            row->ChangeLanguage();
}

void uiPass::onBackKeyClicked() {
    OnClose();
}

void uiPass::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiPass::Close() {
    if (!isVisible())
        return;
    if (m_cMain)
        m_cMain->ExceptionLog(m_kind.screen + "::Close");
    // Closing within the opening delay must not let onOpen run on a hidden screen.
    cancelInvoke("onOpen");
    setRewardLoading(false);
    // Stored under the pass's own name, for onOpen to restore at the next visit.
    if (ScrollRect* scroll = scrollOf(ContentList))
        Preferences::setFloat(m_kind.name + "_vPos", scroll->verticalNormalizedPosition());
    if (AdClaim)
        AdClaim->clearFlags();
    m_adPassItem = nullptr;
    hide();
    // Icons still in flight die with the screen: the counters hear of the rewards now.
    if (Player* player = Player::inst) {
        player->ChangeGold();
        player->ChangeMoney();
        player->ChangeItem();
    }
    Main* main = m_cMain ? m_cMain : Main::inst;
    if (main && main->StartUI) {
        if (std::exchange(m_bHomeShown, false))
            main->StartUI->object().setActive(true);
        // The badge depends on free rewards only, so ad claims alone do not refresh it.
        if (m_bGetFreeReward && m_kind.refreshBadge)
            (main->StartUI->*m_kind.refreshBadge)();
    }
}

// The three passes.

uiGoldPass::uiGoldPass()
    : uiPass({.name = "GoldPass",
              .screen = "uiGoldPass",
              .reward = PassKind::Reward::Gold,
              .sound = "coin_get",
              .freeCode = "lb65",
              .adCode = "lb66",
              .premiumCode = "lb67",
              .refreshBadge = &uiStart::CheckNewGoldPass,
              .progressKey = "PASS_MISSIONS",
              .source = [] { return Player::inst ? Player::inst->GetDefaultStage() : 0; }}) {}

// Shares its progress source with the gold pass, but its name gives it claim keys and a scroll
// position of its own.
uiSpyPass::uiSpyPass()
    : uiPass({.name = "SpyPass",
              .screen = "uiSpyPass",
              .reward = PassKind::Reward::Money,
              .sound = "money_ok",
              .freeCode = "lb61",
              .adCode = "lb62",
              .premiumCode = "lb63",
              .refreshBadge = &uiStart::CheckNewSpyPass,
              .progressKey = "PASS_MISSIONS",
              .source = [] { return Player::inst ? Player::inst->GetDefaultStage() : 0; }}) {}

uiStarPass::uiStarPass()
    : uiPass({.name = "StarPass",
              .screen = "uiStarPass",
              .reward = PassKind::Reward::Hammer,
              .sound = "money_ok",
              .freeCode = "lb69",
              .adCode = "lb70",
              .premiumCode = "lb71",
              .numberCaption = true,
              .refreshBadge = &uiStart::CheckNewStarPass,
              .progressKey = "PASS_STARS",
              .source = &uiStarPass::getStarNum}) {}

int uiStarPass::getStarNum() {
    // A missing counter reads 0. With 7 and 5 stars the sum is 12, which opens one step of 10.
    return Preferences::getInt(kBlockStarsKey, 0) + Preferences::getInt(kLineStarsKey, 0);
}

} // namespace tw
