#pragma once

#include "engine/scene/Routine.h"
#include "framework/zScreenBase.h"

#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Dropdown;
class uiPlaceList;
class uiStart;

/// The developers' panel on the home screen: refills, a data reset, the stage-list download for the content
/// provider's test mode, the opening again, every costume, a reset of the likes, every language file and the
/// no-ads state. Ten taps on a hidden spot of the home screen show it.
class uiTestMode : public zScreenBase {
public:
    // Set with the scene.
    /// Buttons meant for the engine's editor only; hidden in a build.
    Object* mDevelGroup = nullptr;
    Object* RefillGold = nullptr;
    Object* RefillMoney = nullptr;
    /// Hidden while no stage host is set.
    Object* StageListButton = nullptr;
    uiStart* Home = nullptr;
    /// The place list, whose rows name the places of the drop-down; may be absent.
    uiPlaceList* PlaceListUI = nullptr;
    Dropdown* PlaceSelectBox = nullptr;

    static constexpr int kRefillAmount = 100000;
    /// The code under which the configuration service logs the panel's changes.
    static constexpr std::string_view kLogCode = "테스트";

    void OnClickFreeRefill();
    void OnClickMoneyRefill();
    void OnClickDataInit();
    void OnClickStageList();
    void OnClickTestModeOff();
    void OnClickOpening();
    void OnClickCharacterAllOpen();
    void OnClickLikeInit();
    void OnClickDownloadLanguages();
    void OnClickNoAds();
    void OnClickQuenmarsh();
    /// The place drop-down's choice: option 0 is its title and stands for the first place.
    void OnSelectPlace(int option);
    /// Fills the place drop-down with the places' names and chooses the current one.
    void refillPlaces();

    /// The stage list of the stage service's reply: every marker of the list action taken out.
    static std::string stageListOf(std::string reply);
    /// The stage service's list address on that host; empty when the host is.
    static std::string stageListUrl(std::string_view host);

    static uiTestMode& build(Object& home, uiStart& start);

protected:
    void start() override;
    void onCreate() override {}

private:
    static void log(std::string_view detail);
};

/// Shows or hides its parent by the developer test mode, once the controller exists: a plain one keeps its parent
/// only in test mode, an inverse one only outside it.
class TestMode : public Component {
public:
    bool IsInverse = false;

protected:
    void enabled() override;

private:
    Routine apply();
};

} // namespace tw
