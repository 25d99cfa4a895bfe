/*
 * Runs the navigation of a mini-game: which screen is seen, how it comes and goes, and what the
 * back key does. A switch hides the current screen, remembers its id unless the move is a step
 * back, shows the next one and tells the listeners. Screens animate themselves by tweens on their
 * canvas group or rectangle, and a hidden one is only made invisible and deaf to input. Back
 * presses are noted by the input listener and answered in the manager's next update. The top bar's
 * button follows the same switches through the manager's callback.
 */
#include "minigames/common/Screens.h"

#include "minigames/common/MiniGameBridge.h"
#include "minigames/common/Popups.h"

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/GameSnd.h"

#include <algorithm>

namespace tw::minigame {

// The host's callback takes precedence; with none set, leaving the mini-game closes the whole
// application.
void MiniGameBridge::QuitGame() {
    if (quitGame)
        quitGame();
    else
        Application::quit();
}

// Changes only the vertical offsets, which act as insets when the rectangle is stretched to the
// full height. For example, with a screen 2400 high, a safe area from 60 to 2300 and a scale of 2,
// the top offset is -50 and the bottom offset 30.
void AdjustRectTransformForSafeArea::AdjustScreen() {
    RectTransform* rect = RectT();
    if (!rect)
        return;
    // Screen pixels count from the bottom: the top inset is what lies above the safe area's top edge, the bottom
    // inset what lies below its foot.
    const Vec2 screen = Camera::screenSize();
    const Rect safe = Camera::safeArea();
    // Offsets are in canvas units, hence the division; a scale that is not positive falls back to
    // 1, so the division is defined.
    const float scale = Canvas::scaleFactor() > 0 ? Canvas::scaleFactor() : 1;
    Vec2 top = rect->offsetMax(), bottom = rect->offsetMin();
    top.y = -(screen.y - safe.max().y) / scale;
    bottom.y = safe.min().y / scale;
    rect->setOffsetMax(top);
    rect->setOffsetMin(bottom);
}

// The hook runs as soon as the transition has been started, so an animated screen may still be
// moving or fading in at that time.
void Screen::Show(bool back, bool immediate) {
    Transition(showTransition, back, immediate, true);
    OnShowing();
}

void Screen::Hide(bool back, bool immediate) {
    Transition(hideTransition, back, immediate, false);
    OnHiding();
}

void Screen::OnClickSoundOnly() {
    GameSnd::Play("click");
}

// The three values change together: alpha 0 alone would leave an unseen screen catching the
// presses meant for the one shown.
void Screen::SetVisibility(bool isVisible) {
    CanvasGroup& group = CG();
    group.alpha = isVisible ? 1 : 0;
    group.interactable = isVisible;
    group.blocksRaycasts = isVisible;
}

void Screen::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    // A running transition of the other way must not finish later and undo this one.
    for (const auto type : {UIAnimation::Type::Alpha, UIAnimation::Type::PositionX})
        if (UIAnimation* running = UIAnimation::GetAnimation(object(), type); running && !running->IsDestroyed())
            running->DestroyAnimation();
    // Without animation the change is complete here, and `back` and `immediate` make no
    // difference.
    if (!info.animate) {
        SetVisibility(show);
    } else {
        // Needed for hiding too: the screen has to be visible while it fades or slides out. For a
        // swipe this also restores alpha 1 after an earlier hide.
        SetVisibility(true);
        const float duration = immediate ? 0 : info.animationDuration;
        UIAnimation* tween = nullptr;
        if (info.animationType == TransitionInfo::Type::Fade) {
            tween = &UIAnimation::Alpha(CG(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
        } else if (RectTransform* rect = RectT()) {
            // A new screen comes in from the right and leaves to the left; going back, the other way round.
            const float width = rect->width();
            // With a width of 720, going forward moves the new screen from 720 to 0 and the old
            // one from 0 to -720. Going back, they run from -720 to 0 and from 0 to 720, so both
            // always move the same way.
            const float from = show ? (back ? -width : width) : 0;
            const float to = show ? 0 : (back ? width : -width);
            tween = &UIAnimation::PositionX(*rect, from, to, duration);
        }
        if (tween) {
            tween->style = info.animationStyle;
            tween->animationCurve = info.animationCurve;
            tween->startOnFirstFrame = true;
            if (show) {
                tween->OnAnimationFinished = nullptr;
            } else {
                // The tween may end after the screen is destroyed, so the callback checks a handle
                // before it touches the screen.
                Handle<Screen> self = this;
                tween->OnAnimationFinished = [self](Object&) {
                    if (Screen* screen = self.get())
                        screen->SetVisibility(false);
                };
            }
            tween->Play();
        }
        // An immediate hide doesn't wait for the tween's end to make the screen invisible.
        if (immediate && !show)
            SetVisibility(false);
    }
    info.onTransition();
}

std::string ScreenManager::CurrentScreenId() const {
    const Screen* current = m_currentScreen.get();
    return current ? current->Id() : std::string();
}

// Asking for the current screen does nothing, so a repeated press can't put a screen on the back
// stack above itself. The longer overload has no such check.
void ScreenManager::Show(const std::string& screenId) {
    if (CurrentScreenId() == screenId)
        return;
    Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    OnSwitchHook(screenId);
    if (Object* bottom = BtmImageForLvList.get())
        bottom->setActive(screenId != "game");
    Screen* next = GetScreenById(screenId);
    if (!next) {
        log::error("[ScreenController] Could not find screen with the given screenId: {}", screenId);
        return;
    }
    if (Screen* current = m_currentScreen.get()) {
        current->Hide(back, immediate);
        // A step back must not be recorded, or Back would swing between two screens for ever.
        // Going main, bundles, pack_levels leaves main and bundles on the stack.
        if (!back)
            m_backStack.push_back(current->Id());
        // Listeners run before the current screen changes, so CurrentScreenId still gives the old
        // id here; in OnShowingScreen it gives the new one.
        OnSwitchingScreens(current->Id(), screenId);
    }
    next->Show(back, immediate);
    m_currentScreen = next;
    OnShowingScreen(screenId);
}

void ScreenManager::Back() {
    if (m_backStack.empty()) {
        log::warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // A copy, because pop_back destroys the string that back() refers to.
    const std::string id = m_backStack.back();
    m_backStack.pop_back();
    Show(id, true, false);
}

// With main, bundles and pack_levels on the stack, BackTo("bundles") drops pack_levels, then Back
// takes bundles off and shows it, leaving main. An id that isn't on the stack empties it and leads
// home.
void ScreenManager::BackTo(const std::string& screenId) {
    while (!m_backStack.empty() && m_backStack.back() != screenId)
        m_backStack.pop_back();
    if (m_backStack.empty())
        Home();
    else
        Back();
}

// Moves as a step back, so the screen being left is not recorded; the history is dropped after the
// switch.
void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId)
        return;
    Show(homeScreenId, true, false);
    ClearBackStack();
}

// The first match wins, so ids must be unique; callers have to handle null.
Screen* ScreenManager::GetScreenById(const std::string& screenId) const {
    for (Screen* screen : screens)
        if (screen && screen->Id() == screenId)
            return screen;
    log::error("[ScreenTransitionController] No Screen exists with the id {}", screenId);
    return nullptr;
}

// The callbacks only set a flag, so several presses before one update count as a single step. They
// hold `this`, which is why destroyed() must remove the listener.
void ScreenManager::awake() {
    m_backListener = Input::addListener({.text =
                                             [this](const std::string& typed) {
                                                 if (BackspaceIsBack() && typed.find('\b') != std::string::npos)
                                                     m_backPressed = true;
                                             },
                                         .back = [this] { m_backPressed = true; }});
}

void ScreenManager::destroyed() {
    Input::removeListener(m_backListener);
}

// Each screen is initialised before it is activated, then hidden at once, which also runs its
// hiding hook. The first Show finds no current screen, so it records nothing and doesn't fire
// OnSwitchingScreens.
void ScreenManager::start() {
    m_backStack.clear();
    for (Screen* screen : screens) {
        screen->CG();
        screen->Initialize();
        screen->object().setActive(true);
        screen->Hide(false, true);
    }
    Show(homeScreenId, false, true);
}

void ScreenManager::update() {
    // Reading the flag also clears it, so one press is answered once, by the first case below that
    // applies.
    if (!std::exchange(m_backPressed, false))
        return;
    if (PopupManager* popups = Popups(); popups && popups->CloseActivePopup())
        return;
    // The press ends here even without a popup manager: the back key never leaves the game screen
    // directly.
    if (CurrentScreenId() == "game") {
        if (PopupManager* popups = Popups())
            popups->Show("game_pause");
        return;
    }
    if (CurrentScreenId() == homeScreenId) {
        MiniGameBridge::QuitGame();
        return;
    }
    Back();
}

void ScreenBackButton::start() {
    if (auto* button = get<Button>())
        button->onClick.add([this] { OnButtonClicked(); });
    // Starts unseen because the first screen is the home screen, and showing it fires no switch
    // that would set the alpha.
    CG().alpha = 0;
    if (ScreenManager* manager = Manager())
        manager->OnSwitchingScreens.add(
            [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
}

void ScreenBackButton::OnButtonClicked() {
    if (ScreenManager* manager = Manager())
        manager->Back();
}

void ScreenBackButton::PlayAnimation(UIAnimation& animation) {
    animation.style = UIAnimation::Style::EaseOut;
    animation.startOnFirstFrame = true;
    animation.Play();
}

// Only switches to or from home matter: main to bundles fades from 0 to 1, bundles to pack_levels
// changes nothing, and a return to main fades from 1 to 0.
void ScreenBackButton::OnSwitchingScreens(const std::string& from, const std::string& to) {
    ScreenManager* manager = Manager();
    if (!manager)
        return;
    float start, end;
    if (to == manager->HomeScreenId()) {
        start = 1;
        end = 0;
    } else if (from == manager->HomeScreenId()) {
        start = 0;
        end = 1;
    } else {
        return;
    }
    UIAnimation& fade = UIAnimation::Alpha(CG(), start, end, fadeDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.Play();
}

} // namespace tw::minigame
