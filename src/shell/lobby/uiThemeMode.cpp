/*
 * Drives a screen of theme cards and the stage list that opens from it. Opening the screen
 * refreshes the cards from the player's progress and unlock flags. A tap on a card passes the lock
 * check first, then starts the next stage or opens the list. A locked card asks through its
 * screen's spend dialog, which calls back into the card on confirmation. Unlocks are stored in
 * Player::DB under a key per theme, and a card needs Set before its taps can reach the screen.
 */
#include "shell/lobby/uiThemeMode.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/uiBuyConfirm.h"
#include "services/vqAnalytics.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"
#include "stage/StageMng.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr int kHardLevel = 2;
constexpr Color kGreyText{0.5f, 0.5f, 0.5f, 1};
/// Costume ids and event codes shorter than this are no ids: the scene's way of saying "none".
constexpr std::size_t kMinIdLength = 3;

bool stageTestMode() {
    return StageMng::inst && StageMng::inst->mTestMode;
}

// Without a player the progress is 0, which makes stage 1 the next one.
int progressOf(std::string_view theme) {
    return Player::inst ? Player::inst->GetStage(theme) : 0;
}

bool owns(std::string_view costume) {
    return Player::inst && Player::inst->IsBuySkinItem(costume);
}

void setActive(Object* object, bool on) {
    if (object)
        object->setActive(on);
}

// A text without the marker comes back unchanged, so an empty localised text stays empty.
std::string replaceFirst(std::string text, std::string_view marker, std::string_view with) {
    if (const auto at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), with);
    return text;
}

} // namespace

// The card.

void StageTheme::Set(uiThemeMode& screen) {
    // Stored before the early return, so that a card without a reward icon still knows its screen.
    m_uiThemeMode = &screen;
    if (!RewardImage)
        return;
    const std::string sprite = RewardImage->sprite.name();
    const int amount = RewardAmountText ? G::toNum(RewardAmountText->text) : 0;
    // The sprite's name decides the kind of reward, and one field at most is written. The label's
    // amount counts for gold and money; a thumbnail names a costume instead.
    if (sprite.find("gold") != std::string::npos)
        RewardGold = amount;
    else if (sprite.find("money") != std::string::npos)
        RewardMoney = amount;
    else if (sprite.find("thum") != std::string::npos && Player::inst)
        RewardSpy = Player::inst->GetThumbToSkinName(sprite);
}

int StageTheme::maxStage() const {
    return StageMng::inst ? StageMng::inst->GetThemeMaxStage(mTheme) : 0;
}

// Label, bar and tick are redone only when the progress differs from the last one drawn. That
// starts at -1, so a first call at progress 0 still draws them. The lock is looked at on each
// call, since a purchase changes it without any progress.
void StageTheme::Check() {
    const int progress = progressOf(mTheme);
    if (progress != m_nOldStage) {
        const int max = maxStage();
        if (mTxtStage)
            mTxtStage->text = fmt::format("<color=yellow>{}</color>/{}", progress, max);
        if (BarRect) {
            RectTransform& bar = RectTransform::of(*BarRect);
            // The cast keeps the fraction: 3 of 10 stages on a 200 wide bar give 60, where integer
            // division would give 0. A theme without stages gets an empty bar and no division by
            // zero.
            const float width = max > 0 ? static_cast<float>(progress) / static_cast<float>(max) * BarWidth : 0;
            bar.setSizeDelta({width, bar.sizeDelta().y});
        }
        setActive(RewardCheckImage, progress >= max || Preferences::getInt(mTheme, 0) == 1 || owns(mTheme));
        m_nOldStage = progress;
    }
    setActive(LockImage, !isUnLock());
}

// Although const, this can write: owning the costume sets the stored flag, and later calls then
// return at the first test.
bool StageTheme::isUnLock() const {
    if (Player::DB && Player::DB->GetInt(unlockKey(), 0) == 1)
        return true;
    if (CheckSpy.size() < kMinIdLength || !owns(CheckSpy))
        return false;
    if (Player::DB)
        Player::DB->SetInt(unlockKey(), 1);
    return true;
}

std::string StageTheme::namedTheme() const {
    const std::string name = ThemeNameText ? ThemeNameText->text : mTheme;
    // The dialogs that name it stand it on their paper: in the blue's shade, as the consent text marks its links, where
    // a bright yellow did not read.
    return fmt::format("<color='#1f74c9'><b>[{}]</b></color>", name);
}

