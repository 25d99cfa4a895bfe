/*
 * Fills in and animates the changing parts of the line game's interface: pack rows, level tiles,
 * popups and the top bar. Most of the state comes from the game manager, while the level-complete
 * popup gets its result as a list of values in a fixed order. That popup first returns to its rest
 * state, then writes its texts, and then starts the star and progress animations. For a gift it
 * also starts a routine that moves the gift box into an overlay and waits for the box to open.
 * Widgets and animations are held through handles, since a reset can destroy an animation while a
 * routine is waiting for it.
 */
#include "minigames/lines/Screens.h"

#include "minigames/common/MiniGameBridge.h"

#include "engine/core/Log.h"
#include "framework/GameSnd.h"
#include "services/vqAdsBase.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::WL::Wickerlace {
namespace {

/// The number of elements the level-complete popup reads.
constexpr std::size_t kResultSize = 10;

void click() {
    GameSnd::Play("click");
}

// Looked up anew at each call. The result can be null, and the callers in this file check for
// that.
GameManagerWickerlace* game() {
    return GameManagerWickerlace::Instance();
}

} // namespace

// --- Pack rows and level tiles --------------------------------------------------------------------------------

void PackListItemWickerlace::ShowLock(PackInfoWickerlace& pack, bool locked) {
    // True only for a pack that is locked now and opens by stars. A pack locked in another way
    // shows no star line.
    const bool byStars = locked && pack.unlockType == PackUnlockType::Stars;
    if (Object* stars = starsLockedContainer.get())
        stars->setActive(byStars);
    // The text is written only when it will be seen. For 20 stars it reads "Collect 20 ", with the
    // last space keeping it off the star icon to its right.
    if (Text* text = starAmountText.get(); text && byStars)
        text->text = fmt::format("Collect {} ", pack.unlockStarsAmount);
}

// Clears every mark first, so that nothing stays from an earlier call, and then picks one state.
// The order matters: an earned star wins over a lock, and a completed level never shows the
// padlock, even if the manager still reports it as locked.
void LevelListItemWickerlace::ShowState(GameManagerWickerlace& manager, LevelDataWickerlace& level) {
    show(m_LockCoverImage, false);
    for (const auto* icon : {&starIcon, &completeIcon, &lockedIcon, &playIcon})
        show(*icon, false);
    if (manager.HasEarnedStar(level)) {
        show(starIcon, true);
    } else if (manager.IsLevelLocked(level) && !manager.IsLevelCompleted(level)) {
        show(lockedIcon, true);
        show(m_LockCoverImage, true);
    } else {
        // Done without its star, or open and not yet played: the same mark; the selection mark tells the next level
        // to play.
        show(completeIcon, true);
    }
}

// --- The gift and the level-complete popup ---------------------------------------------------------------------

void GiftBoxWickerlace::awake() {
    // Records how the scene placed the box, as the state ResetUI goes back to. The parent is part
    // of it because the box moves into the gift layer to open.
    m_originalParent = object().parent() ? object().parent()->handle() : Handle<Object>();
    m_originalScale = transform().localScale();
    m_originalPosition = RectTransform::of(object()).anchoredPosition();
}

// Brings the box back to its closed rest state from any point of the opening. The animations go
// first, since one that is still running would overwrite the values restored below.
void GiftBoxWickerlace::ResetUI() {
    for (const auto* group : {&giftBase, &giftContainer, &giftTop})
        if (CanvasGroup* shown = group->get())
            UIAnimationWickerlace::DestroyAllAnimations(shown->object());
    UIAnimationWickerlace::DestroyAllAnimations(object());
    // The parent is restored before the scale and the position, because both are relative to it.
    if (Object* parent = m_originalParent.get(); parent && object().parent() != parent)
        object().setParent(parent, true);
    transform().setLocalScale(m_originalScale);
    RectTransform::of(object()).setAnchoredPosition(m_originalPosition);
    if (CanvasGroup* contents = giftContainer.get()) {
        contents->object().setActive(false);
        contents->alpha = 1;
        RectTransform::of(contents->object()).setAnchoredPosition({0, 0});
    }
    // The opening leaves the lid and the base faded out and switched off, so both the alpha and
    // the active flag have to be put back.
    for (const auto* group : {&giftBase, &giftTop})
        if (CanvasGroup* shown = group->get()) {
            shown->object().setActive(true);
            shown->alpha = 1;
        }
    if (CanvasGroup* lid = giftTop.get())
        RectTransform::of(lid->object()).setAnchoredPosition({0, 0});
}

