/*
 * Holds the behaviour of one costume row in the shop. Much of its state lives in scene objects:
 * the active unlock button tells how the costume is won, a hidden button group tells that it is
 * owned, and the price and limit are read from labels. The shop sets the row up with SetSkinItem
 * and then asks it to refresh itself, while taps go back to the shop through m_cSkinShop.
 */
#include "meta/costumes/SkinItem.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/costumes/uiSkinShop.h"
#include "services/vqLangMng.h"
#include "shell/Player.h"

namespace tw {
namespace {

bool shown(const Object* object) {
    return object && object->activeSelf();
}

bool shown(const Text* label) {
    return label && label->object().activeSelf();
}

std::string textOf(std::string_view key) {
    return vqLangMng::inst ? vqLangMng::inst->GetText(key, "") : std::string{};
}

} // namespace

void SkinItem::SetSkinItem(std::string_view tab, uiSkinShop& shop) {
    m_cPlayer = Player::inst;
    m_cSkinShop = &shop;
    m_sTab = tab;
    m_nPrice = mPriceText ? G::toNum(mPriceText->text) : 0;
    m_nLimitStage = 0;
    if (shown(mLimitStageText)) {
        m_nLimitStage = G::toNum(mLimitStageText->text);
        // A limit of 0 hides the parent badge only; the label's own active flag is left as it was.
        if (m_nLimitStage <= 0)
            if (Object* badge = mLimitStageText->object().parent())
                badge->setActive(false);
    }
}

std::string SkinItem::GetThumbName() const {
    const Sprite sprite = GetThumbSprite();
    return sprite ? sprite.name() : std::string{};
}

Sprite SkinItem::GetThumbSprite() const {
    const Object* thumb = object().find("imgChar");
    const Image* image = thumb ? thumb->get<Image>() : nullptr;
    return image ? image->sprite : Sprite{};
}

int SkinItem::GetLimitStage() {
    // -1 means not worked out yet. SetSkinItem writes this field too, so a call after it returns
    // the number stored there.
    if (m_nLimitStage == -1) {
        m_nLimitStage = 0;
        if (shown(mAdButton) && shown(mLimitStageText))
            m_nLimitStage = G::toNum(mLimitStageText->text);
    }
    return m_nLimitStage;
}

bool SkinItem::IsAdSkinItem() const {
    return shown(mAdButton);
}

bool SkinItem::IsBuySkin() const {
    // A row without a group counts as not owned.
    return mBuyButtonGroup && !mBuyButtonGroup->activeSelf();
}

bool SkinItem::CheckBuySkin() {
    // The first costume is worn from the start.
    if (mSkinName == Player::kDefaultSkin || (Player::inst && Player::inst->IsBuySkinItem(mSkinName))) {
        if (mBuyButtonGroup)
            mBuyButtonGroup->setActive(false);
        if (mOwnedText)
            mOwnedText->setActive(true);
        return true;
    }
    RefreshAdCnt();
    return false;
}

void SkinItem::BuySkinOk() {
    // Takes no Gold; the shop's purchase charges the price before it calls this.
    if (Player::inst)
        Player::inst->BuySkinItem(mSkinName, false, GetLimitStage());
    // Asks the player again instead of assuming the grant, and hides the buttons from that answer.
    CheckBuySkin();
}

void SkinItem::RefreshAdCnt() {
    if (!shown(mAdButton) || !mAdCntText || !Player::inst)
        return;
    const int turned = Player::inst->GetCntAdSkinItem(mSkinName);
    // Four turned cards give "4/9"; none gives the text for FREE in the current language.
    mAdCntText->text = turned <= 0 ? textOf("FREE") : std::to_string(turned) + "/" + std::to_string(kCards);
}

void SkinItem::CheckNew() {
    // The padlock and the mission of a card draw stand while that mission is still to clear; past it they would
    // tell a stranger the draw is shut.
    if (m_nLimitStage > 0 && mLimitStageText && Player::inst)
        if (Object* badge = mLimitStageText->object().parent())
            badge->setActive(Player::inst->GetDefaultStage() < m_nLimitStage);
    if (IsBuySkin() || !mNewImage || !Player::inst)
        return;
    Player& player = *Player::inst;
    // The first active button decides which rule applies. With a price of 300, the mark shows from
    // 300 Gold on.
    if (shown(mBuyButton)) {
        mNewImage->setActive(m_nPrice <= player.Gold());
    } else if (shown(mAdButton)) {
        mNewImage->setActive(player.GetDefaultStage() > GetLimitStage());
    } else if (shown(mCheckInButton) && Player::DB) {
        // The mark is off when the stored check-in date is today's. Otherwise the count must equal
        // the row's day exactly: for day 7, a count of 8 hides it.
        if (Player::DB->GetString("CheckIn_Date", "") == G::GetDate())
            mNewImage->setActive(false);
        else
            mNewImage->setActive(Player::DB->GetInt("CheckIn_Cnt", 0) == mCheckInDay);
    }
}

void SkinItem::UpdateLanguage() {
    if (mCheckInText && shown(mCheckInButton))
        mCheckInText->text = textOf(mCheckInText->object().name());
    if (shown(mHotText))
        mHotText->text = textOf(mHotText->object().name());
    // The text for FREE is translated, so the progress has to be written again.
    RefreshAdCnt();
}

void SkinItem::SetBackground(const Sprite& sprite) {
    if (auto* image = object().get<Image>())
        image->sprite = sprite;
}

void SkinItem::OnClickBuySkin(std::string_view kind) {
    GameSnd::Play("click");
    if (m_cSkinShop)
        m_cSkinShop->BuySkin(*this, kind);
}

void SkinItem::SelectSkin() {
    if (m_cSkinShop)
        m_cSkinShop->OnSelectSkin(*this);
}

} // namespace tw
