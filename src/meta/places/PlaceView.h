#pragma once

#include "engine/anim/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace tw {

class Object;
class uiDecoPlace;
class uiPlaceDecoReplay;
class uiPlaceList;
class uiPlaceNew;
class uiResultPlace;
class uiStart;

/// How the decorations of a finished or replayed place pop in one after another; the scene may change them.
struct listPlace {
    float Time = 1.6f;
    tw::Ease Ease = tw::Ease::OutElastic;
    float EaseOverShoot = 0.8f;
    float CompleteIntervalTime = 0.2f;
    float CompleteShowTime = 1.6f;
    tw::Ease CompleteEase = tw::Ease::OutElastic;
    float CompleteEaseOverShoot = 0.8f;
};

/// The place behind the hero on the home screen, with the decorations bought so far: each purchase grows into it,
/// a finished place pops in whole and pays its reward, the next place opens, and a finished one can be replayed.
/// It sits on the home screen's place container, one child a place in place order, each with a "listDeco" whose
/// children are the decoration pictures, named by their ids.
class PlaceView : public Component {
public:
    // Set with the scene.
    listPlace PlaceListAttr;
    uiStart* Home = nullptr;
    uiDecoPlace* PlaceDecoUI = nullptr;
    uiPlaceList* PlaceListUI = nullptr;
    uiPlaceNew* PlaceNewUI = nullptr;
    uiResultPlace* ResultPlaceUI = nullptr;
    uiPlaceDecoReplay* PlaceDecoReplayUI = nullptr;

    Object* DecoList = nullptr;
    /// The place shown; −1 until the home screen has shown one.
    int m_nPlace = -1;

    /// Shows the current place with its bought decorations, when it is not the one shown already.
    void checkPlace();
    void checkPlaceDeco();

    // A purchase grows into the place.
    void AddPlaceDeco();
    void OnAddPlaceDeco();
    void OnAddPlaceDecoToLobby();

    // The finished place.
    void CompleteDeco();
    Routine PlayDecoSound(float interval);
    void CompleteDecoOk();
    void ResultDeco();
    void CompleteDecoOkReward(std::string_view items);
    void RewardPlaceCompleteOk();

    // The next place.
    /// The decoration button's test: true when it opened the next place's offer (or the reward still due, or the
    /// notice that no place follows) instead of the decoration screen.
    bool isNewPlace();
    void NextNewPlace();
    void NextNewPlaceOk();

    // Replays.
    void ReplayPlace(int place);
    void ReplayPlaceDecoOk();
    void RestorePlace(int place);

    /// The developer's jump to a place, which starts it afresh.
    void SelectPlace(int place);

    /// Whether a decoration sequence holds the place in front.
    bool inFront() const;

private:
    /// The child of the container at that index, or the first when there is none.
    Object* placeAt(int place) const;
    void toFront();
    void toBack();
    /// Pops each child of the list in, one after another; `done` runs when the last one has grown.
    void popIn(Object& list, float interval, float seconds, Ease kind, float overshoot, std::function<void()> done);

    RoutineId m_sound;
};

} // namespace tw
