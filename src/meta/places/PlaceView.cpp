/*
 * Shows the player's current place behind the home screen and plays the scenes of its decoration.
 * Each place is a child of this object, found by index, and its "listDeco" holds one picture per
 * decoration, matched by name with the stored list of bought ones. A purchase runs from
 * AddPlaceDeco through timed steps to OnAddPlaceDecoToLobby, which goes on to CompleteDeco and the
 * reward popup when "Place_Reward" is 1. That key steers the whole flow: 0 is unfinished, 1 is
 * reward due and 2 is reward taken.
 */
#include "meta/places/PlaceView.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Object.h"
#include "framework/GameSnd.h"
#include "framework/vqDB.h"
#include "meta/places/PlacePopups.h"
#include "meta/places/uiDecoPlace.h"
#include "meta/places/uiPlaceList.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"

#include <fmt/format.h>

namespace tw {
namespace {

constexpr std::string_view kMusic = "Music.mp3";
/// The last place index whose completion offers the next place; past it, the notice that more will come.
constexpr int kLastOfferedPlace = 10;

// A bought decoration grows in with these, whatever the scene's settings, seconds.
constexpr float kAddDelaySeconds = 0.5f;
// A purchase takes 0.5 + 0.3 + 1.5 + 0.5 = 2.8 seconds from AddPlaceDeco until
// OnAddPlaceDecoToLobby unlocks the screen.
constexpr float kGrowSeconds = 1.5f;
constexpr float kGrowDelaySeconds = 0.3f;
constexpr float kGrowOverShoot = 0.8f;
// Also the pause before the completion starts and before a replay's OK button appears.
constexpr float kAfterGrowSeconds = 0.5f;
/// The completion's pictures pop in faster than a replay's by this factor.
constexpr float kCompleteFactor = 0.8f;
constexpr float kRewardWaitSeconds = 3;

// The list needs a comma at both ends, so an empty one is ",". In ",lamp,sofa," the name "sofa" is
// found as ",sofa,", while "so" is not taken for it.
bool listed(const std::string& list, std::string_view name) {
    return list.find(fmt::format(",{},", name)) != std::string::npos;
}

vqDB* db() {
    return Player::DB;
}

int currentPlace() {
    return Player::inst ? Player::inst->GetPlace() : 0;
}

} // namespace

// An index outside the children gives the first place instead of nothing; null comes back only
// when there are no places at all.
Object* PlaceView::placeAt(int place) const {
    const auto& places = object().children();
    if (places.empty())
        return nullptr;
    return place >= 0 && place < static_cast<int>(places.size()) ? places[static_cast<std::size_t>(place)]
                                                                 : places.front();
}

void PlaceView::toFront() {
    object().setAsLastSibling();
}

void PlaceView::toBack() {
    object().setAsFirstSibling();
}

bool PlaceView::inFront() const {
    const Object* parent = object().parent();
    return parent && !parent->children().empty() && parent->children().back() == &object();
}

// The shown place.

void PlaceView::checkPlace() {
    const int place = currentPlace();
    // An unchanged place returns at once, so this doesn't refresh newly bought decorations; those
    // come in through AddPlaceDeco.
    if (place == m_nPlace)
        return;
    m_nPlace = place;
    for (Object* child : object().children())
        child->setActive(false);
    Object* shown = placeAt(place);
    if (!shown)
        return;
    shown->setActive(true);
    DecoList = shown->find("listDeco");
    if (!DecoList)
        return;
    for (Object* deco : DecoList->children())
        deco->setActive(false);
    checkPlaceDeco();
}

// Only switches pictures on, which is why checkPlace hides them all beforehand. The scale is reset
// because a pop-in starts its pictures at 0.
void PlaceView::checkPlaceDeco() {
    if (!DecoList || !db())
        return;
    const std::string bought = db()->GetString("Place_Deco", ",");
    for (Object* deco : DecoList->children())
        if (listed(bought, deco->name())) {
            deco->transform().setLocalScale(1);
            deco->setActive(true);
        }
}

// A purchase.

void PlaceView::AddPlaceDeco() {
    // The new decoration must be in "Place_Deco" before the delay runs out, since OnAddPlaceDeco
    // finds it there. The lock taken here is released in OnAddPlaceDecoToLobby.
    if (!DecoList)
        return;
    if (Main::inst)
        Main::inst->LockScreen();
    toFront();
    invoke("OnAddPlaceDeco", kAddDelaySeconds, [this] { OnAddPlaceDeco(); });
}

void PlaceView::OnAddPlaceDeco() {
    bool grown = false;
    if (DecoList && db()) {
        const std::string bought = db()->GetString("Place_Deco", ",");
        for (Object* deco : DecoList->children()) {
            // Listed but still hidden means just bought; pictures already showing are left alone.
            if (deco->activeSelf() || !listed(bought, deco->name()))
                continue;
            grown = true;
            if (Main::inst) {
                Main::inst->EventLog(fmt::format("Place{}_Add", m_nPlace));
                Main::inst->StageLog(fmt::format("da{}", m_nPlace), 1);
            }
            GameSnd::Play("create");
            deco->setActive(true);
            // At scale 0 the active picture stays unseen through the tween's delay.
            deco->transform().setLocalScale(0);
            Tweens::scale(*deco, 1, kGrowSeconds)
                .delay(kGrowDelaySeconds)
                .ease(Ease::OutElastic, kGrowOverShoot)
                .onComplete([this] {
                    invoke("OnAddPlaceDecoToLobby", kAfterGrowSeconds, [this] { OnAddPlaceDecoToLobby(); });
                });
        }
    }
    // With nothing to grow no tween would end the sequence, and the screen would stay locked.
    if (!grown)
        OnAddPlaceDecoToLobby();
}

void PlaceView::OnAddPlaceDecoToLobby() {
    if (Main::inst)
        Main::inst->UnLockScreen();
    // The last purchase of a place leaves the view in front and moves on to the completion; any
    // other sends it back behind the home screen.
    if (db() && db()->GetInt("Place_Reward", 0) == 1) {
        if (Main::inst) {
            Main::inst->EventLog(fmt::format("Place{}_Complete", m_nPlace));
            Main::inst->StageLog(fmt::format("dc{}", m_nPlace), 1);
        }
        invoke("CompleteDeco", kAfterGrowSeconds, [this] { CompleteDeco(); });
        return;
    }
    toBack();
    if (Home)
        Home->checkFlyingMoney();
}

// The finished place.

void PlaceView::popIn(Object& list, float interval, float seconds, Ease kind, float overshoot,
                      std::function<void()> done) {
    // Pops in every picture of the list, bought or not, each starting one interval after the one
    // before. With interval 0.2, 1.6 seconds and five pictures, the last starts at 0.8 and ends at
    // 2.4. Only that last one calls done, so an empty list never calls it and callers must handle
    // that case themselves.
    const auto& pictures = list.children();
    const int count = static_cast<int>(pictures.size());
    for (Object* picture : pictures)
        picture->setActive(false);
    for (int k = 0; k < count; ++k) {
        Object& picture = *pictures[static_cast<std::size_t>(k)];
        // A tween still running from an earlier pop-in would go on changing the same scale.
        Tweens::kill(picture);
        picture.setActive(true);
        picture.transform().setLocalScale(0);
        Tween grow = Tweens::scale(picture, 1, seconds).delay(interval * static_cast<float>(k)).ease(kind, overshoot);
        if (k >= count - 1)
            grow.onComplete(done);
    }
}

void PlaceView::CompleteDeco() {
    // The music stays off until RewardPlaceCompleteOk starts it again.
    GameSnd::StopMusic();
    if (Main::inst)
        Main::inst->LockScreen();
    toFront();
    if (!DecoList) {
        CompleteDecoOk();
        return;
    }
    const listPlace& attr = PlaceListAttr;
    // Shared by the pictures and their sounds so that both keep the same pace.
    const float interval = attr.CompleteIntervalTime * kCompleteFactor;
    popIn(*DecoList, interval, attr.CompleteShowTime * kCompleteFactor, attr.CompleteEase, attr.CompleteEaseOverShoot,
          [this] { CompleteDecoOk(); });
    // popIn reports nothing for an empty list, so the lock has to be released from here.
    if (DecoList->children().empty())
        CompleteDecoOk();
    // Stops the sounds of an earlier run, which would otherwise mix with the new ones.
    if (m_sound)
        stopRoutine(std::exchange(m_sound, {}));
    m_sound = startRoutine(PlayDecoSound(interval));
}

Routine PlaceView::PlayDecoSound(float interval) {
    // The count is taken once at the start, and each sound follows a wait, so the first is heard
    // one interval in.
    const std::size_t count = DecoList ? DecoList->children().size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        co_await wait(interval);
        GameSnd::Play("create");
    }
}

