#include "minigames/blocks/Screens.h"

#include "minigames/common/MiniGameBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Templates.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Layout.h"
#include "framework/GameSnd.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::Vel::Brambleslide {
namespace {

void click() {
    GameSnd::Play("click");
}

void stageLog(int levelNumber, std::string_view code) {
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->Stage(levelNumber, code, 1);
}

GameManager* game() {
    return GameManager::Instance();
}

int activeLevelNumber() {
    GameManager* manager = game();
    return manager && manager->ActiveLevelData() ? manager->ActiveLevelData()->LevelIndex() + 1 : 0;
}

void send(const char* eventId, minigame::EventData data = {}) {
    if (auto* events = GameEventManager::Instance())
        events->SendEvent(eventId, std::move(data));
}

} // namespace

// --- Pack rows and the bundle pager ----------------------------------------------------------------------------

void PackListItem::Setup(PackInfo& pack) {
    GameManager* manager = game();
    // Named after its pack, so that a script can tap it.
    object().setName("Pack_" + pack.packId);
    if (Text* text = nameText.get())
        text->text = pack.packName;
    if (Text* text = descriptionText.get())
        text->text = pack.packDescription;
    const bool locked = manager && manager->IsPackLocked(pack);
    if (Object* lock = lockedContainer.get())
        lock->setActive(locked);
    if (ProgressBar* bar = progressBarContainer.get())
        bar->object().setActive(!locked);
    if (Object* coins = coinsLockedContainer.get())
        coins->setActive(locked && pack.unlockType == PackUnlockType::Coins);
    if (Object* stars = starsLockedContainer.get())
        stars->setActive(locked && pack.unlockType == PackUnlockType::Stars);
    if (locked) {
        if (pack.unlockType == PackUnlockType::Stars)
            if (Text* text = starsUnlockAmountText.get())
                text->text = std::to_string(pack.unlockAmount);
        if (pack.unlockType == PackUnlockType::Coins)
            if (Text* text = coinsUnlockAmountText.get())
                text->text = std::to_string(pack.unlockAmount);
        return;
    }
    const int completed = manager ? manager->GetNumCompletedLevels(pack) : 0;
    const auto count = static_cast<int>(pack.levelFiles.size());
    if (ProgressBar* bar = progressBarContainer.get())
        bar->SetProgress(manager ? manager->GetPackProgress(pack) : 0);
    if (Text* text = progressText.get())
        text->text = fmt::format("{} / {}", completed, count);
}

void BundleScreen::Initialize() {
    Screen::Initialize();
    GameManager* manager = game();
    const bool several = manager && manager->BundleInfos().size() > 1;
    if (Button* left = leftBundleButton.get())
        left->object().setActive(several);
    if (Button* right = rightBundleButton.get())
        right->object().setActive(several);
    m_packListPools.clear();
    Object& pools = ObjectPool::CreatePoolContainer(object(), "pool_container");
    if (manager)
        for (const auto& bundle : manager->BundleInfos())
            m_packListPools.push_back(std::make_unique<ObjectPool>(bundle->packListItemTemplate, 1, pools,
                                                                   ObjectPool::PoolBehaviour::ActiveState));
    m_previousBundleIndex = -1;
    SetBundleIndex(0);
    m_active = packListContainer;
}

RectTransform* BundleScreen::NonActivePackListContainer() const {
    return m_active == packListContainerClone.get() ? packListContainer.get() : packListContainerClone.get();
}

void BundleScreen::SetBundleIndex(int index) {
    GameManager* manager = game();
    if (!manager || index < 0 || index >= static_cast<int>(manager->BundleInfos().size()))
        return;
    m_currentBundleIndex = index;
    send(GameEventManager::BundleSelectedEventId, {manager->BundleInfos()[static_cast<std::size_t>(index)].get()});
}

void BundleScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    UpdateUI(false);
}

