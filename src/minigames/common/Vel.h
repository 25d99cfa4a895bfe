#pragma once

// The sliding-block game's copy of the mini-game framework: the shared classes under the names that game knows them
// by, and its own singletons, apart from the line game's.

#include "minigames/common/EventManager.h"
#include "minigames/common/ObjectPool.h"
#include "minigames/common/Popups.h"
#include "minigames/common/RecyclableList.h"
#include "minigames/common/SaveFilesManager.h"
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

#include <type_traits>

namespace tw::Vel {

template <typename T, typename Base = Component>
using SingletonComponent = minigame::SingletonComponent<T, Base>;
template <typename T>
using EventManager = minigame::EventManager<T>;
using ISaveable = minigame::ISaveable;
/// Settings read from the build's resources; none when the resource is missing.
template <typename T>
using SingletonAsset = minigame::SingletonAsset<T, false>;
using UIComponentBase = minigame::UIComponentBase;
using UIAnimation = minigame::UIAnimation;
using AnimationCurve = minigame::AnimationCurve;
using ObjectPool = minigame::ObjectPool;
using ObjectPoolItem = minigame::PoolObject;
using AdjustRectTransformForSafeArea = minigame::AdjustRectTransformForSafeArea;
using Screen = minigame::Screen;
using Popup = minigame::Popup;
using PopupData = minigame::PopupData;
using ProgressBar = minigame::ProgressBar;
using ProgressRing = minigame::ProgressRing;
using ToggleSlider = minigame::ToggleSlider;
using ClickableListItem = minigame::ClickableListItem;
template <typename T>
using RecyclableListHandler = minigame::RecyclableListHandler<T>;
template <typename T>
using RecyclableListItem = minigame::RecyclableListItem<T>;
using UILine = minigame::UILine;
using Worker = minigame::Worker;
using SoundType = minigame::SoundType;
using SoundInfo = minigame::SoundInfo;
namespace Utilities = minigame::utilities;

/// The sliding-block game's saves: one file a saveable under "SaveFiles".
class SaveManager final : public SingletonComponent<SaveManager, minigame::SaveFilesManager> {};

/// A saveable that is no component: it joins the save manager by `Register` and leaves it by `Destroy`, which
/// writes its file one last time.
class SaveableObject : public ISaveable {
public:
    bool shouldSave = true;
    bool ShouldSave() const override { return shouldSave; }
    virtual int SaveVersion() const = 0;

    void Register() {
        if (SaveManager* saves = SaveManager::Instance())
            saves->Register(*this);
    }
    void Destroy() {
        if (SaveManager* saves = SaveManager::Instance())
            saves->Unregister(*this);
    }
};

/// A component class that is a saveable, made so when it is not one already.
template <typename Base>
class WithSaveable : public Base, public ISaveable {};
template <typename Base>
using SaveableBase = std::conditional_t<std::is_base_of_v<ISaveable, Base>, Base, WithSaveable<Base>>;

/// A singleton that is its own saveable: it registers and reads its file at the end of its creation step
/// (`InitSave`), and saves it one last time when it goes.
template <typename T, typename Base = Component>
class SaveableManager : public SingletonComponent<T, SaveableBase<Base>> {
public:
    bool ShouldSave() const override { return true; }
    /// Told whether a node was saved, and the node.
    virtual void LoadSaveData(bool exists, const Json& saveData) = 0;

protected:
    void InitSave() {
        SaveManager* saves = SaveManager::Instance();
        if (!saves)
            return;
        saves->Register(*this);
        const Json node = saves->LoadSave(*this);
        LoadSaveData(!node.isNull(), node);
    }
    void destroyed() override {
        if (SaveManager::Exists())
            SaveManager::Instance()->Unregister(*this);
        SingletonComponent<T, SaveableBase<Base>>::destroyed();
    }
};

/// The sliding-block game's sounds. Its switches are saved and read back (both on at the first visit); a sound plays
/// only while the main game's switch of its kind is on, and two ids are the main game's own sounds.
class SoundManager final : public SaveableManager<SoundManager, minigame::SoundManagerBase> {
public:
    std::string SaveId() const override { return "sound_manager"; }
    void LoadSaveData(bool exists, const Json& saveData) override;

protected:
    std::string MusicKey() const override { return "is_music_on"; }
    std::string EffectsKey() const override { return "is_sound_effects_on"; }
    bool IsTypeOn(minigame::SoundType type) const override;
    bool PlayElsewhere(const std::string& id) override;
    void awake() override;
};

class ButtonSound final : public minigame::ButtonSoundBase {
protected:
    minigame::SoundManagerBase* Manager() const override {
        return SoundManager::Exists() ? SoundManager::Instance() : nullptr;
    }
};

/// The sliding-block game's popups: the back key closes its result popup as the way back to the level list.
class PopupManager final : public SingletonComponent<PopupManager, minigame::PopupManager> {
public:
    bool CloseActivePopup() override;
};

/// The sliding-block game's screens, which leave the music to the game screen. Backspace is a back key too.
class ScreenManager final : public SingletonComponent<ScreenManager, minigame::ScreenManager> {
protected:
    minigame::PopupManager* Popups() const override { return PopupManager::Instance(); }
    bool BackspaceIsBack() const override { return true; }
};

class ScreenBackButton final : public minigame::ScreenBackButton {
protected:
    minigame::ScreenManager* Manager() const override { return ScreenManager::Instance(); }
};

} // namespace tw::Vel
