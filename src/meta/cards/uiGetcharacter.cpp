/*
 * Runs a nine-card draw for one costume and the look of the cards in it. A tap goes from the card
 * to the draw, which opens the payment chooser; its answer starts the spinner, and after a delay
 * OpenOk decides win or loss, pays out, stores the faces and sends a notice. m_openCard is the
 * shared lock: while it is set, other taps and OnClose are ignored. Open has to run first, since
 * it loads the stored faces and counts the cards left.
 */
#include "meta/cards/uiGetcharacter.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "meta/costumes/uiSkinShop.h"
#include "meta/uiSelect.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/popups/PopupKit.h"

#include <algorithm>

namespace tw {
namespace {

void setActive(Object* object, bool on) {
    if (object)
        object->setActive(on);
}

bool shown(const Object* object) {
    return object && object->activeSelf();
}

std::string cardsKey(std::string_view id) {
    return "AdChar_" + std::string(id);
}

} // namespace

// A card.

void btnAdCard::SetNo(uiGetcharacter& owner, int index) {
    m_uiGetcharacter = &owner;
    m_nNo = index;
    setActive(mLoadingBox, false);
    setActive(mOpenImage, false);
}

// Sets both sides of the card at once, so the state it had before does not matter. SetNo must have
// run before a win, because the costume picture comes from the owner.
void btnAdCard::SetOpen(bool open, bool win) {
    setActive(mCloseButton, !open);
    setActive(mOpenButton, open);
    setActive(mOpenImage, false);
    setActive(mFailImage, open && !win);
    setActive(mCharImage, open && win);
    if (open && win && mCharImage && m_uiGetcharacter)
        if (auto* image = mCharImage->get<Image>())
            image->sprite = m_uiGetcharacter->GetSprite();
}

// Turns over a card that was not picked. The face is on, so IsOpen counts it as turned, while the
// hidden costume picture keeps IsWin false.
void btnAdCard::SetOpenAll() {
    setActive(mCloseButton, false);
    setActive(mOpenButton, true);
    setActive(mFailImage, false);
    setActive(mCharImage, false);
    setActive(mOpenImage, true);
}

bool btnAdCard::IsOpen() const {
    return shown(mOpenButton);
}

bool btnAdCard::IsWin() const {
    return IsOpen() && shown(mCharImage);
}

void btnAdCard::OnClickOpen() {
    if (m_uiGetcharacter)
        m_uiGetcharacter->StartOpen(*this);
}

void btnAdCard::StartLoading() {
    setActive(mLoadingBox, true);
    if (mLoadingImage)
        popups::spin(*mLoadingImage, kSpinSeconds);
}

void btnAdCard::StopLoading() {
    setActive(mLoadingBox, false);
    if (mLoadingImage)
        popups::stopSpinning(*mLoadingImage);
}

// The label is the source of the amount, so a change to its text changes the payout.
int btnAdCard::GetBonusGold() const {
    return mGoldText ? G::toNum(mGoldText->text) : 0;
}

// The draw.

std::string uiGetcharacter::readCards(std::string_view stored) {
    // Starting from nine zeros fixes the length: "1x1" becomes "101000000", and text past the
    // ninth character is dropped.
    std::string cards(kCards, '0');
    for (std::size_t i = 0; i < cards.size() && i < stored.size(); ++i)
        if (stored[i] == '1')
            cards[i] = '1';
    return cards;
}

void uiGetcharacter::onCreate() {
    for (std::size_t i = 0; i < mBtnAdCards.size(); ++i)
        mBtnAdCards[i]->SetNo(*this, static_cast<int>(i));
    m_cMain = Main::inst;
}

void uiGetcharacter::Open(std::string_view id) {
    if (isVisible())
        return;
    show();
    popups::breadcrumb("uiGetcharacter::Open" + std::string(id));
    popups::popIn(object());
    m_openCard = nullptr;
    m_sSkinName = id;
    // A stored text that is short or damaged leaves the cards it does not cover face down.
    m_arrCardData = readCards(Preferences::getString(cardsKey(id), std::string(kCards, '0')));
    // Counted from the faces rather than stored: "110000000" leaves 7, which OpenOk turns back
    // into two cards turned.
    m_nRemainCard = 0;
    for (std::size_t i = 0; i < mBtnAdCards.size(); ++i) {
        const bool open = i < m_arrCardData.size() && m_arrCardData[i] == '1';
        // Wins are not stored, so a card turned on an earlier visit comes back with its Gold side.
        mBtnAdCards[i]->SetOpen(open, false);
        if (!open)
            ++m_nRemainCard;
    }
    if (BackgroundImage)
        BackgroundImage->interactable = false;
    invoke("OnSkinItem", 0, [this] { OnSkinItem(); });
    invoke("OnBackgroundButtonEnable", kBackgroundSeconds, [this] { OnBackgroundButtonEnable(); });
}

void uiGetcharacter::OnSkinItem() {
    if (!m_figureSpy)
        return;
    m_figureSpy->object().setActive(true);
    if (Player::inst)
        Player::inst->SetSkin(*m_figureSpy, m_sSkinName);
    m_figureSpy->setAnimation(0, "idle", true);
}

void uiGetcharacter::OnBackgroundButtonEnable() {
    if (BackgroundImage)
        BackgroundImage->interactable = true;
}

void uiGetcharacter::StartOpen(btnAdCard& card) {
    if (m_openCard || card.IsOpen())
        return;
    GameSnd::Play("click");
    // Set before the chooser opens, so a tap on another card in the meantime is ignored.
    m_openCard = &card;
    if (SelectUI)
        SelectUI->Open([this](const std::string& kind, int amount) { StartOpenNext(kind, amount); }, "Gold");
}

void uiGetcharacter::StartOpenNext(const std::string& kind, int /*amount*/) {
    // Backing out frees the lock and leaves the faces, the count and the stored text as they were.
    if (kind == "Close") {
        m_openCard = nullptr;
        return;
    }
    if (kind == "Gold") {
        if (m_cMain)
            m_cMain->StageLog("lb35", 1);
    } else if (kind == "AdReward") {
        if (m_cMain)
            m_cMain->StageLog("lb36", 1);
    } else {
        return;
    }
    if (!m_openCard)
        return;
    m_openCard->StartLoading();
    OpenNext();
}

void uiGetcharacter::OpenNext() {
    GameSnd::Play("card_opening");
    invoke("OpenOk", kTurnSeconds, [this] { OpenOk(); });
}

void uiGetcharacter::OpenOk() {
    btnAdCard* card = m_openCard;
    if (!card)
        return;
    popups::breadcrumb("uiGetcharacter::OpenOk - " + std::to_string(m_nRemainCard));
    card->StopLoading();
    // With 6 cards left, 9 - 6 = 3 are turned and kProbability[3] gives one chance in 6; with one
    // card left, index 8 gives a sure win. The clamp keeps the index inside the table.
    const int turned = std::clamp(kCards - m_nRemainCard, 0, kCards - 1);
    const int chance = kProbability[static_cast<std::size_t>(turned)];
    const bool win = G::Rand(chance, -1) == 0;
    card->SetOpen(true, win);
    if (Player::inst)
        Player::inst->AddCntAdSkinItem(m_sSkinName);
    if (win) {
        if (m_cMain && m_cMain->mSkinShopUI)
            m_cMain->mSkinShopUI->BuySelectSkin(m_sSkinName);
        else if (Player::inst)
            Player::inst->BuySkinItem(m_sSkinName, false);
        // Turns the other cards too, so the text saved below is all ones after a win.
        openAllCards();
        GameSnd::Play("card_ok");
        // m_openCard stays set until then, so neither a tap nor the back key can cut the ending
        // short.
        invoke("OpenComplete", kCompleteSeconds, [this] { OpenComplete(); });
    } else {
        const int gold = card->GetBonusGold();
        if (mGoldInfo)
            mGoldInfo->AddGold(card->object().transform().position(), gold);
        else if (Player::inst)
            Player::inst->AddGold(gold, true);
        GameSnd::Play("card_fail");
        // A loss ends here, so another card can be picked at once.
        m_openCard = nullptr;
    }
    --m_nRemainCard;
    m_arrCardData.clear();
    // Rebuilt from the faces, so SetOpen and openAllCards must come first. The place in the text
    // is the card's index: the first and fifth cards turned give "100010000".
    for (const btnAdCard* each : mBtnAdCards)
        m_arrCardData += each->IsOpen() ? '1' : '0';
    Preferences::setString(cardsKey(m_sSkinName), m_arrCardData);
    Preferences::save();
    // Sent after the count and any grant, so a shop row that looks again finds the new values.
    Noti::push("OnChangeSkinShop", m_sSkinName);
}

void uiGetcharacter::openAllCards() {
    for (btnAdCard* card : mBtnAdCards)
        if (!card->IsOpen())
            card->SetOpenAll();
}

void uiGetcharacter::OpenComplete() {
    const std::string image = Player::inst ? Player::inst->GetSkinNameToThumb(m_sSkinName) : std::string{};
    m_openCard = nullptr;
    Close();
    if (m_cMain)
        m_cMain->Alert("#ACQUIRED_ALERT", {}, image.empty() ? m_sSkinName : image);
}

void uiGetcharacter::Close() {
    // Does not look at m_openCard, unlike OnClose; the check for a pending card belongs to the
    // player's own ways out.
    if (!isVisible())
        return;
    popups::breadcrumb("uiGetcharacter::Close");
    Preferences::save();
    hide();
}

void uiGetcharacter::OnClose() {
    if (m_openCard)
        return;
    GameSnd::Play("click");
    Close();
}

Sprite uiGetcharacter::GetSprite() const {
    return m_cMain && m_cMain->mSkinShopUI ? m_cMain->mSkinShopUI->GetSkinSprite(m_sSkinName) : Sprite{};
}

} // namespace tw