void BundleScreen::UpdateUI(bool animate) {
    GameManager* manager = game();
    if (!manager || m_currentBundleIndex < 0 || m_currentBundleIndex >= static_cast<int>(m_packListPools.size()))
        return;
    RectTransform* target = animate ? NonActivePackListContainer() : m_active.get();
    RectTransform* outgoing = m_active.get();
    if (!target || !outgoing)
        return;
    // The page is emptied first: its rows, of whatever bundle, go back to their pools.
    for (Object* child : target->object().children())
        if (child && child->get<minigame::PoolObject>())
            ObjectPool::ReturnObjectToPool(*child);
    BundleInfo& bundle = *manager->BundleInfos()[static_cast<std::size_t>(m_currentBundleIndex)];
    UpdateBundleHeader(bundle, animate);
    ObjectPool& pool = *m_packListPools[static_cast<std::size_t>(m_currentBundleIndex)];
    for (const auto& pack : bundle.packInfos) {
        auto* row = pool.Get<PackListItem>(target->object());
        if (!row)
            continue;
        row->Setup(*pack);
        row->Data = pack.get();
        row->OnListItemClicked = [this](int index, const std::any& data) { OnPackItemSelected(index, data); };
    }
    if (ScrollRect* scroll = packListScrollRect.get()) {
        scroll->content = target;
        target->setAnchoredPosition({target->anchoredPosition().x, 0});
    }
    if (animate) {
        if (ScrollRect* scroll = packListScrollRect.get())
            scroll->setEnabled(false);
        m_isAnimatingContainers = true;
        const float width = RectT() ? RectT()->width() : 720;
        const bool toLeft = m_currentBundleIndex < m_previousBundleIndex;
        UIAnimation& out = UIAnimation::PositionX(*outgoing, 0, toLeft ? width : -width, kSlideSeconds);
        out.style = UIAnimation::Style::EaseOut;
        out.Play();
        UIAnimation& in = UIAnimation::PositionX(*target, toLeft ? -width : width, 0, kSlideSeconds);
        in.style = UIAnimation::Style::EaseOut;
        Handle<BundleScreen> self = this;
        in.OnAnimationFinished = [self](Object&) {
            if (BundleScreen* screen = self.get()) {
                if (ScrollRect* scroll = screen->packListScrollRect.get())
                    scroll->setEnabled(true);
                screen->m_isAnimatingContainers = false;
            }
        };
        in.Play();
    }
    m_active = target;
}

void BundleScreen::OnLeftButtonClicked() {
    if (m_isAnimatingContainers || m_currentBundleIndex <= 0)
        return;
    m_previousBundleIndex = m_currentBundleIndex;
    SetBundleIndex(m_currentBundleIndex - 1);
    UpdateUI(true);
}

void BundleScreen::OnRightButtonClicked() {
    GameManager* manager = game();
    if (m_isAnimatingContainers || !manager ||
        m_currentBundleIndex + 1 >= static_cast<int>(manager->BundleInfos().size()))
        return;
    m_previousBundleIndex = m_currentBundleIndex;
    SetBundleIndex(m_currentBundleIndex + 1);
    UpdateUI(true);
}

void BundleScreen::UpdateBundleHeader(BundleInfo& bundle, bool animate) {
    GameManager* manager = game();
    const int count = manager ? static_cast<int>(manager->BundleInfos().size()) : 0;
    if (Button* left = leftBundleButton.get())
        left->interactable = m_currentBundleIndex > 0;
    if (Button* right = rightBundleButton.get())
        right->interactable = m_currentBundleIndex < count - 1;
    if (Text* text = bundleText.get()) {
        if (animate)
            UIAnimation::SwapText(*text, bundle.bundleName, kSlideSeconds);
        else
            text->text = bundle.bundleName;
    }
}

void BundleScreen::OpenPack(PackInfo& pack) {
    send(GameEventManager::PackSelectedEventId, {&pack});
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->Show("pack_levels");
}