// Unlike isUnLock, this acts on a locked theme: it opens a dialog and returns false, so the caller
// drops the tap. Confirming does not resume it; the player has to tap again.
bool StageTheme::CheckUnLock() {
    if (Player::DB && Player::DB->GetInt(unlockKey(), 0) == 1) {
        if (CheckSpy.size() > kMinIdLength && Player::inst)
            Player::inst->SkinName(CheckSpy);
        return true;
    }
    if (CheckSpy.size() < kMinIdLength) {
        // The callback holds this card by raw pointer, so the card must outlive the open dialog.
        if (m_uiThemeMode)
            m_uiThemeMode->spend(
                replaceFirst(popups::text("SPECIALMISSION_BUY_CONFIRM"), "{0}", namedTheme()),
                [this] { buySpecialMissionOk(); }, GoldPrice);
        return false;
    }
    if (owns(CheckSpy)) {
        if (Player::DB)
            Player::DB->SetInt(unlockKey(), 1);
        if (Player::inst)
            Player::inst->SkinName(CheckSpy);
        setActive(LockImage, false);
        return true;
    }
    // Price 0 takes no Gold. Confirming leads to the costume shop and unlocks nothing by itself,
    // hence the false below.
    if (m_uiThemeMode)
        m_uiThemeMode->spend(
            replaceFirst(popups::text("SPECIALMISSION_SPY_CONFIRM"), "{0}", namedTheme()), [this] { goSpyShipShop(); },
            0);
    return false;
}

void StageTheme::buySpecialMissionOk() {
    if (Main::inst)
        Main::inst->StageLog(StageLogCode, 1);
    if (Player::inst)
        Player::inst->AddGold(-GoldPrice, true);
    if (Player::DB)
        Player::DB->SetInt(unlockKey(), 1);
    // Must follow the write of the flag, because isUnLock reads it back to decide whether the lock
    // disappears.
    setActive(LockImage, !isUnLock());
    if (Main::inst)
        Main::inst->Alert("#ACQUIRED_ALERT");
}

void StageTheme::goSpyShipShop() {
    if (m_uiThemeMode) {
        m_uiThemeMode->OnClose();
        // Calling an empty std::function would throw; without a shop the selection just closes.
        if (m_uiThemeMode->OpenSkinShop)
            m_uiThemeMode->OpenSkinShop(CheckSpy);
    }
}

void StageTheme::SendClearEvent() {
    if (ClearEventCode.size() > 2 && Main::inst)
        Main::inst->EventLog(ClearEventCode);
}

void StageTheme::OnClickStartStage() {
    if (!CheckUnLock())
        return;
    EventLog::Send("Theme", mTheme, "Click");
    const int progress = progressOf(mTheme);
    if (!m_uiThemeMode)
        return;
    // With 3 of 10 stages done, stage 4 starts; with all 10 done there is no next stage, so the
    // list opens for a replay.
    if (progress < maxStage())
        m_uiThemeMode->StartStage(mTheme, progress + 1);
    else
        m_uiThemeMode->ThemeMap(mTheme);
}

void StageTheme::OnClickThemeMap() {
    if (CheckUnLock() && m_uiThemeMode)
        m_uiThemeMode->ThemeMap(mTheme);
}

// The theme selection.

std::vector<StageTheme*> uiThemeMode::cards() const {
    // Collected anew from the group's children on each call, so there is no list to keep in step
    // with the scene. Children without a card are skipped.
    std::vector<StageTheme*> found;
    if (mThemeGroup)
        for (Object* child : mThemeGroup->children())
            if (auto* card = child->get<StageTheme>())
                found.push_back(card);
    return found;
}

// Reaches just the cards already in the group; one added later needs its own Set.
void uiThemeMode::onCreate() {
    for (StageTheme* card : cards())
        card->Set(*this);
}

void uiThemeMode::Open() {
    // Beneath every other popup, the spend dialog and the alerts among them, which come up over the cards.
    object().setSiblingIndex(0);
    if (mThemeMapUI)
        mThemeMapUI->object().setSiblingIndex(1);
    show();
    popups::breadcrumb("uiThemeMode::Open");
    for (StageTheme* card : cards())
        card->Check();
}

void uiThemeMode::Close() {
    // A repeated Close stops here, so the home screen is notified only when the selection really
    // goes from shown to hidden.
    if (!isVisible())
        return;
    popups::breadcrumb("uiThemeMode::Close");
    hide();
    if (Main::inst && Main::inst->StartUI)
        Main::inst->StartUI->CheckThemeMode();
}

void uiThemeMode::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiThemeMode::StartStage(std::string_view theme, int stage) {
    OnClose();
    if (Main::inst) {
        Main::inst->EventLog(theme);
        Main::inst->GoStage(theme, stage);
    }
}

