/*
 * Runs the shared message box. Open fills in the text, fades the background, sets the button's
 * delay and then picks one of three forms from the image name: plain, costume or reward. The form
 * sets the box's height, starting each time from the one onCreate measured. A button press goes
 * through OnClickButton, which closes the box before it answers; OnClose, the back key's path,
 * closes it without an answer.
 */
#include "shell/popups/uiAlert.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"

namespace tw {

// Works from the widths of the moment, so Open sets the amount's text and the icon's sprite before
// it calls this. With an icon 72 wide and an amount 100 wide, left is -(72 + 12 + 100) / 2 = -92,
// the icon's centre lands at -56 and the amount's at 42.
void uiAlert::layOutReward() {
    if (!ItemImage || !ItemText)
        return;
    // The icon and the amount stand side by side, a gap apart, centred together whatever the amount's width.
    RectTransform& icon = RectTransform::of(ItemImage->object());
    RectTransform& amount = RectTransform::of(ItemText->object());
    const float iconWidth = icon.width();
    const float amountWidth = ItemText->preferredSize().x;
    const float left = -(iconWidth + kRewardGap + amountWidth) / 2;
    icon.setAnchoredPosition({left + iconWidth / 2, icon.anchoredPosition().y});
    amount.setSize({amountWidth, amount.height()});
    amount.setAnchoredPosition({left + iconWidth + kRewardGap + amountWidth / 2, amount.anchoredPosition().y});
}

void uiAlert::onCreate() {
    m_imgBackground = object().get<Image>();
    // The height is measured once and kept apart from m_vec2Box, which follows the box as it
    // grows. Measured again after a costume, it would add the extra height on top of itself.
    if (mBoxImage) {
        m_vec2Box = RectTransform::of(*mBoxImage).size();
        m_fBoxHeight = m_vec2Box.y;
    }
}

void uiAlert::Open(std::string_view content, std::function<void(const std::string&)> onCallBack,
                   const std::optional<std::string>& sImgName, float fDelay, int nNum) {
    show();
    popups::breadcrumb(std::string("uiAlert::Open ") + std::string(content));
    popups::popIn(object());
    if (mContentText)
        mContentText->text = popups::shownText(content);

    if (m_imgBackground) {
        // A fade left from an earlier opening would go on writing the same colour, so it is
        // stopped before the new one starts from clear.
        Tweens::kill(*m_imgBackground);
        m_imgBackground->color = Color::clear();
        Tweens::color(*m_imgBackground, Color::black().withAlpha(kBackgroundAlpha), kBackgroundFadeSeconds).unscaled();
    }

    m_onCallBack = std::move(onCallBack);
    if (m_animSpy)
        m_animSpy->object().setActive(false);
    GameSnd::Play("alert");
    if (ItemGroup)
        ItemGroup->setActive(false);

    // An enabling still pending from an earlier opening would free the button before this
    // opening's own delay is over.
    cancelInvoke("setEnableOkButton");
    if (fDelay != 0) {
        setEnableButton(false);
        invoke("setEnableOkButton", fDelay, [this] { setEnableOkButton(); });
    } else {
        setEnableButton(true);
    }

    float boxHeight = m_fBoxHeight;
    const std::string image = sImgName.value_or("");
    // The mark may stand anywhere in the name. The box grows by 300 for either one, even when
    // there is no figure or Player to fill the space.
    if (image.find("thum_") != std::string::npos || image.find("suit_") != std::string::npos) {
        boxHeight = m_fBoxHeight + kCostumeExtraHeight;
        if (m_animSpy && Player::inst) {
            Object& view = m_animSpy->object();
            view.setActive(true);
            view.transform().setLocalPosition({view.transform().localPosition().x, kCostumeViewY});
            // A "suit_" name is used as the skin as it stands; a thumbnail's name is first turned
            // into its skin's name by Player.
            const std::string costume =
                image.find("suit_") != std::string::npos ? image : Player::inst->GetThumbToSkinName(image);
            Player::inst->SetSkin(*m_animSpy, costume);
            Player::inst->PlayCeremony(costume, *m_animSpy, false);
        }
        GameSnd::Play("skin_get");
    } else if (image == "Money" || image == "Gold") {
        if (ItemGroup)
            ItemGroup->setActive(true);
        if (ItemText)
            ItemText->text = G::numberComma(nNum);
        // The reward is credited here, not on the button press, so a caller that also credited it
        // would pay twice. Without a Player the row is shown and nothing is credited.
        if (Player::inst) {
            if (image == "Money")
                Player::inst->AddMoney(nNum, true);
            else
                Player::inst->AddGold(nNum, true);
        }
        if (ItemImage) {
            ItemImage->sprite = Sprite::find(image == "Money" ? MoneySprite : GoldSprite);
            ItemImage->setNativeSize();
        }
        layOutReward();
        boxHeight = m_fBoxHeight + kRewardExtraHeight;
    }
    // Set on every opening, so a plain alert after a costume shrinks back: a box built 470 high is
    // 770 for a costume, 520 for a reward and 470 again for plain text.
    if (mBoxImage) {
        RectTransform& box = RectTransform::of(*mBoxImage);
        box.setSize({box.width(), boxHeight});
        m_vec2Box = box.size();
    }
}

void uiAlert::setEnableButton(bool on) {
    if (mButtonDisableImage)
        mButtonDisableImage->setActive(!on);
    if (mOKButton)
        mOKButton->interactable = on;
    // The spinner is stopped and hidden in both cases first, so disabling twice in a row restarts
    // it from rest.
    if (mButtonLoadingImage) {
        popups::stopSpinning(*mButtonLoadingImage);
        mButtonLoadingImage->setActive(false);
        if (!on) {
            mButtonLoadingImage->setActive(true);
            popups::spin(*mButtonLoadingImage, kSpinnerTurnSeconds);
        }
    }
}

void uiAlert::OnClickButton(const std::string& result) {
    GameSnd::Play("click");
    Close();
    // The callback may open the alert again: it runs once the alert is off the stack.
    if (auto callback = std::move(m_onCallBack))
        callback(result);
}

void uiAlert::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiAlert::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiAlert::Close");
    hide();
}

} // namespace tw