void BundleScreen::OnPackItemSelected(int /*index*/, const std::any& data) {
    auto* const* pack = std::any_cast<PackInfo*>(&data);
    GameManager* manager = game();
    PopupManager* popups = PopupManager::Instance();
    if (!pack || !*pack || !manager)
        return;
    if (!manager->IsPackLocked(**pack)) {
        OpenPack(**pack);
        return;
    }
    if (!popups)
        return;
    if ((*pack)->unlockType == PackUnlockType::Stars) {
        popups->Show("not_enough_stars");
    } else if ((*pack)->unlockType == PackUnlockType::Coins) {
        const minigame::PopupData offer{manager->BundleInfos()[static_cast<std::size_t>(m_currentBundleIndex)].get(),
                                        *pack};
        Handle<BundleScreen> self = this;
        popups->Show("purchase_pack", &offer, [self](bool cancelled, const minigame::PopupData* outData) {
            if (BundleScreen* screen = self.get())
                screen->OnPurchasePackPopupClosed(cancelled, outData);
        });
    }
}

void BundleScreen::OnPurchasePackPopupClosed(bool cancelled, const minigame::PopupData* outData) {
    GameManager* manager = game();
    if (cancelled || !manager || !outData || outData->empty())
        return;
    auto* const* pack = std::any_cast<PackInfo*>(&(*outData)[0]);
    if (!pack || !*pack)
        return;
    if (manager->TryUnlockPackWithCoins(**pack)) {
        UpdateUI(false);
        OpenPack(**pack);
    } else if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show("not_enough_coins");
    }
}

void PurchasePackPopup::OnShowing(const minigame::PopupData* inData) {
    Popup::OnShowing(inData);
    m_packInfo = nullptr;
    if (!inData || inData->size() < 2)
        return;
    auto* const* bundle = std::any_cast<BundleInfo*>(&(*inData)[0]);
    auto* const* pack = std::any_cast<PackInfo*>(&(*inData)[1]);
    if (!bundle || !*bundle || !pack || !*pack)
        return;
    m_packInfo = *pack;
    if (Text* text = messageText.get())
        text->text = fmt::format("Unlock pack {} - {} for:", (*bundle)->bundleName, (*pack)->packName);
    if (Text* text = amountText.get())
        text->text = "x " + std::to_string((*pack)->unlockAmount);
}

void PurchasePackPopup::Unlock() {
    if (!m_packInfo)
        return;
    const minigame::PopupData chosen{m_packInfo};
    Hide(false, &chosen);
}

// --- The level list --------------------------------------------------------------------------------------------

void LevelListItem::Setup(LevelData* const& level) {
    GameManager* manager = game();
    if (!level || !manager)
        return;
    object().setName(fmt::format("Level{}", level->LevelIndex() + 1));
    if (Text* text = levelNumberText.get())
        text->text = std::to_string(level->LevelIndex() + 1);
    if (manager->IsLevelCompleted(*level))
        SetCompleted(manager->HasEarnedStar(*level));
    else if (manager->IsLevelLocked(*level))
        SetLocked();
    else
        SetPlayable();
    if (Image* selected = selectedImage.get())
        selected->object().setActive(level->LevelIndex() == manager->GetLastCompleteStage(*level) + 1);
}

namespace {

void enable(const Handle<Image>& image, bool on) {
    if (Image* shown = image.get())
        shown->object().setActive(on);
}

} // namespace

void LevelListItem::SetCompleted(bool starEarned) {
    enable(starBlankImage, !starEarned);
    enable(starImage, starEarned);
    enable(lockedIcon, false);
    if (Object* cover = lockedCover.get())
        cover->setActive(false);
}

void LevelListItem::SetLocked() {
    enable(starBlankImage, false);
    enable(starImage, false);
    enable(lockedIcon, true);
    if (Object* cover = lockedCover.get())
        cover->setActive(true);
}

void LevelListItem::SetPlayable() {
    enable(starBlankImage, true);
    enable(starImage, false);
    enable(lockedIcon, false);
    if (Object* cover = lockedCover.get())
        cover->setActive(false);
}

void LevelListScreen::Initialize() {
    if (GameManager* manager = game();
        manager && !manager->BundleInfos().empty() && !manager->BundleInfos().front()->packInfos.empty())
        UpdateList(*manager->BundleInfos().front()->packInfos.front());
    Screen::Initialize();
    // The list follows the pack that was picked.
    if (auto* events = GameEventManager::Instance())
        events->RegisterEventHandler(
            GameEventManager::PackSelectedEventId,
            [this](const std::string& id, const minigame::EventData& data) { OnPackSelected(id, data); });
}

