/*
 * Fills the list of places and answers questions about a single place for other screens. Opening
 * it numbers the rows and sets each as finished, current or locked by comparing its number with
 * the player's place. A tap on a row goes through the list, which closes itself and passes the
 * number to PlaceView. The scroll position is saved on closing and restored on the next opening.
 */
#include "meta/places/uiPlaceList.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/places/PlaceView.h"
#include "services/vqLangMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/PopupKit.h"

#include <fmt/format.h>

namespace tw {

// One row.

void Place::SetNo(uiPlaceList& list, int place) {
    m_uiPlaceList = &list;
    m_nPlaceNo = place;
}

void Place::Lock(bool locked) {
    if (LockImage)
        LockImage->setActive(locked);
    if (FullImage)
        FullImage->setActive(false);
    // Lock puts the row back to its unfinished look, so Open must call it before Complete or
    // SetProgress; called afterwards, it would undo a finished row.
    if (CurrImage)
        CurrImage->object().setActive(true);
    if (Gauge)
        Gauge->setActive(!locked);
}

void Place::Complete() {
    if (FullImage)
        FullImage->setActive(true);
    if (CurrImage)
        CurrImage->object().setActive(false);
    // A finished place shows a full gauge, not what it held before.
    if (GaugeBar) {
        GaugeBar->setWidth(kGaugeWidth);
        GaugeBar->object().setActive(true);
    }
    if (GaugeText)
        GaugeText->text = "100%";
}

void Place::SetProgress(int percent) {
    // At ten percent a purchase, nine give 90 and an ordinary gauge, while ten give 100 and the
    // finished look.
    if (percent > 98) {
        Complete();
        return;
    }
    if (GaugeBar) {
        GaugeBar->setWidth(static_cast<float>(std::max(percent, 0)) / 100 * kGaugeWidth);
        GaugeBar->object().setActive(percent > 0);
    }
    if (GaugeText)
        GaugeText->text = fmt::format("{}%", percent);
}

void Place::OnClickReplay() {
    // The picture stands for a place that cannot be replayed yet: the current one while unfinished, and the locked.
    const int place = CurrImage && CurrImage->object().activeSelf() ? -1 : m_nPlaceNo;
    if (m_uiPlaceList)
        m_uiPlaceList->Replay(place);
}

// The list.

void uiPlaceList::Open() {
    show();
    popups::breadcrumb("uiPlaceList::Open");
    popups::popIn(object());
    const int current = Player::inst ? Player::inst->GetPlace() : 0;
    const int percent = Player::DB ? Player::DB->GetInt("Place_Cnt", 0) * 10 : 0;
    if (ContentList) {
        int i = 0;
        for (Object* child : ContentList->children()) {
            Place* place = child->get<Place>();
            if (!place)
                continue;
            place->SetNo(*this, i);
            place->Lock(current < i);
            if (i < current)
                place->Complete();
            if (i == current)
                place->SetProgress(percent);
            // Only children with a Place are counted here, while row() indexes all children, so
            // the two numberings agree only while the content holds nothing but rows.
            ++i;
        }
    }
    if (Scroll)
        Scroll->setVerticalNormalizedPosition(Preferences::getFloat(kScrollKey, 1));
}

void uiPlaceList::Close() {
    if (!isVisible())
        return;
    if (Scroll)
        Preferences::setFloat(kScrollKey, Scroll->verticalNormalizedPosition());
    popups::breadcrumb("uiPlaceList::Close");
    hide();
}

void uiPlaceList::OnClose() {
    GameSnd::Play("click");
    Close();
}

Place* uiPlaceList::row(int place) const {
    // -1 asks for the current place; without a player it stays -1 and the result is null.
    if (place == -1 && Player::inst)
        place = Player::inst->GetPlace();
    if (!ContentList || place < 0 || place >= static_cast<int>(ContentList->children().size()))
        return nullptr;
    return ContentList->children()[static_cast<std::size_t>(place)]->get<Place>();
}

std::string uiPlaceList::GetPlaceName(int place) const {
    const Place* found = row(place);
    if (!found || !found->PlaceNameText || !vqLangMng::inst)
        return {};
    const std::string& name = found->PlaceNameText->object().name();
    // The label's object name carries the text key after one leading character: "xABC" looks up
    // "ABC". The empty name is caught first, because substr(1) would throw on it.
    return name.empty() ? std::string{} : vqLangMng::inst->GetText(std::string_view(name).substr(1), "");
}

Sprite uiPlaceList::GetPlaceImage(int place) const {
    const Place* found = row(place);
    // The sprite is read from the image even while a finished row hides it.
    return found && found->CurrImage ? found->CurrImage->sprite : Sprite{};
}

void uiPlaceList::Replay(int place) {
    // Closing first also saves the scroll position before the replay begins.
    OnClose();
    if (Main::inst && Main::inst->StartUI && Main::inst->StartUI->Places)
        Main::inst->StartUI->Places->ReplayPlace(place);
}

} // namespace tw
