/*
 * Runs a daily ladder of Gold rewards in which one saved number, "GoldParade_Pos", decides which
 * step can be taken. Opening the screen resets that number on a new date and then draws each step
 * as taken, current or locked. A press on the current step pays at once or goes through a rewarded
 * ad first; both ways meet in OnOkGetGold, which passes the step to the ladder to credit the Gold
 * and unlock the next one. Set has to run on a step before it can pay, because it stores the
 * amount and the ladder to report to.
 */
#include "meta/uiGoldParade.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/RewardedAdClaim.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

#include <algorithm>

#include <fmt/format.h>

namespace tw {

// A step.

void GoldParadeItem::Set(int nStep, uiGoldParade& parent) {
    m_uiGoldParade = &parent;
    m_nStep = nStep;
    if (GetButtonTransform) {
        // Kept so that the shake of a locked step can put the button back exactly where it stood.
        m_vButtonPosition = GetButtonTransform->transform().localPosition();
        m_btnGetGold = GetButtonTransform->get<Button>();
    }
    // The amount paid is read from the label, so the text has to be in place before this runs; a
    // step without a label pays 0.
    m_nGold = GoldText ? G::toNum(GoldText->text) : 0;
    if (AdClaim) {
        AdClaim->onReward = [this] {
            // Undoes the disabling that OnClickGetGold did before it claimed the ad.
            SetEnableAdButton(true);
            OnOkGetGold();
        };
        AdClaim->onLoaded = [this] {
            if (AdClaim->DisableImage && AdClaim->DisableImage->activeSelf())
                SetEnableAdButton(true);
        };
    }
}

bool GoldParadeItem::isAdStep() const {
    return AdImage && AdImage->activeSelf();
}

void GoldParadeItem::SetSelect(bool b) {
    if (SelectImage)
        SelectImage->setActive(b);
    // Only deselecting touches the button; selecting leaves it to SetLock and SetCheckOk.
    if (!b && m_btnGetGold)
        m_btnGetGold->interactable = false;
}

void GoldParadeItem::SetLock(bool b) {
    if (LockImage)
        LockImage->setActive(b);
    if (BtnLockImage)
        BtnLockImage->setActive(b);
    // A locked step still answers a press, with its shake.
    if (m_btnGetGold)
        m_btnGetGold->interactable = true;
}

void GoldParadeItem::SetCheckOk(bool b) {
    if (GetCheckImage)
        GetCheckImage->setActive(b);
    if (m_btnGetGold)
        m_btnGetGold->interactable = !b;
    // This is false in one case: an ad step not yet taken while no ad is loaded. The onLoaded
    // callback then switches the button on.
    SetEnableAdButton(b || !isAdStep() || RewardedAdClaim::isLoaded());
}

void GoldParadeItem::SetEnableAdButton(bool b) {
    if (AdClaim)
        AdClaim->setEnable(b);
    if (m_btnGetGold)
        m_btnGetGold->setEnabled(b);
}

void GoldParadeItem::OnClickGetGold() {
    GameSnd::Play("click");
    // The tick doubles as the record that this step was paid, so a repeated press ends here.
    if (GetCheckImage && GetCheckImage->activeSelf())
        return;
    if (BtnLockImage && BtnLockImage->activeSelf()) {
        if (GetButtonTransform) {
            Object& button = *GetButtonTransform;
            // A shake still running is stopped first, so quick presses don't pile up; the new one
            // ends by restoring the stored position.
            Tweens::kill(button);
            Tweens::shakePosition(button, kShakeSeconds, {kShakeStrength, kShakeStrength}, kShakeVibrato, 0, false,
                                  true)
                .onComplete([&button, rest = m_vButtonPosition] { button.transform().setLocalPosition(rest); });
        }
        GameSnd::Play("SOUND_NOHIT");
        return;
    }
    if (!isAdStep()) {
        OnOkGetGold();
        return;
    }
    if (AdClaim && RewardedAdClaim::isLoaded()) {
        SetEnableAdButton(false);
        AdClaim->claim();
    }
}

void GoldParadeItem::OnOkGetGold() {
    if (m_btnGetGold)
        m_btnGetGold->interactable = false;
    if (GetCheckImage)
        GetCheckImage->setActive(true);
    if (m_uiGoldParade)
        m_uiGoldParade->GetGoldOk(*this);
    if (Main* main = Main::inst) {
        main->EventLog("Gold_parade");
        main->EventLog(fmt::format("Gold_parade{}_{}", m_nStep, m_nGold));
        // The step number counts from 1, so the first step logs "lb19" and the sixth "lb24".
        main->StageLog("lb" + std::to_string(m_nStep + 18), 1);
    }
}

// The ladder.

void uiGoldParade::onCreate() {
    m_cMain = Main::inst;
    for (std::size_t i = 0; i < GoldItems.size(); ++i)
        GoldItems[i]->Set(static_cast<int>(i) + 1, *this);
}

int uiGoldParade::position() const {
    // A damaged entry is kept within the steps.
    const int stored = Player::DB ? Player::DB->GetInt("GoldParade_Pos", 0) : 0;
    // The upper bound is the number of steps itself, which means that all are taken. With six
    // steps a stored 9 becomes 6 and a stored -2 becomes 0.
    return std::clamp(stored, 0, static_cast<int>(GoldItems.size()));
}

bool uiGoldParade::CheckDate() {
    vqDB* db = Player::DB;
    if (!db)
        return false;
    const std::string today = G::GetDate();
    // On the same date, six steps leave something to take at positions 0 to 5 and nothing at 6.
    // Dates are compared for equality, not order, so any different one restarts the ladder.
    if (db->GetString("GoldParade_Date", "") == today)
        return position() <= static_cast<int>(GoldItems.size()) - 1;
    db->SetInt("GoldParade_Pos", 0);
    db->SetString("GoldParade_Date", today);
    return true;
}

void uiGoldParade::Open() {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiGoldParade::Open");
    popups::popIn(object());
    // Has to come before position() is read, or the ladder would be drawn with the previous day's
    // progress. The result is ignored because a finished ladder may be opened too.
    CheckDate();
    const int pos = position();
    for (std::size_t i = 0; i < GoldItems.size(); ++i) {
        const int step = static_cast<int>(i);
        // At position 2, steps 0 and 1 get the tick, step 2 is selected and the later ones are
        // locked. SetCheckOk comes last because it settles whether the button takes presses,
        // overriding what the other two set.
        GoldItems[i]->SetSelect(pos == step);
        GoldItems[i]->SetLock(pos < step);
        GoldItems[i]->SetCheckOk(step < pos);
    }
}

void uiGoldParade::GetGoldOk(GoldParadeItem& item) {
    if (Player::inst)
        Player::inst->AddGold(item.GetGold(), false);
    // Already credited: a negative amount only flies.
    if (GoldInfo && GoldInfo->mGoldImage)
        GoldInfo->AddGold(item.GetButtonTransform ? item.GetButtonTransform->transform().position()
                                                  : item.transform().position(),
                          -item.GetGold());
    item.SetSelect(false);
    // After the last step this equals the number of steps. It is still saved, which is how
    // CheckDate knows that the day is finished, but there is no further step to unlock.
    const int next = position() + 1;
    if (Player::DB)
        Player::DB->SetInt("GoldParade_Pos", next);
    if (next < static_cast<int>(GoldItems.size())) {
        GoldItems[static_cast<std::size_t>(next)]->SetLock(false);
        GoldItems[static_cast<std::size_t>(next)]->SetSelect(true);
    }
}

void uiGoldParade::onBackKeyClicked() {
    if (CloseButton && CloseButton->activeInHierarchy())
        OnClose();
}

void uiGoldParade::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiGoldParade::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiGoldParade::Close");
    hide();
    // Coins still in flight die with the screen: the counters hear of the Gold now.
    if (Player::inst)
        Player::inst->ChangeGold();
    if (m_cMain)
        m_cMain->CheckAutoPopup();
    // The home screen's button goes with the day's last step, and its mark follows the step now offered.
    if (m_cMain && m_cMain->StartUI)
        m_cMain->StartUI->CheckGoldParade();
}

} // namespace tw