// Opens the box in steps: it moves to the middle of its parent and grows for 1 second, rests 0.5,
// loses its lid in 0.5, lets the contents rise, and 0.15 later fades its base in 0.5. That makes
// about 2.65 seconds, and the caller can await the whole.
Routine GiftBoxWickerlace::PlayOpenAnimation() {
    if (CanvasGroup* contents = giftContainer.get())
        contents->object().setActive(false);
    RectTransform& box = RectTransform::of(object());
    // Both axes run from the present position to 0. The caller has just put the box under the
    // layer, so it travels from its place beside the bar to the middle.
    for (const auto type : {UIAnimationWickerlace::Type::PositionY, UIAnimationWickerlace::Type::PositionX}) {
        UIAnimationWickerlace& move = UIAnimationWickerlace::CreateAnimation(type, object(), true, 0, 0, 1);
        move.style = UIAnimationWickerlace::Style::Custom;
        move.animationCurve = animCurve;
        move.Play();
    }
    UIAnimationWickerlace* last = nullptr;
    for (const auto type : {UIAnimationWickerlace::Type::ScaleX, UIAnimationWickerlace::Type::ScaleY}) {
        UIAnimationWickerlace& grow = UIAnimationWickerlace::CreateAnimation(type, object(), true, 0, 1, 1);
        grow.style = UIAnimationWickerlace::Style::Custom;
        grow.animationCurve = animCurve;
        grow.Play();
        last = &grow;
    }
    Handle<UIAnimationWickerlace> growing = last;
    // The moves and the scalings all last 1 second and start together, so waiting for the last one
    // covers all four. A destroyed animation leaves the handle empty, which ends the wait instead
    // of blocking the routine forever.
    co_await waitUntil([growing] { return !growing || !growing->IsPlaying(); });
    (void)box;
    co_await wait(0.5f);
    if (CanvasGroup* lid = giftTop.get()) {
        UIAnimationWickerlace& lift = UIAnimationWickerlace::PositionY(RectTransform::of(lid->object()), 100, 0.5f);
        lift.style = UIAnimationWickerlace::Style::EaseOut;
        lift.Play();
        UIAnimationWickerlace& fade = UIAnimationWickerlace::Alpha(*lid, 0, 0.5f);
        fade.style = UIAnimationWickerlace::Style::EaseOut;
        // Switches the lid off once it is invisible. The callback gets the object passed in and
        // captures nothing, so it does not depend on this box.
        fade.OnAnimationFinished = [](Object& o) { o.setActive(false); };
        fade.Play();
        Handle<UIAnimationWickerlace> fading = &fade;
        co_await waitUntil([fading] { return !fading || !fading->IsPlaying(); });
    }
    if (CanvasGroup* contents = giftContainer.get()) {
        contents->object().setActive(true);
        UIAnimationWickerlace& rise =
            UIAnimationWickerlace::PositionY(RectTransform::of(contents->object()), 300, 0.5f);
        rise.style = UIAnimationWickerlace::Style::EaseOut;
        rise.Play();
        UIAnimationWickerlace& appear = UIAnimationWickerlace::Alpha(*contents, 0, 1, 0.5f);
        appear.style = UIAnimationWickerlace::Style::EaseOut;
        appear.startOnFirstFrame = true;
        appear.Play();
    }
    // The base starts to fade 0.15 after the contents begin to rise and ends at 0.65, while the
    // contents are done at 0.5. The wait for the base therefore covers both.
    co_await wait(0.15f);
    if (CanvasGroup* base = giftBase.get()) {
        UIAnimationWickerlace& fade = UIAnimationWickerlace::Alpha(*base, 0, 0.5f);
        fade.style = UIAnimationWickerlace::Style::EaseOut;
        fade.OnAnimationFinished = [](Object& o) { o.setActive(false); };
        fade.Play();
        Handle<UIAnimationWickerlace> fading = &fade;
        co_await waitUntil([fading] { return !fading || !fading->IsPlaying(); });
    }
}

