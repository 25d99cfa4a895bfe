#pragma once

#include "minigames/common/UIAnimation.h"
#include "minigames/common/UIComponentBase.h"

#include "engine/scene/Handle.h"
#include "engine/ui/Callbacks.h"

#include <functional>
#include <string>
#include <vector>

namespace tw::minigame {

class PopupManager;

/// Fits its rectangle to the part of the screen that nothing covers, at its first frame.
class AdjustRectTransformForSafeArea : public UIComponentBase {
public:
    void AdjustScreen();

protected:
    void start() override { AdjustScreen(); }
};

/// A full-size screen of a mini-game. A hidden screen stays active at alpha 0 and takes no input.
class Screen : public AdjustRectTransformForSafeArea {
public:
    struct TransitionInfo {
        enum class Type { Fade, Swipe };
        bool animate = false;
        Type animationType = Type::Fade;
        float animationDuration = 0;
        UIAnimation::Style animationStyle = UIAnimation::Style::Linear;
        AnimationCurve animationCurve;
        /// Told at the start of every transition.
        Callbacks<> onTransition;
    };

    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    const std::string& Id() const { return id; }
    /// Once, by the screen manager at its first frame.
    virtual void Initialize() {}
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);
    /// Plays the main game's click.
    void OnClickSoundOnly();

protected:
    virtual void OnShowing() {}
    virtual void OnHiding() {}

private:
    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);
    void SetVisibility(bool isVisible);
};

/// Switches a mini-game's screens, keeps the back stack and answers the back key: an open popup first, then the
/// game screen's pause popup, then the quit from the home screen, else one screen back.
class ScreenManager : public Component {
public:
    std::string homeScreenId = "main";
    std::vector<Screen*> screens;
    /// Shown on every screen but "game", when set.
    Handle<Object> BtmImageForLvList;
    Callbacks<const std::string&, const std::string&> OnSwitchingScreens;
    Callbacks<const std::string&> OnShowingScreen;

    const std::string& HomeScreenId() const { return homeScreenId; }
    std::string CurrentScreenId() const;
    const std::vector<std::string>& BackStack() const { return m_backStack; }

    /// Shows the screen unless it is current.
    void Show(const std::string& screenId);
    void Show(const std::string& screenId, bool back, bool immediate);
    void Back();
    void BackTo(const std::string& screenId);
    void Home();
    void ClearBackStack() { m_backStack.clear(); }
    Screen* GetScreenById(const std::string& screenId) const;

protected:
    /// The game's popup manager, for the back key.
    virtual PopupManager* Popups() const = 0;
    /// Runs first in every switch: a game may change its music here.
    virtual void OnSwitchHook(const std::string& /*screenId*/) {}
    /// Whether the Backspace key also counts as the back key.
    virtual bool BackspaceIsBack() const { return false; }

    void awake() override;
    void start() override;
    void update() override;
    void destroyed() override;

private:
    std::vector<std::string> m_backStack;
    Handle<Screen> m_currentScreen;
    int m_backListener = 0;
    bool m_backPressed = false;
};

/// The back button of the top bar: fades in when the player leaves the home screen and out when he returns.
class ScreenBackButton : public UIComponentBase {
public:
    float fadeDuration = 0.5f;
    void OnButtonClicked();
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    /// Plays a tween of the button eased out, from its start value at once.
    void PlayAnimation(UIAnimation& animation);

protected:
    /// The game's screen manager.
    virtual ScreenManager* Manager() const = 0;
    void start() override;
};

} // namespace tw::minigame