void PlaceView::CompleteDecoOk() {
    if (Main::inst)
        Main::inst->UnLockScreen();
    ResultDeco();
}

// Kept apart from CompleteDecoOk because isNewPlace also opens the reward, without a screen lock
// to release.
void PlaceView::ResultDeco() {
    toFront();
    if (ResultPlaceUI)
        ResultPlaceUI->Open();
}

void PlaceView::CompleteDecoOkReward(std::string_view items) {
    toBack();
    // A second call finds 2 here and pays nothing, yet still schedules the closing step that
    // brings the music back.
    if (db() && db()->GetInt("Place_Reward", 0) == 1) {
        // Marked taken with the credit, in one frame, so that the reward is paid exactly once.
        db()->SetInt("Place_Reward", 2);
        if (Home) {
            // The items fly from the explosion effect if there is one, otherwise from this view's
            // own position.
            Object* origin = Home->RewardRainbowExplosionParticle;
            if (origin)
                origin->setActive(true);
            Home->addCeremonyItems(origin ? origin->transform().position() : object().transform().position(), items, 1);
        }
    }
    invoke("RewardPlaceCompleteOk", kRewardWaitSeconds, [this] { RewardPlaceCompleteOk(); });
}

void PlaceView::RewardPlaceCompleteOk() {
    if (Home)
        Home->checkFlyingMoney();
    GameSnd::PlayMusic(kMusic, true);
    if (Home)
        Home->m_bPlayMusic = true;
}

