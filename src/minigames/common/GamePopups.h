#pragma once

// The popups both mini-games show over a level: the hint bought with a rewarded ad, and the pause.

#include "minigames/common/Popups.h"
#include "minigames/common/Screens.h"

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace tw::minigame {

/// A hint for a rewarded ad: its button waits, spinning, until an ad is loaded, and the hint is the game's once the
/// ad has been watched to its end.
class HintAdPopup : public Popup {
public:
    Handle<Button> mHintAdButton;
    Handle<Object> mHintAdButtonDisableImage, mHintAdButtonLoadingImage;

    void OnClickAdHint();
    void OnRewardAd(const std::string& action);

protected:
    void OnShowing(const PopupData* inData) override;
    void OnHiding(bool cancelled) override;
    /// The ad has been watched: the popup is closed, and the game shows its hint.
    virtual void GrantHint() = 0;
    /// The level in play, counted from 1; 0 with none.
    virtual int ActiveLevelNumber() const = 0;

private:
    void setEnableHintAdButton(bool enabled);
    bool m_bRewardedAdOk = false;
    bool m_bRewardedAdClose = false;
};

/// The pause of a level: the main game's music and sound switches, and the way back to the level list.
class PausePopupBase : public Popup {
public:
    Handle<Object> MusicOffImage, SoundOffImage;

    void OnClickMusic();
    void OnClickSound();
    void OnClickSoundOnly();
    void OnClickExit();

protected:
    void start() override;
    virtual int ActiveLevelNumber() const = 0;
    virtual ScreenManager* Screens() const = 0;
};

/// The hint popup of a game whose `Game` names its level in play (see `GameTraits`); the game grants the hint.
template <typename Game>
class GameHintPopup : public HintAdPopup {
protected:
    int ActiveLevelNumber() const override { return Game::activeLevelNumber(); }
};

/// The pause popup of a game whose `Game` names its level in play and its screens.
template <typename Game>
class GamePausePopup : public PausePopupBase {
protected:
    int ActiveLevelNumber() const override { return Game::activeLevelNumber(); }
    ScreenManager* Screens() const override { return Game::screens(); }
};

} // namespace tw::minigame
