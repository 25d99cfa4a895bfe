#include "minigames/lines/Screens.h"

#include "minigames/common/MiniGameBridge.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/GameSnd.h"
#include "services/vqAdsBase.h"
#include "services/vqStageLogMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::WL::Wickerlace {
namespace {

/// The number of elements the level-complete popup reads.
constexpr std::size_t kResultSize = 10;
constexpr float kTopBarFadeSeconds = 0.35f;

void click() {
    GameSnd::Play("click");
}

void stageLog(int levelNumber, std::string_view code) {
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->Stage(levelNumber, code, 1);
}

GameManagerWickerlace* game() {
    return GameManagerWickerlace::Instance();
}

int activeLevelNumber() {
    GameManagerWickerlace* manager = game();
    return manager && manager->ActiveLevelDataWickerlace() ? manager->ActiveLevelDataWickerlace()->LevelIndex() + 1 : 0;
}

} // namespace

// --- Pack rows and the bundle pager ----------------------------------------------------------------------------

void PackListItemWickerlace::Setup(PackInfoWickerlace& pack) {
    GameManagerWickerlace* manager = game();
    object().setName("Pack_" + pack.packId);
    if (Text* text = nameText.get())
        text->text = pack.packName;
    if (Text* text = descriptionText.get())
        text->text = pack.packDescription;
    const bool locked = manager && manager->IsPackLocked(pack);
    if (Object* lock = lockedContainer.get())
        lock->setActive(locked);
    if (ProgressBarWickerlace* bar = progressBarContainer.get())
        bar->object().setActive(!locked);
    if (Object* stars = starsLockedContainer.get())
        stars->setActive(locked && pack.unlockType == PackUnlockType::Stars);
    if (locked) {
        if (pack.unlockType == PackUnlockType::Stars)
            if (Text* text = starAmountText.get())
                text->text = fmt::format("Collect {} ", pack.unlockStarsAmount);
        return;
    }
    const int completed = manager ? manager->GetNumCompletedLevels(pack) : 0;
    const auto count = static_cast<int>(pack.levelFiles.size());
    if (ProgressBarWickerlace* bar = progressBarContainer.get())
        bar->SetProgress(count > 0 ? static_cast<float>(completed) / static_cast<float>(count) : 0);
    if (Text* text = progressText.get())
        text->text = fmt::format("{} / {}", completed, count);
}

void BundleScreenWickerlace::Initialize() {
    ScreenWickerlace::Initialize();
    m_packListPools.clear();
    if (GameManagerWickerlace* manager = game(); manager && packListContainer)
        for (const auto& bundle : manager->BundleInfosWickerlace())
            m_packListPools.push_back(
                std::make_unique<ObjectPoolWickerlace>(bundle->packListItemTemplate, 1, packListContainer->object(),
                                                       ObjectPoolWickerlace::PoolBehaviour::ActiveState));
    m_previousBundleIndex = -1;
    SetBundleIndex(0);
    m_active = packListContainer;
}

RectTransform* BundleScreenWickerlace::NonActivePackListContainer() const {
    return m_active == packListContainerClone.get() ? packListContainer.get() : packListContainerClone.get();
}

void BundleScreenWickerlace::SetBundleIndex(int index) {
    m_currentBundleIndex = index;
    GameManagerWickerlace* manager = game();
    if (!manager || index < 0 || index >= static_cast<int>(manager->BundleInfosWickerlace().size()))
        return;
    BundleInfoWickerlace* bundle = manager->BundleInfosWickerlace()[static_cast<std::size_t>(index)].get();
    if (auto* events = GameEventManagerWickerlace::Instance())
        events->SendEvent(GameEventManagerWickerlace::kBundleSelected, {bundle});
}

void BundleScreenWickerlace::Show(bool back, bool immediate) {
    ScreenWickerlace::Show(back, immediate);
    UpdateUI(false);
}