// Gives the colour as six hex digits for the color tags, without alpha. Clamping keeps each
// channel at two digits: 1.2 becomes 255 and "FF", and 0.5 becomes 127.5, which rounds to 128 and
// "80".
std::string LevelCompletePopupWickerlace::ColorHex() const {
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return fmt::format("{:02X}{:02X}{:02X}", byte(numMovesColor.r), byte(numMovesColor.g), byte(numMovesColor.b));
}

void LevelCompletePopupWickerlace::OnShowing(const minigame::PopupData* inData) {
    PopupWickerlace::OnShowing(inData);
    // Runs before the data is checked, so that a popup shown without a usable result is at rest
    // too.
    ResetUI();
    if (!inData || inData->size() < kResultSize)
        return;
    const minigame::PopupData& r = *inData;
    // std::any_cast needs the exact type and throws std::bad_any_cast otherwise. The sender has to
    // store plain bool and int values, in the order read below.
    const auto flag = [&](std::size_t i) { return std::any_cast<bool>(r[i]); };
    const auto number = [&](std::size_t i) { return std::any_cast<int>(r[i]); };
    const bool lastOfPack = flag(0), earned = flag(3), hadStar = flag(4), isNew = flag(5), gift = flag(6);
    const int moves = number(1), movesForStar = number(2), before = number(7), level = number(8);
    const int perGift = number(9);
    if (Text* text = numMovesText.get())
        text->text = fmt::format("You completed the level in <color=#{}>{}</color> moves!", ColorHex(), moves);
    SetupStarImage(earned, hadStar, movesForStar);
    if (Object* next = nextLevelButton.get())
        next->setActive(!lastOfPack);
    if (Object* back = backToMenuButton.get())
        back->setActive(lastOfPack);
    ProgressBarWickerlace* bar = giftProgressBar.get();
    // Without a gift interval there is no progress toward a gift to show.
    if (perGift <= 0) {
        if (Text* text = giftProgressText.get())
            text->text.clear();
        if (bar)
            bar->SetProgress(0);
        return;
    }
    // The return above also keeps these remainders from dividing by zero. With a gift every 5
    // levels and 12 before this one, the bar starts at 12 % 5 = 2.
    const int start = before % perGift;
    const float total = static_cast<float>(perGift);
    if (isNew) {
        // When a gift is due, the remainder would be 0 and the bar would run backwards, so the
        // target is the full interval. With 5 per gift, going from 14 to 15 fills the bar from 4
        // to 5, and going from 12 to 13 moves it from 2 to 3.
        const int target = gift ? perGift : level % perGift;
        if (Text* text = giftProgressText.get())
            text->text = fmt::format("{} / {}", target, perGift);
        // The bar waits for animDuration and a short pause, and for the star's animation as well
        // when one was earned, so that the two follow each other.
        const float delay = animDuration + 0.25f + (earned ? StarEarnedAnimDuration : 0);
        if (bar)
            bar->SetProgressAnimated(static_cast<float>(start) / total, static_cast<float>(target) / total,
                                     GiftProgressAnimDuration, delay);
        // The routine is kept so that ResetUI can stop it. It starts 0.75 seconds after the bar
        // begins to move.
        if (gift)
            m_giveGiftAnimRoutine = startRoutine(PlayGiftAwardedAnimation(delay + 0.5f + 0.25f));
    } else {
        if (Text* text = giftProgressText.get())
            text->text = fmt::format("{} / {}", start, perGift);
        if (bar)
            bar->SetProgress(static_cast<float>(start) / total);
    }
}

