/*
 * Drives the sliding-block game's pack list, level tiles, game screen, top bar and popups, on
 * widgets that the scene layout has wired up. A locked pack goes out to a popup as data and comes
 * back in its closing callback, where the coins are spent. The game screen gives the active level
 * to its board when the level-started event arrives, and turns the board's completion into another
 * event. The result popup reads a list of values by position and, when a reward is due, starts a
 * coin flight whose last landing gives the popup its input back.
 */
#include "minigames/blocks/Screens.h"

#include "minigames/common/MiniGameBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Templates.h"
#include "framework/GameSnd.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::Vel::Brambleslide {
namespace {

void click() {
    GameSnd::Play("click");
}

GameManager* game() {
    return GameManager::Instance();
}

// Also handed to the game area as a callback. TopBar takes 0 or less to mean that no level is
// active.
int activeLevelNumber() {
    return BlocksGame::activeLevelNumber();
}

// Without an event manager the event is dropped silently.
void send(const char* eventId, const minigame::EventData& data = {}) {
    if (auto* events = GameEventManager::Instance())
        events->SendEvent(eventId, data);
}

} // namespace

// --- Pack rows and the bundle pager ----------------------------------------------------------------------------

void PackListItem::ShowLock(PackInfo& pack, bool locked) {
    // At most one of the two is true, and both are false for an unlocked pack or another unlock
    // type, which hides both price pills.
    const bool byCoins = locked && pack.unlockType == PackUnlockType::Coins;
    const bool byStars = locked && pack.unlockType == PackUnlockType::Stars;
    if (Object* coins = coinsLockedContainer.get())
        coins->setActive(byCoins);
    if (Object* stars = starsLockedContainer.get())
        stars->setActive(byStars);
    // Written only when its pill is shown; a hidden pill may keep an old amount.
    if (Text* text = starsUnlockAmountText.get(); text && byStars)
        text->text = std::to_string(pack.unlockAmount);
    if (Text* text = coinsUnlockAmountText.get(); text && byCoins)
        text->text = std::to_string(pack.unlockAmount);
}

Object* BundleScreen::PoolParent() {
    return &ObjectPool::CreatePoolContainer(object(), "pool_container");
}

// Stars can't be spent here, so a star lock only brings up a notice. A coin lock opens an offer,
// which also needs the current bundle for its text.
void BundleScreen::OnLockedPackSelected(PackInfo& pack) {
    PopupManager* popups = PopupManager::Instance();
    BundleInfo* bundle = CurrentBundle();
    if (!popups)
        return;
    if (pack.unlockType == PackUnlockType::Stars) {
        popups->Show("not_enough_stars");
    } else if (pack.unlockType == PackUnlockType::Coins && bundle) {
        // PurchasePackPopup::OnShowing reads these by position and exact pointer type: the bundle
        // at 0, the pack at 1.
        const minigame::PopupData offer{bundle, &pack};
        Handle<BundleScreen> self = this;
        popups->Show("purchase_pack", &offer, [self](bool cancelled, const minigame::PopupData* outData) {
            if (BundleScreen* screen = self.get())
                screen->OnPurchasePackPopupClosed(cancelled, outData);
        });
    }
}

// Runs when the offer closes. A cancelled or empty answer changes nothing; otherwise the unlock is
// tried now, and if it fails the player is told that the coins don't suffice.
void BundleScreen::OnPurchasePackPopupClosed(bool cancelled, const minigame::PopupData* outData) {
    GameManager* manager = game();
    if (cancelled || !manager || !outData || outData->empty())
        return;
    // The answer carries the pack at 0, unlike the offer, where it was at 1. The pointer form of
    // any_cast gives null on a wrong type instead of throwing.
    auto* const* pack = std::any_cast<PackInfo*>(&(*outData)[0]);
    if (!pack || !*pack)
        return;
    if (manager->TryUnlockPackWithCoins(**pack)) {
        // The list is refreshed before the pack opens, so that the row no longer shows its lock on
        // return.
        UpdateUI(false);
        OpenPack(**pack);
    } else if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("not_enough_coins");
    }
}