void BundleScreenWickerlace::UpdateUI(bool animate) {
    GameManagerWickerlace* manager = game();
    if (!manager || m_currentBundleIndex < 0 || m_currentBundleIndex >= static_cast<int>(m_packListPools.size()))
        return;
    RectTransform* target = animate ? NonActivePackListContainer() : m_active.get();
    RectTransform* outgoing = m_active.get();
    if (!target || !outgoing)
        return;
    // The page is emptied first: rows of any bundle that an earlier page left in it go back to their pools.
    for (const auto& pool : m_packListPools)
        for (const auto& mark : pool->PoolObjects())
            if (PoolObjectWickerlace* row = mark.get();
                row && !row->isInPool && row->object().parent() == &target->object())
                pool->ReturnObjectToPool(*row);
    BundleInfoWickerlace& bundle = *manager->BundleInfosWickerlace()[static_cast<std::size_t>(m_currentBundleIndex)];
    UpdateBundleHeader(bundle, animate);
    ObjectPoolWickerlace& pool = *m_packListPools[static_cast<std::size_t>(m_currentBundleIndex)];
    for (const auto& pack : bundle.packInfos) {
        auto* row = pool.Get<PackListItemWickerlace>(target->object());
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
        UIAnimationWickerlace& out =
            UIAnimationWickerlace::PositionX(*outgoing, 0, toLeft ? width : -width, kSlideSeconds);
        out.style = UIAnimationWickerlace::Style::EaseOut;
        out.Play();
        UIAnimationWickerlace& in =
            UIAnimationWickerlace::PositionX(*target, toLeft ? -width : width, 0, kSlideSeconds);
        in.style = UIAnimationWickerlace::Style::EaseOut;
        Handle<BundleScreenWickerlace> self = this;
        in.OnAnimationFinished = [self](Object&) {
            if (BundleScreenWickerlace* screen = self.get()) {
                if (ScrollRect* scroll = screen->packListScrollRect.get())
                    scroll->setEnabled(true);
                screen->m_isAnimatingContainers = false;
            }
        };
        in.Play();
    }
    m_active = target;
}

void BundleScreenWickerlace::OnLeftButtonClicked() {
    if (m_isAnimatingContainers)
        return;
    m_previousBundleIndex = m_currentBundleIndex;
    SetBundleIndex(m_currentBundleIndex - 1);
    UpdateUI(true);
}

void BundleScreenWickerlace::OnRightButtonClicked() {
    if (m_isAnimatingContainers)
        return;
    m_previousBundleIndex = m_currentBundleIndex;
    SetBundleIndex(m_currentBundleIndex + 1);
    UpdateUI(true);
}

void BundleScreenWickerlace::UpdateBundleHeader(BundleInfoWickerlace& bundle, bool animate) {
    GameManagerWickerlace* manager = game();
    const int count = manager ? static_cast<int>(manager->BundleInfosWickerlace().size()) : 0;
    if (Button* left = leftBundleButton.get())
        left->interactable = m_currentBundleIndex > 0;
    if (Button* right = rightBundleButton.get())
        right->interactable = m_currentBundleIndex < count - 1;
    if (Text* text = bundleText.get()) {
        if (animate)
            UIAnimationWickerlace::SwapText(*text, bundle.bundleName, kSlideSeconds);
        else
            text->text = bundle.bundleName;
    }
}

void BundleScreenWickerlace::OnPackItemSelected(int /*index*/, const std::any& data) {
    auto* const* pack = std::any_cast<PackInfoWickerlace*>(&data);
    GameManagerWickerlace* manager = game();
    if (!pack || !*pack || !manager || manager->IsPackLocked(**pack))
        return;
    if (auto* events = GameEventManagerWickerlace::Instance())
        events->SendEvent(GameEventManagerWickerlace::kPackSelected, {*pack});
    if (ScreenManagerWickerlace* screens = ScreenManagerWickerlace::Instance())
        screens->Show("pack_levels");
}

// --- The level list --------------------------------------------------------------------------------------------

