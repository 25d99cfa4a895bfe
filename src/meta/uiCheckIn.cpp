#include "meta/uiCheckIn.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/text/Typesetter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/effects/LoopEffects.h"
#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

#include <fmt/format.h>

#include <algorithm>

namespace tw {
namespace {

constexpr Color kGreyedCostume{0.5f, 0.5f, 0.5f, 1};
constexpr std::string_view kBonusItems = "Hint=1\nSkip=1";

/// "Day 3", "Week 14": a card's title in the current language, which may have changed since the card was made.
void setTitle(Object& card, std::string_view key, int number) {
    if (Object* title = card.find("Title"))
        if (Text* text = title->get<Text>())
            text->text = fmt::format("{} {}", popups::text(key), number);
}

/// A bonus day's "500 + hint + skip": the amount and the words as one line in the middle of the card, the amount
/// first in the words' own reading direction, whatever the language's words are long.
void layBonusLine(Object& slot) {
    constexpr float kGap = 10;
    Object* gold = slot.find("txtGold");
    Object* plus = slot.find("txtPlus");
    Object* words = plus ? plus->find("#CHECKIN_PLUS") : nullptr;
    Text* goldText = gold ? gold->get<Text>() : nullptr;
    Text* wordsText = words ? words->get<Text>() : nullptr;
    if (!goldText || !wordsText)
        return;
    RectTransform& goldRect = RectTransform::of(*gold);
    RectTransform& wordsRect = RectTransform::of(*words);
    const float room = RectTransform::of(slot).size().x - 30;
    const float goldWidth = std::min(goldText->preferredSize().x + 4, room / 3);
    const float wordsWidth = std::min(wordsText->preferredSize().x + 4, room - goldWidth - kGap);
    const float total = goldWidth + kGap + wordsWidth;
    const float side = Typesetter::readsFromRight(wordsText->text) ? -1.0f : 1.0f;
    goldText->style.align = TextAlign::Center;
    wordsText->style.align = TextAlign::Center;
    goldRect.setSize({goldWidth, goldRect.size().y});
    wordsRect.setSize({wordsWidth, wordsRect.size().y});
    goldRect.setAnchoredPosition({side * (goldWidth - total) / 2, goldRect.anchoredPosition().y});
    wordsRect.setAnchoredPosition({side * (total - wordsWidth) / 2, wordsRect.anchoredPosition().y});
}

std::string weekKey(int week) {
    return "CheckIn_Week" + std::to_string(week);
}

void setButtonEnabled(Object& slot, bool enabled) {
    if (auto* button = slot.get<Button>())
        button->interactable = enabled;
}

void showChild(Object& slot, std::string_view name, bool shown) {
    if (Object* found = slot.find(name))
        found->setActive(shown);
}

bool isBonusDay(const Object& slot) {
    const Object* plus = slot.find("txtPlus");
    return plus && plus->activeSelf();
}

} // namespace

// The costume rows.

void uiCheckInReward::Set(uiCheckIn& parent, int nWeek, bool bEnable, bool bGetOk) {
    m_uiCheckIn = &parent;
    m_nWeek = nWeek;
    if (!bGetOk && Player::inst && Player::inst->IsBuySkinItem(CharID)) {
        if (Player::DB)
            Player::DB->SetInt(weekKey(m_nWeek), 1);
        bGetOk = true;
    }
    SetEnable(bEnable, bGetOk);
}

void uiCheckInReward::SetEnable(bool bEnable, bool bGetOk) {
    const bool claimable = bEnable && !bGetOk;
    if (GetBtton)
        GetBtton->interactable = claimable;
    if (ButtonPump)
        ButtonPump->SetEnable(claimable);
    // A row that cannot be claimed now wears the button's grey cover, so that it does not only look pressed.
    if (DisableImage)
        DisableImage->setActive(!claimable);
    if (CharImage) {
        dress();
        if (Skeleton* figure = CharImage->skeleton())
            figure->color = claimable ? Color::white() : kGreyedCostume;
    }
    if (CheckImage)
        CheckImage->setActive(bGetOk);
}

void uiCheckInReward::dress() {
    Player* player = Player::inst;
    if (!player || m_bDressed)
        return;
    // Dressed by hand rather than through the profile, which would take this costume's figure for the worn one's.
    const bool girl = Player::IsGirlSkin(CharID) && player->GirlSpySkeleton;
    CharImage->data = girl ? player->GirlSpySkeleton : player->SpySkeleton;
    CharImage->initialise();
    if (!CharImage->setSkin(CharID))
        CharImage->setSkin(girl ? Player::kDefaultGirlSkin : Player::kDefaultSkin);
    CharImage->setAnimation(0, "idle", true);
    m_bDressed = true;
}

void uiCheckInReward::OnClickGetSkin() {
    if (DisableImage)
        DisableImage->setActive(true);
    if (GetBtton)
        GetBtton->interactable = false;
    if (LoadingImage)
        LoadingImage->setActive(false);
    SetEnable(true, true);
    if (Player::inst)
        Player::inst->BuySkinItem(CharID, false, 0);
    if (Main::inst)
        Main::inst->Alert("#ACQUIRED_ALERT", [this](const std::string& result) { OnResult(result); }, CharID);
    if (Player::DB)
        Player::DB->SetInt(weekKey(m_nWeek), 1);
}

void uiCheckInReward::OnResult(const std::string&) {
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->BuyOkSpySkinChange(CharID, false);
}

// The calendar.

void uiCheckIn::onCreate() {
    m_cMain = Main::inst;
}

void uiCheckIn::Open() {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiCheckIn::Open");
    popups::popIn(object());
    vqDB* db = Player::DB;
    if (!db || DayBonus.empty())
        return;

    // A damaged count is read as none made, so that it never points outside the slots.
    const int count = std::max(0, db->GetInt("CheckIn_Cnt", 0));
    m_nDayCnt = count % static_cast<int>(DayBonus.size());
    m_nTotalDayCnt = count;
    for (std::size_t i = 0; i < DayBonus.size(); ++i) {
        Object& slot = *DayBonus[i];
        setTitle(slot, "CHECKIN_DAY", static_cast<int>(i) + 1);
        if (isBonusDay(slot))
            layBonusLine(slot);
        showChild(slot, "get", static_cast<int>(i) < m_nDayCnt);
        showChild(slot, "today", false);
        setButtonEnabled(slot, false);
    }
    const bool testMode = m_cMain && m_cMain->IsTestMode();
    if (testMode || db->GetString("CheckIn_Date", "") != G::GetDate()) {
        Object& today = *DayBonus[static_cast<std::size_t>(m_nDayCnt)];
        setButtonEnabled(today, true);
        showChild(today, "today", true);
    }

    if (RectDayGauge)
        RectDayGauge->setWidth(std::min(static_cast<float>(m_nTotalDayCnt) / kGaugeDays * kGaugeWidth, kGaugeWidth));
    if (GaugeText)
        GaugeText->text = std::to_string(std::min(m_nTotalDayCnt, kGaugeDays)) + "/" + std::to_string(kGaugeDays);

    int claimed = 0;
    for (std::size_t n = 0; n < WeekRewards.size(); ++n) {
        const int week = static_cast<int>(n);
        setTitle(WeekRewards[n]->object(), "CHECKIN_WEEK", (week + 1) * 7);
        WeekRewards[n]->Set(*this, week, week < m_nTotalDayCnt / 7, db->GetInt(weekKey(week), 0) > 0);
        // A damaged flag counts as one claim, so that the rows stay shown while one is left.
        claimed += db->GetInt(weekKey(week), 0) > 0 ? 1 : 0;
    }
    if (AdSkinList)
        AdSkinList->setActive(claimed < static_cast<int>(WeekRewards.size()));
}

int uiCheckIn::slotGold(const Object& slot) {
    const Object* label = slot.findDeep("txtGold");
    const Text* text = label ? label->get<Text>() : nullptr;
    return text ? G::toNum(text->text) : 0;
}

void uiCheckIn::OnClickFreeItem() {
    vqDB* db = Player::DB;
    if (!db || DayBonus.empty())
        return;
    Object& slot = *DayBonus[static_cast<std::size_t>(m_nDayCnt)];
    showChild(slot, "get", true);
    showChild(slot, "today", false);
    setButtonEnabled(slot, false);
    m_gobjChar = &slot;

    if (isBonusDay(slot)) {
        // The day's Gold is credited with the claim: the alert's button only flies it in, so that closing the
        // alert with the back key loses nothing.
        if (Player::inst) {
            Player::inst->AddItemList(std::string(kBonusItems), false);
            Player::inst->AddGold(slotGold(slot), true);
        }
        if (m_cMain)
            m_cMain->Alert("#ACQUIRED_ALERT", [this](const std::string& result) { OnCallFreeCharacter(result); });
    } else if (GoldInfo) {
        // A positive amount is credited at once, and the counter counts up as the coins land.
        GoldInfo->AddGold(slot.transform().position(), slotGold(slot));
    } else if (Player::inst) {
        Player::inst->AddGold(slotGold(slot), true);
    }

    if (!(m_cMain && m_cMain->IsTestMode()))
        db->SetString("CheckIn_Date", G::GetDate());
    db->SetInt("CheckIn_Cnt", std::max(0, db->GetInt("CheckIn_Cnt", 0)) + 1);
    if (m_cMain && m_cMain->StartUI)
        m_cMain->StartUI->CheckCheckIn();
    if (m_cMain) {
        m_cMain->EventLog("Checkin_Bonus");
        m_cMain->StageLog("lb" + std::to_string(m_nDayCnt + 1), 1);
    }
}

void uiCheckIn::OnCallFreeCharacter(const std::string&) {
    if (!m_gobjChar || !GoldInfo)
        return;
    // Already credited: a negative amount only flies.
    GoldInfo->AddGold(m_gobjChar->transform().position(), -slotGold(*m_gobjChar));
}

void uiCheckIn::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiCheckIn::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiCheckIn::Close");
    hide();
    // Coins still in flight die with the screen: the counters hear of the Gold now.
    if (Player::inst)
        Player::inst->ChangeGold();
    if (m_cMain)
        m_cMain->CheckAutoPopup();
}

} // namespace tw