void PurchasePackPopup::OnShowing(const minigame::PopupData* inData) {
    Popup::OnShowing(inData);
    // Cleared before the data is checked: if that data is unusable, Unlock does nothing instead of
    // offering the pack of an earlier showing.
    m_packInfo = nullptr;
    if (!inData || inData->size() < 2)
        return;
    auto* const* bundle = std::any_cast<BundleInfo*>(&(*inData)[0]);
    auto* const* pack = std::any_cast<PackInfo*>(&(*inData)[1]);
    if (!bundle || !*bundle || !pack || !*pack)
        return;
    // A borrowed pointer: the popup doesn't own the pack, which has to outlive the showing.
    m_packInfo = *pack;
    if (Text* text = messageText.get())
        text->text = fmt::format("Unlock pack {} - {} for:", (*bundle)->bundleName, (*pack)->packName);
    if (Text* text = amountText.get())
        text->text = "x " + std::to_string((*pack)->unlockAmount);
}

// Closes the popup as not cancelled, with the pack as its answer. Nothing is paid here;
// OnPurchasePackPopupClosed does that.
void PurchasePackPopup::Unlock() {
    if (!m_packInfo)
        return;
    const minigame::PopupData chosen{m_packInfo};
    Hide(false, &chosen);
}

// --- The level list --------------------------------------------------------------------------------------------

void LevelListItem::ShowState(GameManager& manager, LevelData& level) {
    // Completion is tested first, so a finished level is never drawn as locked, whatever the lock
    // test would say.
    if (manager.IsLevelCompleted(level))
        SetCompleted(manager.HasEarnedStar(level));
    else if (manager.IsLevelLocked(level))
        SetLocked();
    else
        SetPlayable();
}

// Like the two setters below, it sets all four parts, so the result doesn't depend on what the
// tile showed before.
void LevelListItem::SetCompleted(bool starEarned) {
    show(starBlankImage, !starEarned);
    show(starImage, starEarned);
    show(lockedIcon, false);
    if (Object* cover = lockedCover.get())
        cover->setActive(false);
}

void LevelListItem::SetLocked() {
    show(starBlankImage, false);
    show(starImage, false);
    show(lockedIcon, true);
    if (Object* cover = lockedCover.get())
        cover->setActive(true);
}

void LevelListItem::SetPlayable() {
    show(starBlankImage, true);
    show(starImage, false);
    show(lockedIcon, false);
    if (Object* cover = lockedCover.get())
        cover->setActive(false);
}

// --- The game screen -------------------------------------------------------------------------------------------

void GameScreen::Initialize() {
    Screen::Initialize();
    GameManager* manager = game();
    // Without a manager the cost reads 0.
    if (Text* text = hintCostText.get())
        text->text = std::to_string(manager ? manager->HintCoinCost() : 0);
    if (GameArea* area = gameArea.get()) {
        area->Initialize();
        // The function itself is passed, not its result, so the area can ask for the current
        // number later.
        area->activeLevelNumber = activeLevelNumber;
        Handle<GameScreen> self = this;
        // This adds a callback rather than replacing one, so Initialize is meant to run once per
        // screen: a second one would report each completion twice.
        area->OnLevelCompleted.push_back([self] {
            if (GameScreen* screen = self.get())
                screen->OnLevelCompleted();
        });
    }
    if (auto* events = GameEventManager::Instance())
        events->RegisterEventHandler(GameEventManager::LevelStartedEventId,
                                     [this](const std::string&, const minigame::EventData&) { OnLevelStarted(); });
}

void GameScreen::OnLevelStarted() {
    // Without the service, or when the flag isn't set, the ordinary music plays.
    const bool festive = vqQuenmarshMng::inst && vqQuenmarshMng::inst->GetBool("eventXMas", false);
    GameSnd::PlayMusic(festive ? "Music_ingameXMas.mp3" : "Music_ingame.mp3", true);
    SetupGameArea();
}