void LevelListItemWickerlace::Setup(LevelDataWickerlace* const& level) {
    GameManagerWickerlace* manager = game();
    if (!level || !manager)
        return;
    // Named after its level, so that a script can tap it.
    object().setName(fmt::format("Level{}", level->LevelIndex() + 1));
    if (Text* text = levelNumberText.get())
        text->text = std::to_string(level->LevelIndex() + 1);
    const auto show = [](const Handle<Image>& image, bool visible) {
        if (Image* shown = image.get())
            shown->object().setActive(visible);
    };
    show(m_LockCoverImage, false);
    for (const auto* icon : {&starIcon, &completeIcon, &lockedIcon, &playIcon})
        show(*icon, false);
    if (manager->HasEarnedStar(*level)) {
        show(starIcon, true);
    } else if (manager->IsLevelCompleted(*level)) {
        show(completeIcon, true);
    } else if (manager->IsLevelLocked(*level)) {
        show(lockedIcon, true);
        show(m_LockCoverImage, true);
    } else {
        // Open and not yet played: the same mark as a level done without its star; the selection mark tells the
        // next level to play.
        show(completeIcon, true);
    }
    show(selectedImage, level->LevelIndex() == manager->GetLastCompleteStage(*level) + 1);
}

void LevelListScreenWickerlace::Initialize() {
    if (GameManagerWickerlace* manager = game(); manager && !manager->BundleInfosWickerlace().empty() &&
                                                 !manager->BundleInfosWickerlace().front()->packInfos.empty())
        UpdateList(*manager->BundleInfosWickerlace().front()->packInfos.front());
    ScreenWickerlace::Initialize();
    if (auto* events = GameEventManagerWickerlace::Instance())
        events->RegisterEventHandler(
            GameEventManagerWickerlace::kPackSelected,
            [this](const std::string& id, const minigame::EventData& data) { OnPackSelected(id, data); });
}

void LevelListScreenWickerlace::UpdateList(PackInfoWickerlace& pack) {
    m_currentPackInfo = &pack;
    if (Text* text = packNameText.get())
        text->text = pack.packName;
    if (m_levelListHandler) {
        m_levelListHandler->UpdateDataObjects(pack.LevelDatas());
        return;
    }
    if (!levelListContainer || !levelListScrollRect)
        return;
    m_levelListHandler = std::make_unique<RecyclableListHandlerWickerlace<LevelDataWickerlace*>>(
        pack.LevelDatas(), levelListItemTemplate, levelListItemSize, *levelListContainer, *levelListScrollRect);
    m_levelListHandler->OnListItemClicked = [this](LevelDataWickerlace* const& level) {
        OnLevelListItemClicked(level);
    };
    m_levelListHandler->Setup();
}

void LevelListScreenWickerlace::OnPackSelected(const std::string& /*eventId*/, const minigame::EventData& data) {
    auto* const* pack = data.empty() ? nullptr : std::any_cast<PackInfoWickerlace*>(&data[0]);
    if (pack && *pack && *pack != m_currentPackInfo)
        UpdateList(**pack);
}

float LevelListScreenWickerlace::ScrollPosition(int levelCount, int lastCompleted, float containerHeight) {
    const float range = containerHeight - kViewAllowance;
    if (range <= 0)
        return 1;
    const float position = static_cast<float>(levelCount - lastCompleted + 1) * kLevelsPerRowFactor * kRowPitch / range;
    return std::clamp(position, 0.0f, 1.0f);
}

void LevelListScreenWickerlace::Show(bool back, bool immediate) {
    ScreenWickerlace::Show(back, immediate);
    GameManagerWickerlace* manager = game();
    if (manager && levelListContainer && levelListScrollRect && !manager->BundleInfosWickerlace().empty() &&
        !manager->BundleInfosWickerlace().front()->packInfos.empty()) {
        const auto count =
            static_cast<int>(manager->BundleInfosWickerlace().front()->packInfos.front()->levelFiles.size());
        const int last = Preferences::getInt(GameManagerWickerlace::kLastCompletedKey, 1);
        Layout::update(levelListContainer->object());
        levelListScrollRect->setVerticalNormalizedPosition(ScrollPosition(count, last, levelListContainer->height()));
    }
    // Every show: a level finished since the last one shows its new state.
    if (m_levelListHandler)
        m_levelListHandler->Refresh();
}

void LevelListScreenWickerlace::OnLevelListItemClicked(LevelDataWickerlace* level) {
    GameManagerWickerlace* manager = game();
    if (!level || !manager || !m_currentPackInfo || manager->IsLevelLocked(*level))
        return;
    click();
    manager->StartLevel(*m_currentPackInfo, *level);
}