void uiThemeMode::ThemeMap(std::string_view theme) {
    if (mThemeMapUI)
        mThemeMapUI->Open(theme);
}

// Returns null for an unknown theme, so callers must test the result.
StageTheme* uiThemeMode::GetTheme(std::string_view theme) const {
    for (StageTheme* card : cards())
        if (card->mTheme == theme)
            return card;
    return nullptr;
}

int uiThemeMode::GetTotalClearMission() const {
    int total = 0;
    for (StageTheme* card : cards()) {
        // Themes with an active TestMode child do not count: progress 3 and 5 beside a test theme
        // at 4 gives 8.
        Object* test = card->object().find("TestMode");
        if (!(test && test->activeSelf()) && Player::inst)
            total += Player::inst->GetStage(card->mTheme);
    }
    return total;
}

// Without Main or its dialog the request is dropped and onPaid never runs. A price of 1800 is
// asked in Gold, 0 with BuyPay::None.
void uiThemeMode::spend(const std::string& text, std::function<void()> onPaid, int price) {
    if (Main::inst && Main::inst->BuyConfirmUI)
        Main::inst->BuyConfirmUI->Open(text, std::move(onPaid), price, price > 0 ? BuyPay::Gold : BuyPay::None);
}

// The theme's stage list.

void btnThemeStage::start() {
    // The handler reads the theme and stage when clicked, so it uses whatever the latest Set
    // stored.
    if (mButton)
        mButton->onClick.add([this] {
            if (!Main::inst)
                return;
            // The stage covers the theme screens: they close with the home screen.
            if (m_uiThemeMap) {
                // Close is used on both screens because each OnClose would play the click sound
                // again.
                m_uiThemeMap->Close();
                if (m_uiThemeMap->m_uiThemeMode)
                    m_uiThemeMap->m_uiThemeMode->Close();
            }
            Main::inst->GoStage(mTheme, m_nStage);
        });
}

void btnThemeStage::Set(std::string_view theme, const StageInfo& info) {
    mTheme = theme;
    m_nStage = info.nStage;
    if (mStageTxt)
        mStageTxt->text = std::to_string(info.nStage);
    setActive(mHardImage, info.nHard > kHardLevel);
    // A stage without missions stays grey and unclickable, however far the player has come.
    const bool playable = info.nMission > 0;
    if (mButton)
        mButton->interactable = playable;
    if (mStageTxt)
        mStageTxt->color = playable ? Color::white() : kGreyText;
    const int progress = progressOf(theme);
    // At progress 3, stages 1 to 4 are open, the ring marks 4, and 5 is covered. Test mode opens
    // them all but leaves the ring where it is.
    const bool open = stageTestMode() || progress + 1 >= info.nStage;
    setActive(mSelectImage, info.nStage == progress + 1);
    setActive(DisableImage, !open);
    // Only narrows the earlier choice: a stage switched off for having no missions must not be
    // switched on here.
    if (mButton && mButton->interactable)
        mButton->interactable = open;
    setActive(mLikeImage, false);
}

void uiThemeMap::Open(std::string_view theme) {
    // A list already on show keeps its theme; it has to be closed before another can open.
    if (isVisible())
        return;
    popups::breadcrumb("uiThemeMap::Open - " + std::string(theme));
    mTheme = theme;
    show();
    // The buttons of the last theme are still here, as Close only hides the screen.
    if (mContentGroup)
        G::AllDestroyChilds(*mContentGroup);
    if (mTitleText)
        mTitleText->text = popups::text("STAGE_SELECT");
    const StageList* list = StageMng::inst ? StageMng::inst->GetThemeStageList(theme) : nullptr;
    const int count = StageMng::inst ? StageMng::inst->GetThemeMaxStage(theme) : 0;
    if (mContentGroup && mThemeStage)
        for (int n = 1; n <= count; ++n) {
            btnThemeStage& button = mThemeStage(*mContentGroup);
            button.m_uiThemeMap = this;
            button.transform().setLocalPosition({0, 0});
            button.transform().setLocalScale({1, 1});
            // Without a stage list the button still gets its number, with the other fields at
            // their defaults.
            button.Set(theme, list ? list->GetStageInfo(n) : StageInfo{.nStage = n});
        }
    // Set once the buttons are in, so the list does not open where the last theme was left
    // scrolled.
    if (GroupScrollRect)
        GroupScrollRect->setVerticalNormalizedPosition(1);
}

void uiThemeMap::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiThemeMap::Close");
    hide();
}

void uiThemeMap::OnClose() {
    GameSnd::Play("click");
    Close();
}

} // namespace tw