// Needs the manager, the board, the level and its save data. If one is missing the board is left
// as it is, since both sets of data are dereferenced.
void GameScreen::SetupGameArea() {
    GameManager* manager = game();
    GameArea* area = gameArea.get();
    if (manager && area && manager->ActiveLevelData() && manager->ActiveLevelSaveData())
        area->SetupLevel(*manager->ActiveLevelData(), *manager->ActiveLevelSaveData());
}

// Reached through the callback added in Initialize. The screen doesn't open the result itself: it
// stops the music and announces the completion as an event.
void GameScreen::OnLevelCompleted() {
    GameSnd::StopMusic();
    send(GameEventManager::ActiveLevelCompletedEventId);
}

// Only opens the popup; the board shows the hint from uiHintMgPopup::GrantHint.
void GameScreen::OnHintClicked() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Show("game_hint");
}

void GameScreen::OnClickSound() {
    click();
}

// --- The top bar -----------------------------------------------------------------------------------------------

void TopBar::start() {
    // The button starts invisible and is faded in by OnSwitchingScreens when the home screen is
    // left.
    if (CanvasGroup* group = backButton.get())
        group->alpha = 0;
    TopBarBase::start();
}

void TopBar::OnSwitchingScreens(const std::string& from, const std::string& to) {
    ScreenManager* screens = ScreenManager::Instance();
    const std::string home = screens ? screens->HomeScreenId() : "main";
    // Only moves from or to the home screen fade the button; between two other screens it stays as
    // it is.
    if (from == home)
        FadeBackButton(1);
    else if (to == home)
        FadeBackButton(0);
    if (from == "game")
        if (Text* text = headerText.get())
            UIAnimation::SwapText(*text, "", kSwapSeconds);
}

void TopBar::OnLevelStarted() {
    Text* text = headerText.get();
    const int number = activeLevelNumber();
    if (!text || number <= 0)
        return;
    const std::string header = fmt::format("LEVEL {}", number);
    ScreenManager* screens = ScreenManager::Instance();
    // On the game screen already, as when one level follows another, the header changes at once;
    // coming from another screen it is swapped with an animation.
    if (screens && screens->CurrentScreenId() == "game")
        text->text = header;
    else
        UIAnimation::SwapText(*text, header, kSwapSeconds);
}

// --- The coin fly-in -------------------------------------------------------------------------------------------

void CoinAnimationController::Play(Object& coinObject, int amount,
                                   std::function<void(int, int)> onCoinFinishedAnimating) {
    // One-time setup on the first play. The lower limit of 1 matters because AnimateCoins divides
    // by amountPerCoin.
    if (!m_made) {
        m_made = true;
        m_animatingCoins.clear();
        amountPerCoin = std::max(amountPerCoin, 1);
    }
    m_onCoinFinishedAnimating = std::move(onCoinFinishedAnimating);
    // Kept for Landed, which shares the amount out over the coins.
    m_amountOfCoinsGiven = amount;
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->Play("coins_rewarded");
    AnimateCoins(coinObject, amount);
}

void CoinAnimationController::AnimateCoins(Object& coinObject, int amount) {
    // Rounded up, so a remainder gets a coin of its own: at 10 per coin, 20 sends two and 25 sends
    // three.
    const int n = static_cast<int>(std::ceil(static_cast<float>(amount) / static_cast<float>(amountPerCoin)));
    m_numCoinsFinished = 0;
    // The routines outlive this call, so they get a handle instead of a reference.
    Handle<RectTransform> source = &RectTransform::of(coinObject);
    for (int i = 1; i <= n; ++i)
        startRoutine(AnimateCoin(source, i, n));
}