void LevelListScreenWickerlace::OnClickQuit() {
    click();
    if (GameManagerWickerlace* manager = game())
        stageLog(manager->NumLevelsProgressedWickerlace() + 1, "ig11");
    minigame::MiniGameBridge::QuitGame();
}

// --- The gift and the level-complete popup ---------------------------------------------------------------------

void GiftBoxWickerlace::awake() {
    m_originalParent = object().parent() ? object().parent()->handle() : Handle<Object>();
    m_originalScale = transform().localScale();
    m_originalPosition = RectTransform::of(object()).anchoredPosition();
}

void GiftBoxWickerlace::ResetUI() {
    for (const auto* group : {&giftBase, &giftContainer, &giftTop})
        if (CanvasGroup* shown = group->get())
            UIAnimationWickerlace::DestroyAllAnimations(shown->object());
    UIAnimationWickerlace::DestroyAllAnimations(object());
    if (Object* parent = m_originalParent.get(); parent && object().parent() != parent)
        object().setParent(parent, true);
    transform().setLocalScale(m_originalScale);
    RectTransform::of(object()).setAnchoredPosition(m_originalPosition);
    if (CanvasGroup* contents = giftContainer.get()) {
        contents->object().setActive(false);
        contents->alpha = 1;
        RectTransform::of(contents->object()).setAnchoredPosition({0, 0});
    }
    for (const auto* group : {&giftBase, &giftTop})
        if (CanvasGroup* shown = group->get()) {
            shown->object().setActive(true);
            shown->alpha = 1;
        }
    if (CanvasGroup* lid = giftTop.get())
        RectTransform::of(lid->object()).setAnchoredPosition({0, 0});
}

Routine GiftBoxWickerlace::PlayOpenAnimation() {
    if (CanvasGroup* contents = giftContainer.get())
        contents->object().setActive(false);
    RectTransform& box = RectTransform::of(object());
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
    co_await waitUntil([growing] { return !growing || !growing->IsPlaying(); });
    (void)box;
    co_await wait(0.5f);
    if (CanvasGroup* lid = giftTop.get()) {
        UIAnimationWickerlace& lift = UIAnimationWickerlace::PositionY(RectTransform::of(lid->object()), 100, 0.5f);
        lift.style = UIAnimationWickerlace::Style::EaseOut;
        lift.Play();
        UIAnimationWickerlace& fade = UIAnimationWickerlace::Alpha(*lid, 0, 0.5f);
        fade.style = UIAnimationWickerlace::Style::EaseOut;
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

std::string LevelCompletePopupWickerlace::ColorHex() const {
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return fmt::format("{:02X}{:02X}{:02X}", byte(numMovesColor.r), byte(numMovesColor.g), byte(numMovesColor.b));
}

void LevelCompletePopupWickerlace::OnShowing(const minigame::PopupData* inData) {
    PopupWickerlace::OnShowing(inData);
    ResetUI();
    if (!inData || inData->size() < kResultSize)
        return;
    const minigame::PopupData& r = *inData;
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
    const int start = before % perGift;
    const float total = static_cast<float>(perGift);
    if (isNew) {
        const int target = gift ? perGift : level % perGift;
        if (Text* text = giftProgressText.get())
            text->text = fmt::format("{} / {}", target, perGift);
        const float delay = animDuration + 0.25f + (earned ? StarEarnedAnimDuration : 0);
        if (bar)
            bar->SetProgressAnimated(static_cast<float>(start) / total, static_cast<float>(target) / total,
                                     GiftProgressAnimDuration, delay);
        if (gift)
            m_giveGiftAnimRoutine = startRoutine(PlayGiftAwardedAnimation(delay + 0.5f + 0.25f));
    } else {
        if (Text* text = giftProgressText.get())
            text->text = fmt::format("{} / {}", start, perGift);
        if (bar)
            bar->SetProgress(static_cast<float>(start) / total);
    }
}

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
    fade.startOnFirstFrame = true;
    fade.startDelay = animDuration;
    fade.Play();
}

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
    CanvasGroup* layer = giftAnimContainer.get();
    GiftBoxWickerlace* box = giftBox.get();
    if (!layer || !box)
        co_return;
    layer->object().setActive(true);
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
        shown->alpha = 1;
    }
    m_giveGiftAnimRoutine = {};
}

// --- The reduced result popup --------------------------------------------------------------------------------