// The star held from before is tested first, so playing such a level again shows the star at once,
// without an animation or a message. Only a new star is animated, and without one the text names
// the number of moves to reach.
void LevelCompletePopupWickerlace::SetupStarImage(bool earnedStar, bool alreadyEarnedStar, int movesForStar) {
    CanvasGroup* star = starEarnedImage.get();
    Text* info = starInfoText.get();
    if (alreadyEarnedStar) {
        if (star)
            star->alpha = 1;
        if (info)
            info->object().setActive(false);
    } else if (earnedStar) {
        if (star)
            star->alpha = 1;
        if (info) {
            info->object().setActive(true);
            info->text = "You earned +1 star!";
        }
        PlayStarEarnedAnimation();
    } else {
        if (star)
            star->alpha = 0;
        if (info) {
            info->object().setActive(true);
            info->text = fmt::format("Complete the level in <color=#{}>{}</color> moves to earn a star!", ColorHex(),
                                     movesForStar);
        }
    }
}

void LevelCompletePopupWickerlace::PlayStarEarnedAnimation() {
    CanvasGroup* star = starEarnedImage.get();
    if (!star)
        return;
    // Both axes shrink from 1.5 to 1 with the same delay and length as the fade below, so the star
    // keeps its proportions and lands just as it becomes opaque.
    for (const auto type : {UIAnimationWickerlace::Type::ScaleX, UIAnimationWickerlace::Type::ScaleY}) {
        UIAnimationWickerlace& scale =
            UIAnimationWickerlace::CreateAnimation(type, star->object(), false, 1.5f, 1, StarEarnedAnimDuration);
        scale.style = UIAnimationWickerlace::Style::Custom;
        scale.animationCurve = starEarnedAnimCurve;
        scale.startOnFirstFrame = true;
        scale.startDelay = animDuration;
        scale.Play();
    }
    UIAnimationWickerlace& fade = UIAnimationWickerlace::Alpha(*star, 0, 1, StarEarnedAnimDuration);
    fade.style = UIAnimationWickerlace::Style::EaseIn;
    // SetupStarImage has already set the alpha to 1. Starting on the first frame keeps the star
    // hidden during the delay instead of showing it before its animation.
    fade.startOnFirstFrame = true;
    fade.startDelay = animDuration;
    fade.Play();
}

// Stops the routines of the popup and of the box before it removes the animations. A routine that
// is still waiting would otherwise carry on and start new ones after the reset.
void LevelCompletePopupWickerlace::ResetUI() {
    StopRoutine(m_giveGiftAnimRoutine);
    if (GiftBoxWickerlace* box = giftBox.get()) {
        box->stopAllRoutines();
        box->ResetUI();
    }
    for (const auto* group : {&starEarnedImage, &giftAnimBkgFade, &giftAnimContainer})
        if (CanvasGroup* shown = group->get())
            UIAnimationWickerlace::DestroyAllAnimations(shown->object());
    // A gift cut short (the popup closed, or opened again) leaves no layer over the popup.
    if (CanvasGroup* layer = giftAnimContainer.get()) {
        layer->object().setActive(false);
        layer->alpha = 1;
    }
}

Routine LevelCompletePopupWickerlace::PlayGiftAwardedAnimation(float startDelay) {
    co_await wait(startDelay);
    if (SoundManagerWickerlace* sounds = SoundManagerWickerlace::Instance())
        sounds->Play("gift-awarded", false, 0);
    // Fetched after the wait, since the widgets may have gone in the meantime.
    CanvasGroup* layer = giftAnimContainer.get();
    GiftBoxWickerlace* box = giftBox.get();
    if (!layer || !box)
        co_return;
    layer->object().setActive(true);
    // Keeps the box where it is on the screen, so that it opens from its place beside the bar. It
    // stays under the layer until the next ResetUI takes it back.
    box->object().setParent(&layer->object(), true);
    if (CanvasGroup* fade = giftAnimBkgFade.get()) {
        UIAnimationWickerlace& in = UIAnimationWickerlace::Alpha(*fade, 0, 1, 0.5f);
        in.startOnFirstFrame = true;
        in.Play();
    }
    co_await box->PlayOpenAnimation();
    co_await wait(1);
    UIAnimationWickerlace& out = UIAnimationWickerlace::Alpha(*layer, 1, 0, 0.5f);
    out.startOnFirstFrame = true;
    out.Play();
    Handle<UIAnimationWickerlace> fading = &out;
    co_await waitUntil([fading] { return !fading || !fading->IsPlaying(); });
    if (CanvasGroup* shown = giftAnimContainer.get()) {
        shown->object().setActive(false);
        // The fade ended at 0, and without this the layer would be invisible for the next gift.
        shown->alpha = 1;
    }
    m_giveGiftAnimRoutine = {};
}