// Takes one coin through its whole path: a copy placed on the source, a burst outwards, then a
// flight to the marker that ends in Landed.
Routine CoinAnimationController::AnimateCoin(Handle<RectTransform> coinObject, int /*index*/, int numCoinsAnimating) {
    RectTransform* container = coinAnimationContainer.get();
    RectTransform* source = coinObject.get();
    if (!container || !source || coinTemplate.empty())
        co_return;
    Object& copy = Templates::instantiate(coinTemplate, &container->object());
    copy.setActive(true);
    m_animatingCoins.push_back(copy.handle());
    UIAnimation::DestroyAllAnimations(copy);
    RectTransform& rect = RectTransform::of(copy);
    // With both anchors at the centre, the size delta is the coin's real size and its position is
    // measured from the middle of the container.
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setAnchoredPosition(minigame::utilities::SwitchToRectTransform(*source, *container));
    rect.setSizeDelta(source->sizeDelta());
    Handle<RectTransform> coin = &rect;
    // The routine is suspended here for the length of the burst, so the coin and the marker are
    // checked again afterwards.
    co_await ExplodeCoinOut(coin);
    RectTransform* marker = animateToMarker.get();
    if (!coin || !marker)
        co_return;
    const Vec2 target = minigame::utilities::SwitchToRectTransform(*marker, *container);
    // The spread keeps the coins from landing all at once: 0.6 becomes 0.5 to 0.7. The four tweens
    // of one coin share the value, so its size and position arrive together.
    const float duration = animationDuration + Random::range(-0.1f, 0.1f);
    for (UIAnimation* tween : {&UIAnimation::Width(*coin, marker->sizeDelta().x, duration),
                               &UIAnimation::Height(*coin, marker->sizeDelta().y, duration),
                               &UIAnimation::PositionX(*coin, target.x, duration)}) {
        tween->style = UIAnimation::Style::EaseIn;
        tween->Play();
    }
    // Set up apart from the other three because it alone carries the callback, so that each coin
    // lands once.
    UIAnimation& last = UIAnimation::PositionY(*coin, target.y, duration);
    last.style = UIAnimation::Style::EaseIn;
    Handle<CoinAnimationController> self = this;
    last.OnAnimationFinished = [self, numCoinsAnimating](Object& landed) {
        if (CoinAnimationController* controller = self.get())
            controller->Landed(landed, numCoinsAnimating);
    };
    last.Play();
}

Routine CoinAnimationController::ExplodeCoinOut(Handle<RectTransform> coin) {
    if (!coin)
        co_return;
    Vec2 direction{Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)};
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Scaled to length 1, so that the force alone sets the distance: direction (0.6, -0.8) with
    // force 100 moves the coin by (60, -80). A vector too short to scale becomes zero, and the
    // coin stays put.
    direction = length > 1e-5f ? Vec2{direction.x / length, direction.y / length} : Vec2{};
    const float force = Random::range(minExpodeForce, maxExpodeForce);
    const Vec2 from = coin->anchoredPosition();
    UIAnimation& x = UIAnimation::PositionX(*coin, from.x + direction.x * force,
                                            explodeAnimationDuration + Random::range(-0.05f, 0.05f));
    x.style = UIAnimation::Style::EaseOut;
    x.Play();
    UIAnimation& y = UIAnimation::PositionY(*coin, from.y + direction.y * force,
                                            explodeAnimationDuration + Random::range(-0.05f, 0.05f));
    y.style = UIAnimation::Style::EaseOut;
    y.Play();
    Handle<UIAnimation> flight = &y;
    // Waits on the vertical tween only, and also ends if that tween is destroyed, so the caller
    // isn't left hanging.
    co_await waitUntil([flight] { return !flight || !flight->IsPlaying(); });
}

void CoinAnimationController::Landed(Object& coin, int n) {
    // Done before the coin is destroyed, while its handle can still be compared; dead handles are
    // dropped along the way.
    std::erase_if(m_animatingCoins, [&](const Handle<Object>& h) { return !h || h.get() == &coin; });
    coin.destroy();
    ++m_numCoinsFinished;
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->Play("coin");
    if (m_onCoinFinishedAnimating)
        m_onCoinFinishedAnimating(m_numCoinsFinished, n);
    CurrencyManager* wallet = CurrencyManager::Instance();
    if (!wallet)
        return;
    // The sum treats the award as already in the balance and holds back the share of the coins
    // still in the air. With a balance of 125, an award of 25 and three coins, a share is 25 / 3 =
    // 8, so the counter shows 109, then 117. The last coin passes -1 instead of a sum, so the lost
    // remainder doesn't matter.
    if (m_numCoinsFinished >= n)
        wallet->UpdateCurrencyText("coins", -1);
    else
        wallet->UpdateCurrencyText("coins",
                                   wallet->GetAmount("coins") - (m_amountOfCoinsGiven / n) * (n - m_numCoinsFinished));
}

