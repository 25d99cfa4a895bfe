#pragma once

// The line game's copy of the mini-game framework: the shared classes under the names this game knows them by,
// and its own singletons, which are apart from the other game's.

#include "minigames/common/EventManager.h"
#include "minigames/common/ObjectPool.h"
#include "minigames/common/Popups.h"
#include "minigames/common/RecyclableList.h"
#include "minigames/common/SaveManager.h"
#include "minigames/common/Screens.h"
#include "minigames/common/Singleton.h"
#include "minigames/common/SingletonAsset.h"
#include "minigames/common/SoundManager.h"
#include "minigames/common/UIAnimation.h"
#include "minigames/common/UIComponentBase.h"
#include "minigames/common/UILine.h"
#include "minigames/common/Utilities.h"
#include "minigames/common/Widgets.h"
#include "minigames/common/Worker.h"

namespace tw::WL {

template <typename T, typename Base = Component>
using SingletonComponentWickerlace = minigame::SingletonComponent<T, Base>;
template <typename T>
using EventManagerWickerlace = minigame::EventManager<T>;
using ISaveableWickerlace = minigame::ISaveable;
/// Settings read from the build's resources, or made with their defaults when the resource is missing.
template <typename T>
using SingletonAssetWickerlace = minigame::SingletonAsset<T, true>;
using UIComponentBaseWickerlace = minigame::UIComponentBase;
using UIAnimationWickerlace = minigame::UIAnimation;
using AnimationCurve = minigame::AnimationCurve;
using ObjectPoolWickerlace = minigame::ObjectPool;
using PoolObjectWickerlace = minigame::PoolObject;
using AdjustRectTransformForSafeAreaWickerlace = minigame::AdjustRectTransformForSafeArea;
using ScreenWickerlace = minigame::Screen;
using PopupWickerlace = minigame::Popup;
using ProgressBarWickerlace = minigame::ProgressBar;
using ProgressRingWickerlace = minigame::ProgressRing;
using ToggleSliderWickerlace = minigame::ToggleSlider;
using ClickableListItemWickerlace = minigame::ClickableListItem;
template <typename T>
using RecyclableListHandlerWickerlace = minigame::RecyclableListHandler<T>;
template <typename T>
using RecyclableListItemWickerlace = minigame::RecyclableListItem<T>;
using UILineWickerlace = minigame::UILine;
using WorkerWickerlace = minigame::Worker;
namespace UtilitiesWickerlace = minigame::utilities;

/// The line game's save: one file, "save_wickerlace.json".
class SaveManagerWickerlace final
    : public SingletonComponentWickerlace<SaveManagerWickerlace, minigame::SingleFileSaveManager> {
public:
    static constexpr const char* kFileName = "save_wickerlace.json";

protected:
    std::string FileName() const override { return kFileName; }
};

/// A saveable of the line game that is a component: registers with the save manager when it wakes, and writes the
/// save once more when it goes before the manager, so that the scene's unload saves it whatever the order.
void registerSaveable(ISaveableWickerlace& saveable);
void saveAndUnregister(ISaveableWickerlace& saveable);

/// The line game's sounds. Both switches start off at every visit: they are saved but not read back.
class SoundManagerWickerlace final
    : public SingletonComponentWickerlace<SoundManagerWickerlace, minigame::SoundManagerBase> {
public:
    std::string SaveId() const override { return "sound_manager_wickerlace"; }
    bool& IsMusicOnWickerlace() { return IsMusicOn; }
    bool& IsSoundEffectsOnWickerlace() { return IsSoundEffectsOn; }

protected:
    std::string MusicKey() const override { return "is_music_on_wickerlace"; }
    std::string EffectsKey() const override { return "is_sound_effects_on_wickerlace"; }
    void awake() override;
    void destroyed() override;
};

class ButtonSoundWickerlace final : public minigame::ButtonSoundBase {
protected:
    minigame::SoundManagerBase* Manager() const override {
        return SoundManagerWickerlace::Exists() ? SoundManagerWickerlace::Instance() : nullptr;
    }
};

class PopupManagerWickerlace final
    : public SingletonComponentWickerlace<PopupManagerWickerlace, minigame::PopupManager> {};

/// Starts the main game's in-game music from the top, looping: the festive tune during the Christmas event.
void playInGameMusic();

/// The line game's screens: the game screen plays the in-game music, every other screen is silent.
class ScreenManagerWickerlace final
    : public SingletonComponentWickerlace<ScreenManagerWickerlace, minigame::ScreenManager> {
protected:
    minigame::PopupManager* Popups() const override { return PopupManagerWickerlace::Instance(); }
    void OnSwitchHook(const std::string& screenId) override;
};

class ScreenBackButtonWickerlace final : public minigame::ScreenBackButton {
protected:
    minigame::ScreenManager* Manager() const override { return ScreenManagerWickerlace::Instance(); }
};

} // namespace tw::WL