// --- The reduced result popup --------------------------------------------------------------------------------

void uiMiniResultWickerlace::ShowMREC() {
    // Does nothing without an ads service. OnHiding switches the same banner off again, so it does
    // not outlast the popup.
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowRectBanner(true);
}

void uiMiniResultWickerlace::OnPlayBGM() {
    playInGameMusic();
}

void uiMiniResultWickerlace::OnClickExitToLevelListForGameLog() {
    GameManagerWickerlace* manager = game();
    // The index counts from 0 and the log from 1, as in the header of the top bar: index 0 is
    // logged as level 1.
    if (manager && manager->ActiveLevelDataWickerlace())
        minigame::stageLog(manager->ActiveLevelDataWickerlace()->LevelIndex() + 1, "rs6");
}

// Takes the banner down and stops the popup's routines whether or not it was cancelled.
void uiMiniResultWickerlace::OnHiding(bool cancelled) {
    PopupWickerlace::OnHiding(cancelled);
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowRectBanner(false);
    stopAllRoutines();
}

// --- The hint and pause popups --------------------------------------------------------------------------------

void uiHintMgWickerlace::GrantHint() {
    // Last step of the way from the hint button: the popup grants the hint, and the manager shows
    // it on the board.
    if (GameManagerWickerlace* manager = game())
        manager->ShowHint();
}

void uiHintMgWickerlace::OnClose() {
    click();
}

void uiHintMgWickerlace::onBackKeyClicked() {
    click();
}

// --- The top bar -----------------------------------------------------------------------------------------------

void TopBarWickerlace::start() {
    // Shows the total at once, because the event registered below only reports later increases.
    UpdateStarsText();
    TopBarBase::start();
    // The handler ignores the event's data and reads the total from the manager again, so the text
    // cannot drift from the real amount.
    if (auto* events = GameEventManagerWickerlace::Instance())
        events->RegisterEventHandler(GameEventManagerWickerlace::kStarsIncreased,
                                     [this](const std::string&, const minigame::EventData&) { UpdateStarsText(); });
}

void TopBarWickerlace::UpdateStarsText() {
    if (Text* text = starAmountText.get())
        if (GameManagerWickerlace* manager = game())
            text->text = std::to_string(manager->StarAmountWickerlace());
}

void TopBarWickerlace::OnSwitchingScreens(const std::string& from, const std::string& to) {
    ScreenManagerWickerlace* screens = ScreenManagerWickerlace::Instance();
    // The back button fades only when the home screen is one end of the switch. Between two other
    // screens it is left alone.
    if (screens && (from == screens->HomeScreenId() || to == screens->HomeScreenId()))
        FadeBackButton(1);
    UpdateHeaderText(to);
}

void TopBarWickerlace::UpdateHeaderText(const std::string& toScreenId) {
    // The game screen is left out on purpose of this list: there OnLevelStarted sets the header
    // and shows it.
    if (toScreenId == "main" || toScreenId == "bundles" || toScreenId == "pack_levels")
        if (Text* text = headerText.get())
            text->object().setActive(false);
}

void TopBarWickerlace::OnLevelStarted() {
    GameManagerWickerlace* manager = game();
    Text* text = headerText.get();
    if (!manager || !text || !manager->ActiveLevelDataWickerlace())
        return;
    text->text = fmt::format("{}", manager->ActiveLevelDataWickerlace()->LevelIndex() + 1);
    text->object().setActive(true);
}

} // namespace tw::WL::Wickerlace