// The next place.

bool PlaceView::isNewPlace() {
    // True means that a popup or notice has been called for, false that the current place is not
    // finished yet.
    vqDB* store = db();
    const int reward = store ? store->GetInt("Place_Reward", 0) : 0;
    if (reward == 0)
        return false;
    if (reward == 1) {
        // The finished place's reward is still due: it is paid before the next place may open.
        ResultDeco();
        return true;
    }
    // At place 10 the player is still offered place 11; at place 11 the notice comes instead.
    if (currentPlace() <= kLastOfferedPlace) {
        if (PlaceNewUI)
            PlaceNewUI->Open();
    } else if (Main::inst) {
        Main::inst->Alert(":DECO_COMMINGSOON_ALERT");
    }
    return true;
}

void PlaceView::NextNewPlace() {
    vqDB* store = db();
    if (!store)
        return;
    const int next = currentPlace() + 1;
    // The stored state is replaced before NextNewPlaceOk, because checkPlace there draws from it.
    // The bought list restarts as a lone comma, the empty form that listed expects, and reward 0
    // marks the new place as unfinished.
    store->SetInt("Place", next);
    store->SetInt("Place_Step", 0);
    store->SetInt("Place_Cnt", 0);
    store->SetString("Place_Deco", ",");
    store->SetInt("Place_Reward", 0);
    if (Main::inst)
        Main::inst->LockScreen();
    toBack();
    NextNewPlaceOk();
    if (Main::inst) {
        Main::inst->EventLog(fmt::format("Place{}_NewOpen", next));
        Main::inst->StageLog(fmt::format("dn{}", next), 1);
    }
}

void PlaceView::NextNewPlaceOk() {
    if (Main::inst)
        Main::inst->UnLockScreen();
    checkPlace();
    if (Home)
        Home->CheckDeco();
}

// Replays.

void PlaceView::ReplayPlace(int place) {
    // -1 is no place index here: it opens the decoration screen instead of a replay.
    if (place == -1) {
        if (PlaceDecoUI)
            PlaceDecoUI->Open();
        return;
    }
    toFront();
    if (PlaceDecoReplayUI)
        PlaceDecoReplayUI->Open(place);
    for (Object* child : object().children())
        child->setActive(false);
    Object* shown = placeAt(place);
    if (!shown)
        return;
    shown->setActive(true);
    // Kept local: a replay leaves DecoList, m_nPlace and the stored progress untouched, so the
    // current place can be restored afterwards.
    Object* list = shown->find("listDeco");
    if (!list || list->children().empty())
        return;
    const listPlace& attr = PlaceListAttr;
    // Runs at the full timings, without the completion's factor of 0.8.
    popIn(*list, attr.CompleteIntervalTime, attr.CompleteShowTime, attr.CompleteEase, attr.CompleteEaseOverShoot,
          [this] { invoke("ReplayPlaceDecoOk", kAfterGrowSeconds, [this] { ReplayPlaceDecoOk(); }); });
    if (m_sound)
        stopRoutine(std::exchange(m_sound, {}));
    m_sound = startRoutine(PlayDecoSound(attr.CompleteIntervalTime));
}

void PlaceView::ReplayPlaceDecoOk() {
    if (PlaceDecoReplayUI)
        PlaceDecoReplayUI->ReplayOk();
}

// Switches the place on directly, since checkPlace would return early: m_nPlace did not change
// during the replay.
void PlaceView::RestorePlace(int place) {
    for (Object* child : object().children())
        child->setActive(false);
    if (Object* shown = placeAt(place))
        shown->setActive(true);
    toBack();
    if (PlaceListUI)
        PlaceListUI->Open();
}

void PlaceView::SelectPlace(int place) {
    vqDB* store = db();
    // Choosing the place already shown must stop here, or the resets below would wipe its
    // progress.
    if (m_nPlace < 0 || place == m_nPlace || !store)
        return;
    // A negative index is stored as 0. The other keys restart as in NextNewPlace, so the chosen
    // place begins undecorated.
    store->SetInt("Place", std::max(place, 0));
    store->SetInt("Place_Step", 0);
    store->SetInt("Place_Cnt", 0);
    store->SetString("Place_Deco", ",");
    store->SetInt("Place_Reward", 0);
    checkPlace();
}

} // namespace tw