void CoinAnimationController::ResetUI() {
    // The routines stop first, so that none can add a coin while the list is being emptied.
    stopAllRoutines();
    for (const Handle<Object>& coin : m_animatingCoins)
        if (Object* shown = coin.get())
            shown->destroy();
    m_animatingCoins.clear();
}

// --- The level-complete popup ----------------------------------------------------------------------------------

void LevelCompletePopup::Initialize(minigame::PopupManager* manager) {
    Popup::Initialize(manager);
    // Saved before the first showing, because OnShowing replaces the label's text with the
    // finished message, which no longer has a place for the number.
    if (Text* text = starMessageText.get())
        m_originalMessageText = text->text;
}

// Turned off when the coins take off and on again when the last one lands.
void LevelCompletePopup::SetPopupInteractable(bool interactable) {
    CanvasGroup& group = CG();
    group.interactable = interactable;
    group.blocksRaycasts = interactable;
}

void LevelCompletePopup::OnShowing(const minigame::PopupData* inData) {
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowRectBanner(true);
    Popup::OnShowing(inData);
    // A short or absent result leaves the widgets as they were. The banner is already on by then,
    // and OnHiding takes it away.
    if (!inData || inData->size() < GameManager::kResultSize)
        return;
    const minigame::PopupData& r = *inData;
    // Casting by value throws if an entry holds another type, so the sender must keep the order
    // and the exact types: bools at 0 to 3, ints from 4 to 8.
    const auto flag = [&](std::size_t i) { return std::any_cast<bool>(r[i]); };
    const auto number = [&](std::size_t i) { return std::any_cast<int>(r[i]); };
    const bool first = flag(0), hadStar = flag(1), newStar = flag(2), lastOfPack = flag(3);
    // perReward is used as a divisor below, hence the minimum of 1.
    const int before = number(4), after = number(5), perReward = std::max(1, number(6)), coins = number(7);
    const int solution = number(8);
    if (CoinAnimationController* controller = coinAnimationController.get())
        controller->ResetUI();
    // An earlier award hides this icon when its coins take off, so every showing turns it back on.
    if (Object* reward = coinRewardObject.get())
        reward->setActive(true);
    if (CanvasGroup* group = rewardCoinContainer.get()) {
        // Removed before the alpha is set, or a fade left from the last showing would go on
        // changing it.
        UIAnimation::DestroyAllAnimations(group->object());
        group->alpha = 1;
    }
    if (Object* next = nextLevelButton.get())
        next->setActive(!lastOfPack);
    if (Object* back = backToMenuButton.get())
        back->setActive(lastOfPack);
    if (Text* text = rewardCoinAmountText.get())
        text->text = "x" + std::to_string(coins);
    if (Text* text = rewardProgressText.get())
        text->text = fmt::format("{} / {}", after, perReward);
    if (Object* message = starMessageContainer.get())
        message->setActive(!hadStar && !newStar);
    if (Image* star = starImage.get()) {
        UIAnimation::DestroyAllAnimations(star->object());
        star->object().setActive(hadStar || newStar);
    }
    // Waits for the popup's own opening plus a quarter of a second. When a star is earned on a
    // first completion, the bar starts one second after the star.
    float delay = animDuration + 0.25f;
    if (newStar) {
        PlayStarEarnedAnimation(delay);
        if (first)
            delay += 1.0f;
    } else if (hadStar) {
        if (Image* star = starImage.get()) {
            // A star animation that was cut off may have left the star half faded or enlarged, so
            // its final look is set outright.
            star->color.a = 1;
            star->transform().setLocalScale(1);
        }
    } else if (Text* text = starMessageText.get()) {
        // Made before the texts were loaded, when the game runs on its own: the message is looked up now.
        if (m_originalMessageText.empty())
            m_originalMessageText = minigame::text(kStarMovesKey);
        // The pattern is known only at run time, hence fmt::runtime; the solution's length fills
        // its placeholder.
        text->text = fmt::format(fmt::runtime(m_originalMessageText), solution);
    }
    ProgressBar* bar = rewardProgressBar.get();
    const auto share = [&](int count) { return static_cast<float>(count) / static_cast<float>(perReward); };
    // Only a first completion moves the bar. With five levels per reward, going from 2 to 3 fills
    // it from 0.4 to 0.6.
    if (first) {
        if (bar)
            bar->SetProgressAnimated(share(before), share(after), RewardProgressAnimDuration, delay);
        // The count arrives here as the full 5 of 5, not wrapped round to 0, so equality marks the
        // reward. The coins wait another 0.75 seconds after the bar starts.
        if (after == perReward)
            startRoutine(PlayCoinsAwardedAnimation(delay + 0.75f, coins));
    } else if (bar) {
        // A replay moves nothing: the bar stands where the count stands.
        bar->SetProgress(share(before));
    }
}

