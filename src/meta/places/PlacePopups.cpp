/*
 * Opens, closes and answers the three popups of the places: the offer of the next place, the
 * overlay of a replay and the reward of a finished place. The popups change no progress
 * themselves; each main button closes its popup first and then hands over to the PlaceView of the
 * home screen, which does the work.
 */
#include "meta/places/PlacePopups.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "meta/places/PlaceView.h"
#include "meta/places/uiPlaceList.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

namespace tw {
namespace {

// Null while the main object, the home screen or its place view is missing; a button then just
// closes its popup.
PlaceView* placeView() {
    return Main::inst && Main::inst->StartUI ? Main::inst->StartUI->Places : nullptr;
}

} // namespace

// The next place.

void uiPlaceNew::Open() {
    show();
    popups::breadcrumb("uiPlaceNew::Open");
    popups::popIn(object());
    // Counts from the player's current place just as PlaceView::NextNewPlace does, so the name and
    // picture shown belong to the place that the button opens.
    const int next = (Player::inst ? Player::inst->GetPlace() : 0) + 1;
    if (PlaceListUI) {
        if (PlaceNameText)
            PlaceNameText->text = PlaceListUI->GetPlaceName(next);
        if (PlaceImage)
            PlaceImage->sprite = PlaceListUI->GetPlaceImage(next);
    }
    GameSnd::Play("alert");
}

void uiPlaceNew::Close() {
    // A second call on a hidden popup returns here and leaves no breadcrumb.
    if (!isVisible())
        return;
    popups::breadcrumb("uiPlaceNew::Close");
    hide();
}

void uiPlaceNew::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiPlaceNew::OnClickUnLockPlace() {
    OnClose();
    if (PlaceView* view = placeView())
        view->NextNewPlace();
}

// The replay's overlay.

void uiPlaceDecoReplay::Open(int) {
    show();
    popups::breadcrumb("uiPlaceDecoReplay::Open");
    // Keeps the player's own place rather than the replayed one, because this is what
    // OnClickRestorePlace puts back.
    m_nPlace = Player::inst ? Player::inst->GetPlace() : 0;
    if (OkButton)
        OkButton->setActive(false);
}

void uiPlaceDecoReplay::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiPlaceDecoReplay::Close");
    hide();
}

void uiPlaceDecoReplay::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiPlaceDecoReplay::OnClickRestorePlace() {
    OnClose();
    if (PlaceView* view = placeView())
        view->RestorePlace(m_nPlace);
}

void uiPlaceDecoReplay::ReplayOk() {
    // Called by PlaceView when the pop-in has ended; Open hid the button until then.
    if (OkButton)
        OkButton->setActive(true);
    popups::popIn(object());
}

void uiPlaceDecoReplay::onBackKeyClicked() {
    if (OkButton && OkButton->activeSelf())
        OnClickRestorePlace();
}

// The reward.

void uiResultPlace::Open() {
    show();
    popups::breadcrumb("uiResultPlace::Open");
    popups::popIn(object());
    GameSnd::Play("alert");
}

void uiResultPlace::Close() {
    if (!isVisible())
        return;
    popups::breadcrumb("uiResultPlace::Close");
    hide();
}

void uiResultPlace::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiResultPlace::OnClickReward() {
    // Closing alone pays nothing: the credit is made in CompleteDecoOkReward, which checks that
    // the reward is still due.
    OnClose();
    if (PlaceView* view = placeView())
        view->CompleteDecoOkReward(RewardItems);
}

} // namespace tw