void uiMiniResultWickerlace::ShowMREC() {
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowRectBanner(true);
}

void uiMiniResultWickerlace::OnPlayBGM() {
    playInGameMusic();
}

void uiMiniResultWickerlace::OnClickExitToLevelListForGameLog() {
    GameManagerWickerlace* manager = game();
    if (manager && manager->ActiveLevelDataWickerlace())
        stageLog(manager->ActiveLevelDataWickerlace()->LevelIndex() + 1, "rs6");
}

void uiMiniResultWickerlace::OnHiding(bool cancelled) {
    PopupWickerlace::OnHiding(cancelled);
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowRectBanner(false);
    stopAllRoutines();
}

// --- The hint and pause popups --------------------------------------------------------------------------------

void uiHintMgWickerlace::GrantHint() {
    if (GameManagerWickerlace* manager = game())
        manager->ShowHint();
}

int uiHintMgWickerlace::ActiveLevelNumber() const {
    return activeLevelNumber();
}

void uiHintMgWickerlace::OnClose() {
    click();
}

void uiHintMgWickerlace::onBackKeyClicked() {
    click();
}

int uiPausePopupWickerlace::ActiveLevelNumber() const {
    return activeLevelNumber();
}

// --- The top bar -----------------------------------------------------------------------------------------------

void TopBarWickerlace::start() {
    UpdateStarsText();
    if (ScreenManagerWickerlace* screens = ScreenManagerWickerlace::Instance())
        screens->OnSwitchingScreens.add(
            [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
    if (auto* events = GameEventManagerWickerlace::Instance()) {
        events->RegisterEventHandler(GameEventManagerWickerlace::kLevelStarted,
                                     [this](const std::string&, const minigame::EventData&) { OnLevelStarted(); });
        events->RegisterEventHandler(GameEventManagerWickerlace::kStarsIncreased,
                                     [this](const std::string&, const minigame::EventData&) { UpdateStarsText(); });
        events->RegisterEventHandler(GameEventManagerWickerlace::kBundleSelected,
                                     [this](const std::string&, const minigame::EventData& data) {
                                         if (!data.empty())
                                             m_selectedBundle = std::any_cast<BundleInfoWickerlace*>(data[0]);
                                     });
    }
}

void TopBarWickerlace::UpdateStarsText() {
    if (Text* text = starAmountText.get())
        if (GameManagerWickerlace* manager = game())
            text->text = std::to_string(manager->StarAmountWickerlace());
}

void TopBarWickerlace::OnSwitchingScreens(const std::string& from, const std::string& to) {
    ScreenManagerWickerlace* screens = ScreenManagerWickerlace::Instance();
    if (screens && (from == screens->HomeScreenId() || to == screens->HomeScreenId()))
        if (CanvasGroup* group = backButton.get()) {
            UIAnimationWickerlace& fade = UIAnimationWickerlace::Alpha(*group, 1, kTopBarFadeSeconds);
            fade.style = UIAnimationWickerlace::Style::EaseOut;
            fade.Play();
        }
    UpdateHeaderText(to);
}

void TopBarWickerlace::UpdateHeaderText(const std::string& toScreenId) {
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

namespace tw::WL::Quillstack {

void SettingsPopupWickerlace::start() {
    SoundManagerWickerlace* sounds = SoundManagerWickerlace::Instance();
    if (!sounds)
        return;
    if (ToggleSliderWickerlace* music = musicToggle.get()) {
        music->SetToggle(sounds->IsMusicOnWickerlace(), false);
        music->OnValueChanged = [](bool isOn) {
            if (SoundManagerWickerlace* manager = SoundManagerWickerlace::Instance())
                manager->SetSoundTypeOnOff(minigame::SoundType::Music, isOn);
        };
    }
    if (ToggleSliderWickerlace* sound = soundToggle.get()) {
        sound->SetToggle(sounds->IsSoundEffectsOnWickerlace(), false);
        sound->OnValueChanged = [](bool isOn) {
            if (SoundManagerWickerlace* manager = SoundManagerWickerlace::Instance())
                manager->SetSoundTypeOnOff(minigame::SoundType::SoundEffect, isOn);
        };
    }
}

} // namespace tw::WL::Quillstack
