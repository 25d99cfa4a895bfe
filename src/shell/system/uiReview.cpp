/*
 * Runs the two rating popups and the feedback form. The simple popup leads straight to the store
 * page, while the star popup keeps the chosen count and goes by it to the store or to the form,
 * which is handed the stars as it opens. The form sends text and stars together, swaps its fields
 * for a thank-you and closes itself when that has grown to full size.
 */
#include "shell/system/uiReview.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "services/vqQuenmarshMng.h"
#include "shell/Main.h"
#include "shell/popups/PopupKit.h"
#include "shell/system/SystemPopups.h"

namespace tw {
namespace {

/// Ratings from this many stars up go to the store; lower ones to the feedback form.
constexpr int kStoreStars = 4;

// The controller is told before the browser opens, as the game is about to go to the background.
void openStorePage() {
    if (Main::inst)
        Main::inst->OnClickBackground();
    openLink(StoreLinks::get().storePage);
}

} // namespace

// The simple rating popup.

void uiReview::Open() {
    show();
    popups::breadcrumb("uiReview::Open");
    popups::popIn(object());
}

void uiReview::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiReview::Close");
    hide();
}

void uiReview::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiReview::OnClickReview() {
    OnClose();
    openStorePage();
}

// The star rating.

void uiReview2::onCreate() {
    // The first star's colour in the scene is remembered as the lit colour, since setStar() paints
    // over it.
    if (StarGroup && !StarGroup->children().empty())
        if (auto* first = StarGroup->children().front()->get<Image>())
            m_colStar = first->color;
}

// Each opening starts from no stars, with the rate button covered.
void uiReview2::Open() {
    show();
    setStar(0);
    popups::breadcrumb("uiReview::Open");
    popups::popIn(object());
}

void uiReview2::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiReview::Close");
    hide();
}

void uiReview2::OnClose() {
    GameSnd::Play("click");
    Close();
}

// Lights the stars from the left: with 3, indexes 0 to 2 get the remembered colour and 3 and 4
// turn black. The count is stored for OnClickReview(), and the cover over the rate button shows
// while it is 0.
void uiReview2::setStar(int stars) {
    if (StarGroup) {
        int i = 0;
        for (Object* star : StarGroup->children()) {
            if (auto* image = star->get<Image>())
                image->color = i < stars ? m_colStar : Color::black();
            ++i;
        }
    }
    m_nStar = stars;
    if (DisableButton)
        DisableButton->setActive(stars <= 0);
}

void uiReview2::OnClickStar(int stars) {
    GameSnd::Play("click");
    setStar(stars);
}

void uiReview2::OnClickReview() {
    // Closing leaves m_nStar alone, so the choice below still sees the player's count: 3 opens the
    // form, 4 the store.
    OnClose();
    if (m_nStar < kStoreStars) {
        if (Review2SendUI)
            Review2SendUI->Open(m_nStar);
    } else {
        openStorePage();
    }
}

// The feedback form.

void uiReview2Send::Open(int stars) {
    show();
    popups::breadcrumb("uiReview::Open");
    m_nStar = stars;
    if (SendOkText)
        SendOkText->object().setActive(false);
    // The form part hides after a send: a later opening shows it again, with the text typed before.
    if (SendPopup)
        SendPopup->setActive(true);
    // Opening changes no text and so raises no change event; the send button's cover is set by
    // hand from the kept text.
    OnChangeReview(ReviewText ? ReviewText->text() : std::string());
    popups::popIn(object());
}

void uiReview2Send::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiReview::Close");
    hide();
}

void uiReview2Send::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiReview2Send::OnChangeReview(const std::string& text) {
    if (DisableImage)
        DisableImage->setActive(text.empty());
}

void uiReview2Send::OnClickSendReview() {
    GameSnd::Play("click");
    if (vqQuenmarshMng::inst)
        vqQuenmarshMng::inst->SendReview(m_nStar, ReviewText ? ReviewText->text() : std::string());
    if (SendPopup)
        SendPopup->setActive(false);
    if (SendOkText) {
        Object& thanks = SendOkText->object();
        thanks.setActive(true);
        // Starts at nothing and grows to full size over kThanksSeconds. The end of that growth is
        // what closes the form, so without the text object it stays open until the player closes
        // it.
        thanks.transform().setLocalScale({0, 0});
        Tweens::scale(thanks, 1.0f, kThanksSeconds).onComplete([this] { Close(); });
    }
}

} // namespace tw