void LevelListScreen::UpdateList(PackInfo& pack) {
    m_currentPackInfo = &pack;
    if (Text* text = packNameText.get())
        text->text = "LEVEL";
    if (m_levelListHandler) {
        m_levelListHandler->UpdateDataObjects(pack.LevelDatas());
        return;
    }
    if (!levelListContainer || !levelListScrollRect)
        return;
    m_levelListHandler = std::make_unique<RecyclableListHandler<LevelData*>>(
        pack.LevelDatas(), levelListItemTemplate, levelListItemSize, *levelListContainer, *levelListScrollRect);
    m_levelListHandler->OnListItemClicked = [this](LevelData* const& level) { OnLevelListItemClicked(level); };
    m_levelListHandler->Setup();
}

void LevelListScreen::OnPackSelected(const std::string& /*eventId*/, const minigame::EventData& data) {
    auto* const* pack = data.empty() ? nullptr : std::any_cast<PackInfo*>(&data[0]);
    if (pack && *pack && *pack != m_currentPackInfo)
        UpdateList(**pack);
}

float LevelListScreen::ScrollPosition(int levelIndex, float contentHeight, float viewHeight) {
    const float range = contentHeight - viewHeight;
    if (range <= 0)
        return 1;
    // The row before it stays in view too, with the levels just solved.
    const int row = std::max(0, levelIndex / kLevelsPerRow - 1);
    const float offset = static_cast<float>(row) * kRowPitch;
    return 1 - std::clamp(offset / range, 0.0f, 1.0f);
}

void LevelListScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    if (m_levelListHandler)
        m_levelListHandler->Refresh();
    GameManager* manager = game();
    if (manager && levelListContainer && levelListScrollRect && m_currentPackInfo) {
        // The list opens on the pack's next level to play.
        Layout::update(levelListContainer->object());
        const RectTransform* view = levelListScrollRect->viewport.get();
        levelListScrollRect->setVerticalNormalizedPosition(
            ScrollPosition(manager->GetNumCompletedLevels(*m_currentPackInfo), levelListContainer->height(),
                           view ? view->height() : 0));
    }
}

void LevelListScreen::OnLevelListItemClicked(LevelData* level) {
    GameManager* manager = game();
    if (!level || !manager || !m_currentPackInfo || manager->IsLevelLocked(*level))
        return;
    manager->StartLevel(*m_currentPackInfo, *level);
}

void LevelListScreen::OnClickQuit() {
    if (GameManager* manager = game())
        stageLog(manager->NumLevelsProgressed() + 1, "ig11");
    click();
    minigame::MiniGameBridge::QuitGame();
}

// --- The game screen -------------------------------------------------------------------------------------------

void GameScreen::Initialize() {
    Screen::Initialize();
    GameManager* manager = game();
    if (Text* text = hintCostText.get())
        text->text = std::to_string(manager ? manager->HintCoinCost() : 0);
    if (GameArea* area = gameArea.get()) {
        area->Initialize();
        area->activeLevelNumber = activeLevelNumber;
        Handle<GameScreen> self = this;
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
    const bool festive = vqQuenmarshMng::inst && vqQuenmarshMng::inst->GetBool("eventXMas", false);
    GameSnd::PlayMusic(festive ? "Music_ingameXMas.mp3" : "Music_ingame.mp3", true);
    SetupGameArea();
}

void GameScreen::SetupGameArea() {
    GameManager* manager = game();
    GameArea* area = gameArea.get();
    if (manager && area && manager->ActiveLevelData() && manager->ActiveLevelSaveData())
        area->SetupLevel(*manager->ActiveLevelData(), *manager->ActiveLevelSaveData());
}

void GameScreen::OnLevelCompleted() {
    GameSnd::StopMusic();
    send(GameEventManager::ActiveLevelCompletedEventId);
}

void GameScreen::OnHintClicked() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Show("game_hint");
}

void GameScreen::OnClickSound() {
    click();
}

// --- The top bar -----------------------------------------------------------------------------------------------