void LevelCompletePopup::OnHiding(bool cancelled) {
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowRectBanner(false);
    Popup::OnHiding(cancelled);
    // The coin routines belong to the controller and aren't covered by the popup's own
    // stopAllRoutines, which ends a pending award. Coins left over are destroyed by ResetUI at the
    // next showing.
    if (CoinAnimationController* controller = coinAnimationController.get())
        controller->stopAllRoutines();
    stopAllRoutines();
}

void LevelCompletePopup::PlayStarEarnedAnimation(float startDelay) {
    Image* star = starImage.get();
    if (!star)
        return;
    // Width and height get the same tween, from double size down to normal, so the star shrinks
    // evenly into place.
    for (const auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
        UIAnimation& scale = UIAnimation::CreateAnimation(type, star->object(), false, 2, 1, StarEarnedAnimDuration);
        scale.style = UIAnimation::Style::Custom;
        scale.animationCurve = starEarnedAnimCurve;
        scale.startOnFirstFrame = true;
        scale.startDelay = startDelay;
        scale.Play();
    }
    // Built from the star's colour with full alpha, so that an alpha left over from before doesn't
    // dim the end of the fade.
    const Color opaque = star->color.withAlpha(1);
    UIAnimation& fade = UIAnimation::Color(*star, opaque.withAlpha(0), opaque, StarEarnedAnimDuration);
    fade.style = UIAnimation::Style::EaseIn;
    fade.startOnFirstFrame = true;
    fade.startDelay = startDelay;
    fade.Play();
}

Routine LevelCompletePopup::PlayCoinsAwardedAnimation(float startDelay, int amountOfCoins) {
    co_await wait(startDelay);
    if (CanvasGroup* group = rewardCoinContainer.get()) {
        UIAnimation& fade = UIAnimation::Alpha(*group, 0, 1);
        fade.Play();
    }
    Object* reward = coinRewardObject.get();
    CoinAnimationController* controller = coinAnimationController.get();
    if (!reward || !controller)
        co_return;
    // Hidden so that the coins seem to leave from it; its transform still serves as their source.
    reward->setActive(false);
    SetPopupInteractable(false);
    Handle<LevelCompletePopup> self = this;
    // Both numbers count flying coins, not the amount awarded, so they are equal exactly when the
    // last coin lands.
    controller->Play(*reward, amountOfCoins, [self](int landed, int coins) {
        if (LevelCompletePopup* popup = self.get(); popup && landed == coins)
            popup->SetPopupInteractable(true);
    });
}

// --- The hint and pause popups --------------------------------------------------------------------------------

void uiHintMgPopup::GrantHint() {
    // The manager is called before the board, and either call is made even when the other object
    // is absent.
    if (GameManager* manager = game())
        manager->TryUseHint();
    if (GameArea* area = gameArea.get())
        area->DisplayHint();
}

} // namespace tw::Vel::Brambleslide