void TopBar::start() {
    if (CanvasGroup* group = backButton.get())
        group->alpha = 0;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->OnSwitchingScreens.add(
            [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
    if (auto* events = GameEventManager::Instance()) {
        events->RegisterEventHandler(GameEventManager::LevelStartedEventId,
                                     [this](const std::string&, const minigame::EventData&) { OnLevelStarted(); });
        events->RegisterEventHandler(GameEventManager::BundleSelectedEventId,
                                     [this](const std::string&, const minigame::EventData& data) {
                                         if (!data.empty())
                                             m_selectedBundle = std::any_cast<BundleInfo*>(data[0]);
                                     });
    }
}

void TopBar::FadeBackButton(float to) {
    if (CanvasGroup* group = backButton.get()) {
        UIAnimation& fade = UIAnimation::Alpha(*group, to, kFadeSeconds);
        fade.style = UIAnimation::Style::EaseOut;
        fade.Play();
    }
}

void TopBar::OnSwitchingScreens(const std::string& from, const std::string& to) {
    ScreenManager* screens = ScreenManager::Instance();
    const std::string home = screens ? screens->HomeScreenId() : "main";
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
    if (screens && screens->CurrentScreenId() == "game")
        text->text = header;
    else
        UIAnimation::SwapText(*text, header, kSwapSeconds);
}

// --- The coin fly-in -------------------------------------------------------------------------------------------

void CoinAnimationController::Play(Object& coinObject, int amount,
                                   std::function<void(int, int)> onCoinFinishedAnimating) {
    if (!m_made) {
        m_made = true;
        m_animatingCoins.clear();
        amountPerCoin = std::max(amountPerCoin, 1);
    }
    m_onCoinFinishedAnimating = std::move(onCoinFinishedAnimating);
    m_amountOfCoinsGiven = amount;
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->Play("coins_rewarded");
    AnimateCoins(coinObject, amount);
}

void CoinAnimationController::AnimateCoins(Object& coinObject, int amount) {
    const int n = static_cast<int>(std::ceil(static_cast<float>(amount) / static_cast<float>(amountPerCoin)));
    m_numCoinsFinished = 0;
    Handle<RectTransform> source = &RectTransform::of(coinObject);
    for (int i = 1; i <= n; ++i)
        startRoutine(AnimateCoin(source, i, n));
}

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
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setAnchoredPosition(minigame::utilities::SwitchToRectTransform(*source, *container));
    rect.setSizeDelta(source->sizeDelta());
    Handle<RectTransform> coin = &rect;
    co_await ExplodeCoinOut(coin);
    RectTransform* marker = animateToMarker.get();
    if (!coin || !marker)
        co_return;
    const Vec2 target = minigame::utilities::SwitchToRectTransform(*marker, *container);
    const float duration = animationDuration + Random::range(-0.1f, 0.1f);
    for (UIAnimation* tween : {&UIAnimation::Width(*coin, marker->sizeDelta().x, duration),
                               &UIAnimation::Height(*coin, marker->sizeDelta().y, duration),
                               &UIAnimation::PositionX(*coin, target.x, duration)}) {
        tween->style = UIAnimation::Style::EaseIn;
        tween->Play();
    }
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
    co_await waitUntil([flight] { return !flight || !flight->IsPlaying(); });
}

void CoinAnimationController::Landed(Object& coin, int n) {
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
    if (m_numCoinsFinished >= n)
        wallet->UpdateCurrencyText("coins", -1);
    else
        wallet->UpdateCurrencyText("coins",
                                   wallet->GetAmount("coins") - (m_amountOfCoinsGiven / n) * (n - m_numCoinsFinished));
}

void CoinAnimationController::ResetUI() {
    stopAllRoutines();
    for (const Handle<Object>& coin : m_animatingCoins)
        if (Object* shown = coin.get())
            shown->destroy();
    m_animatingCoins.clear();
}

// --- The level-complete popup ----------------------------------------------------------------------------------

void LevelCompletePopup::Initialize(minigame::PopupManager* manager) {
    Popup::Initialize(manager);
    if (Text* text = starMessageText.get())
        m_originalMessageText = text->text;
}

void LevelCompletePopup::SetPopupInteractable(bool interactable) {
    CanvasGroup& group = CG();
    group.interactable = interactable;
    group.blocksRaycasts = interactable;
}

void LevelCompletePopup::OnShowing(const minigame::PopupData* inData) {
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowRectBanner(true);
    Popup::OnShowing(inData);
    if (!inData || inData->size() < GameManager::kResultSize)
        return;
    const minigame::PopupData& r = *inData;
    const auto flag = [&](std::size_t i) { return std::any_cast<bool>(r[i]); };
    const auto number = [&](std::size_t i) { return std::any_cast<int>(r[i]); };
    const bool first = flag(0), hadStar = flag(1), newStar = flag(2), lastOfPack = flag(3);
    const int before = number(4), after = number(5), perReward = std::max(1, number(6)), coins = number(7);
    const int solution = number(8);
    if (CoinAnimationController* controller = coinAnimationController.get())
        controller->ResetUI();
    if (Object* reward = coinRewardObject.get())
        reward->setActive(true);
    if (CanvasGroup* group = rewardCoinContainer.get()) {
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
    float delay = animDuration + 0.25f;
    if (newStar) {
        PlayStarEarnedAnimation(delay);
        if (first)
            delay += 1.0f;
    } else if (hadStar) {
        if (Image* star = starImage.get()) {
            star->color.a = 1;
            star->transform().setLocalScale(1);
        }
    } else if (Text* text = starMessageText.get()) {
        text->text = fmt::format(fmt::runtime(m_originalMessageText), solution);
    }
    ProgressBar* bar = rewardProgressBar.get();
    const auto share = [&](int count) { return static_cast<float>(count) / static_cast<float>(perReward); };
    if (first) {
        if (bar)
            bar->SetProgressAnimated(share(before), share(after), RewardProgressAnimDuration, delay);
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
    if (CoinAnimationController* controller = coinAnimationController.get())
        controller->stopAllRoutines();
    stopAllRoutines();
}

void LevelCompletePopup::PlayStarEarnedAnimation(float startDelay) {
    Image* star = starImage.get();
    if (!star)
        return;
    for (const auto type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY}) {
        UIAnimation& scale = UIAnimation::CreateAnimation(type, star->object(), false, 2, 1, StarEarnedAnimDuration);
        scale.style = UIAnimation::Style::Custom;
        scale.animationCurve = starEarnedAnimCurve;
        scale.startOnFirstFrame = true;
        scale.startDelay = startDelay;
        scale.Play();
    }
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
    reward->setActive(false);
    SetPopupInteractable(false);
    Handle<LevelCompletePopup> self = this;
    controller->Play(*reward, amountOfCoins, [self](int landed, int coins) {
        if (LevelCompletePopup* popup = self.get(); popup && landed == coins)
            popup->SetPopupInteractable(true);
    });
}

// --- The hint and pause popups --------------------------------------------------------------------------------

void uiHintMgPopup::GrantHint() {
    if (GameManager* manager = game())
        manager->TryUseHint();
    if (GameArea* area = gameArea.get())
        area->DisplayHint();
}

int uiHintMgPopup::ActiveLevelNumber() const {
    return activeLevelNumber();
}

int uiPausePopup::ActiveLevelNumber() const {
    return activeLevelNumber();
}

} // namespace tw::Vel::Brambleslide

namespace tw::Vel {

void SettingsPopup::start() {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds)
        return;
    if (ToggleSlider* music = musicToggle.get()) {
        music->SetToggle(sounds->IsMusicOn, false);
        music->OnValueChanged = [](bool isOn) {
            if (SoundManager* manager = SoundManager::Instance())
                manager->SetSoundTypeOnOff(minigame::SoundType::Music, isOn);
        };
    }
    if (ToggleSlider* sound = soundToggle.get()) {
        sound->SetToggle(sounds->IsSoundEffectsOn, false);
        sound->OnValueChanged = [](bool isOn) {
            if (SoundManager* manager = SoundManager::Instance())
                manager->SetSoundTypeOnOff(minigame::SoundType::SoundEffect, isOn);
        };
    }
}

} // namespace tw::Vel
