#pragma once

// The screens through which both mini-games lead to a level: the bundle pager with its pack rows, and the level list
// of the pack that was picked with its tiles. `Game` names a game's types and singletons; a game's struct derives
// from `GameTraits`, which gives the types and the two singletons, and adds the rest:
//
//     static ScreenManager* screens();
//     static const std::vector<std::unique_ptr<Bundle>>& bundles(const Manager&);
//     static int numLevelsProgressed(const Manager&);
//     static const Level* activeLevel(const Manager&); // the level last started, or null
//     static constexpr const char* kBundleSelected, *kPackSelected, *kLevelStarted;
//     static constexpr const char* kLevelTileTemplate;
//     static constexpr float kRowPitch;              // a row of level tiles and the gap under it
//     static constexpr bool kClickOnLevel;           // a tap on an open level clicks
//     static constexpr bool kQuitLogsFirst;          // the quit logs before it clicks
//     static std::string levelListTitle(const Pack&);
//
// What else differs between the games is each screen's virtual hook.

#include "minigames/common/EventManager.h"
#include "minigames/common/GameFlow.h"
#include "minigames/common/MiniGameBridge.h"
#include "minigames/common/ObjectPool.h"
#include "minigames/common/RecyclableList.h"
#include "minigames/common/Screens.h"
#include "minigames/common/SoundManager.h"
#include "minigames/common/UIAnimation.h"
#include "minigames/common/Widgets.h"

#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/GameSnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace tw::minigame {

/// What every game's `Game` has alike: its types, its flow and event bus, and the number of the level in play.
template <typename Game, typename ManagerT, typename EventsT, typename BundleT, typename PackT, typename LevelT>
struct GameTraits {
    using Manager = ManagerT;
    using Events = EventsT;
    using Bundle = BundleT;
    using Pack = PackT;
    using Level = LevelT;

    /// The game flow, or null.
    static Manager* manager() { return Manager::Instance(); }
    /// The game's event bus, or null.
    static Events* events() { return Events::Instance(); }
    /// The level in play, counted from 1; 0 with none.
    static int activeLevelNumber() {
        const Manager* game = manager();
        const Level* level = game ? Game::activeLevel(*game) : nullptr;
        return level ? level->LevelIndex() + 1 : 0;
    }
};

/// A row of the pack list: name, description and progress, or the lock that says what opens the pack.
template <typename Game>
class PackListItemBase : public ClickableListItem {
public:
    using Pack = typename Game::Pack;

    Handle<Text> nameText, descriptionText, progressText;
    Handle<ProgressBar> progressBarContainer;
    Handle<Object> lockedContainer;

    void Setup(Pack& pack) {
        typename Game::Manager* manager = Game::manager();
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
        ShowLock(pack, locked);
        if (locked)
            return;
        const int completed = manager ? manager->GetNumCompletedLevels(pack) : 0;
        const auto count = static_cast<int>(pack.levelFiles.size());
        if (ProgressBar* bar = progressBarContainer.get())
            bar->SetProgress(count > 0 ? static_cast<float>(completed) / static_cast<float>(count) : 0);
        if (Text* text = progressText.get())
            text->text = fmt::format("{} / {}", completed, count);
    }

protected:
    /// What the lock shows of the price or the stars that open the pack; told also when the pack is open.
    virtual void ShowLock(Pack& pack, bool locked) = 0;
};

/// The bundles, one page each, with their packs; the two buttons slide from page to page, and are hidden when there
/// is a single bundle. An open pack's row leads to its levels.
template <typename Game>
class BundleScreenBase : public Screen {
public:
    using Bundle = typename Game::Bundle;
    using Pack = typename Game::Pack;
    static constexpr float kSlideSeconds = 0.5f;

    Handle<Text> bundleText;
    Handle<Button> leftBundleButton, rightBundleButton;
    Handle<RectTransform> packListContainer;
    /// The second page, for the slide: a container like the first under the same parent.
    Handle<RectTransform> packListContainerClone;
    Handle<ScrollRect> packListScrollRect;

    void Initialize() override {
        Screen::Initialize();
        typename Game::Manager* manager = Game::manager();
        const bool several = manager && Game::bundles(*manager).size() > 1;
        if (Button* left = leftBundleButton.get())
            left->object().setActive(several);
        if (Button* right = rightBundleButton.get())
            right->object().setActive(several);
        m_packListPools.clear();
        if (Object* parent = PoolParent(); manager && parent)
            for (const auto& bundle : Game::bundles(*manager))
                m_packListPools.push_back(std::make_unique<ObjectPool>(bundle->packListItemTemplate, 1, *parent,
                                                                       ObjectPool::PoolBehaviour::ActiveState));
        m_previousBundleIndex = -1;
        SetBundleIndex(0);
        m_active = packListContainer;
    }

    void Show(bool back, bool immediate) override {
        Screen::Show(back, immediate);
        UpdateUI(false);
    }

    void OnLeftButtonClicked() {
        if (m_isAnimatingContainers || m_currentBundleIndex <= 0)
            return;
        m_previousBundleIndex = m_currentBundleIndex;
        SetBundleIndex(m_currentBundleIndex - 1);
        UpdateUI(true);
    }

    void OnRightButtonClicked() {
        if (m_isAnimatingContainers || m_currentBundleIndex + 1 >= BundleCount())
            return;
        m_previousBundleIndex = m_currentBundleIndex;
        SetBundleIndex(m_currentBundleIndex + 1);
        UpdateUI(true);
    }

    int CurrentBundleIndex() const { return m_currentBundleIndex; }
    bool IsAnimatingContainers() const { return m_isAnimatingContainers; }
    RectTransform* ActivePackListContainer() const { return m_active.get(); }

protected:
    /// Where the pack rows' pools keep their idle rows.
    virtual Object* PoolParent() { return packListContainer ? &packListContainer->object() : nullptr; }
    /// A tap on a locked pack's row.
    virtual void OnLockedPackSelected(Pack& /*pack*/) {}

    Bundle* CurrentBundle() const {
        typename Game::Manager* manager = Game::manager();
        if (!manager || m_currentBundleIndex < 0 || m_currentBundleIndex >= BundleCount())
            return nullptr;
        return Game::bundles(*manager)[static_cast<std::size_t>(m_currentBundleIndex)].get();
    }

    /// The pack's levels, on the level list.
    void OpenPack(Pack& pack) {
        if (auto* events = Game::events())
            events->SendEvent(Game::kPackSelected, {&pack});
        if (ScreenManager* screens = Game::screens())
            screens->Show("pack_levels");
    }

    void UpdateUI(bool animate) {
        Bundle* bundle = CurrentBundle();
        if (!bundle || m_currentBundleIndex >= static_cast<int>(m_packListPools.size()))
            return;
        RectTransform* target = animate ? NonActivePackListContainer() : m_active.get();
        RectTransform* outgoing = m_active.get();
        if (!target || !outgoing)
            return;
        // The page is emptied first: its rows, of whatever bundle, go back to their pools.
        for (Object* child : target->object().children())
            if (child && child->get<PoolObject>())
                ObjectPool::ReturnObjectToPool(*child);
        UpdateBundleHeader(*bundle, animate);
        ObjectPool& pool = *m_packListPools[static_cast<std::size_t>(m_currentBundleIndex)];
        for (const auto& pack : bundle->packInfos) {
            auto* row = pool.Get<PackListItemBase<Game>>(target->object());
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
        if (animate)
            Slide(*outgoing, *target);
        m_active = target;
    }

private:
    int BundleCount() const {
        typename Game::Manager* manager = Game::manager();
        return manager ? static_cast<int>(Game::bundles(*manager).size()) : 0;
    }

    RectTransform* NonActivePackListContainer() const {
        return m_active == packListContainerClone.get() ? packListContainer.get() : packListContainerClone.get();
    }

    void SetBundleIndex(int index) {
        typename Game::Manager* manager = Game::manager();
        if (!manager || index < 0 || index >= BundleCount())
            return;
        m_currentBundleIndex = index;
        if (auto* events = Game::events())
            events->SendEvent(Game::kBundleSelected, {Game::bundles(*manager)[static_cast<std::size_t>(index)].get()});
    }

    /// The old page slides out by the screen's width as the new one slides in from the other side.
    void Slide(RectTransform& outgoing, RectTransform& incoming) {
        if (ScrollRect* scroll = packListScrollRect.get())
            scroll->setEnabled(false);
        m_isAnimatingContainers = true;
        const float width = RectT() ? RectT()->width() : 720;
        const bool toLeft = m_currentBundleIndex < m_previousBundleIndex;
        UIAnimation& out = UIAnimation::PositionX(outgoing, 0, toLeft ? width : -width, kSlideSeconds);
        out.style = UIAnimation::Style::EaseOut;
        out.Play();
        UIAnimation& in = UIAnimation::PositionX(incoming, toLeft ? -width : width, 0, kSlideSeconds);
        in.style = UIAnimation::Style::EaseOut;
        Handle<BundleScreenBase> self = this;
        in.OnAnimationFinished = [self](Object&) {
            if (BundleScreenBase* screen = self.get()) {
                if (ScrollRect* scroll = screen->packListScrollRect.get())
                    scroll->setEnabled(true);
                screen->m_isAnimatingContainers = false;
            }
        };
        in.Play();
    }

    void UpdateBundleHeader(Bundle& bundle, bool animate) {
        if (Button* left = leftBundleButton.get())
            left->interactable = m_currentBundleIndex > 0;
        if (Button* right = rightBundleButton.get())
            right->interactable = m_currentBundleIndex < BundleCount() - 1;
        if (Text* text = bundleText.get()) {
            if (animate)
                UIAnimation::SwapText(*text, bundle.bundleName, kSlideSeconds);
            else
                text->text = bundle.bundleName;
        }
    }

    void OnPackItemSelected(int /*index*/, const std::any& data) {
        auto* const* pack = std::any_cast<Pack*>(&data);
        typename Game::Manager* manager = Game::manager();
        if (!pack || !*pack || !manager)
            return;
        if (manager->IsPackLocked(**pack))
            OnLockedPackSelected(**pack);
        else
            OpenPack(**pack);
    }

    std::vector<std::unique_ptr<ObjectPool>> m_packListPools;
    int m_previousBundleIndex = -1;
    int m_currentBundleIndex = 0;
    bool m_isAnimatingContainers = false;
    Handle<RectTransform> m_active;
};

/// A tile of the level list: its number, what state the level is in, and the mark on the next level to play.
template <typename Game>
class LevelListItemBase : public RecyclableListItem<typename Game::Level*> {
public:
    using Level = typename Game::Level;

    Handle<Text> levelNumberText;
    Handle<Image> selectedImage;

    void Initialize(Level* const& /*level*/) override {}
    void Setup(Level* const& level) override {
        typename Game::Manager* manager = Game::manager();
        if (!level || !manager)
            return;
        // Named after its level, so that a script can tap it.
        this->object().setName(fmt::format("Level{}", level->LevelIndex() + 1));
        if (Text* text = levelNumberText.get())
            text->text = std::to_string(level->LevelIndex() + 1);
        ShowState(*manager, *level);
        if (Image* selected = selectedImage.get())
            selected->object().setActive(level->LevelIndex() == manager->GetLastCompleteStage(*level) + 1);
    }
    void Removed() override {}

protected:
    /// The tile's marks for a level completed (with its star or without), locked, or open to play.
    virtual void ShowState(typename Game::Manager& manager, Level& level) = 0;

    static void show(const Handle<Image>& image, bool visible) {
        if (Image* shown = image.get())
            shown->object().setActive(visible);
    }
};

/// The levels of the pack that was picked, four tiles a row; it opens with the pack's next level to play in view.
template <typename Game>
class LevelListScreenBase : public Screen {
public:
    using Pack = typename Game::Pack;
    using Level = typename Game::Level;
    static constexpr int kLevelsPerRow = 4;

    std::string levelListItemTemplate = Game::kLevelTileTemplate;
    Vec2 levelListItemSize{150, 150};
    Handle<RectTransform> levelListContainer;
    Handle<ScrollRect> levelListScrollRect;
    Handle<Text> packNameText;

    void Initialize() override {
        if (Pack* first = FirstPack())
            UpdateList(*first);
        Screen::Initialize();
        if (auto* events = Game::events())
            events->RegisterEventHandler(Game::kPackSelected, [this](const std::string& id, const EventData& data) {
                OnPackSelected(id, data);
            });
    }

    void Show(bool back, bool immediate) override {
        Screen::Show(back, immediate);
        // Every show: a level finished since the last one shows its new state.
        if (m_levelListHandler)
            m_levelListHandler->Refresh();
        typename Game::Manager* manager = Game::manager();
        if (manager && levelListContainer && levelListScrollRect && m_currentPackInfo) {
            Layout::update(levelListContainer->object());
            const RectTransform* view = levelListScrollRect->viewport.get();
            levelListScrollRect->setVerticalNormalizedPosition(
                ScrollPosition(manager->GetNumCompletedLevels(*m_currentPackInfo), levelListContainer->height(),
                               view ? view->height() : 0));
        }
    }

    void OnClickQuit() {
        typename Game::Manager* manager = Game::manager();
        if (!Game::kQuitLogsFirst)
            GameSnd::Play("click");
        if (manager)
            stageLog(Game::numLevelsProgressed(*manager) + 1, "ig11");
        if (Game::kQuitLogsFirst)
            GameSnd::Play("click");
        MiniGameBridge::QuitGame();
    }

    Pack* CurrentPack() const { return m_currentPackInfo; }
    RecyclableListHandler<Level*>* ListHandler() const { return m_levelListHandler.get(); }

    /// The normalised scroll position (1 the top) that shows the row of that level second from the top of the view,
    /// or as near as the list goes; 1 when the list is no taller than its view.
    static float ScrollPosition(int levelIndex, float contentHeight, float viewHeight) {
        const float range = contentHeight - viewHeight;
        if (range <= 0)
            return 1;
        // The row before it stays in view too, with the levels just solved.
        const int row = std::max(0, levelIndex / kLevelsPerRow - 1);
        const float offset = static_cast<float>(row) * Game::kRowPitch;
        return 1 - std::clamp(offset / range, 0.0f, 1.0f);
    }

private:
    Pack* FirstPack() const {
        typename Game::Manager* manager = Game::manager();
        if (!manager || Game::bundles(*manager).empty() || Game::bundles(*manager).front()->packInfos.empty())
            return nullptr;
        return Game::bundles(*manager).front()->packInfos.front().get();
    }

    void UpdateList(Pack& pack) {
        m_currentPackInfo = &pack;
        if (Text* text = packNameText.get())
            text->text = Game::levelListTitle(pack);
        if (m_levelListHandler) {
            m_levelListHandler->UpdateDataObjects(pack.LevelDatas());
            return;
        }
        if (!levelListContainer || !levelListScrollRect)
            return;
        m_levelListHandler = std::make_unique<RecyclableListHandler<Level*>>(
            pack.LevelDatas(), levelListItemTemplate, levelListItemSize, *levelListContainer, *levelListScrollRect);
        m_levelListHandler->OnListItemClicked = [this](Level* const& level) { OnLevelListItemClicked(level); };
        m_levelListHandler->Setup();
    }

    /// The list follows the pack that was picked.
    void OnPackSelected(const std::string& /*eventId*/, const EventData& data) {
        auto* const* pack = data.empty() ? nullptr : std::any_cast<Pack*>(&data[0]);
        if (pack && *pack && *pack != m_currentPackInfo)
            UpdateList(**pack);
    }

    void OnLevelListItemClicked(Level* level) {
        typename Game::Manager* manager = Game::manager();
        if (!level || !manager || !m_currentPackInfo || manager->IsLevelLocked(*level))
            return;
        if (Game::kClickOnLevel)
            GameSnd::Play("click");
        manager->StartLevel(*m_currentPackInfo, *level);
    }

    Pack* m_currentPackInfo = nullptr;
    std::unique_ptr<RecyclableListHandler<Level*>> m_levelListHandler;
};

/// The bar over every screen: the back button and the level being played. It listens for as long as the scene runs.
template <typename Game>
class TopBarBase : public Component {
public:
    static constexpr float kFadeSeconds = 0.35f;

    Handle<CanvasGroup> backButton;
    Handle<Text> headerText;

protected:
    void start() override {
        if (ScreenManager* screens = Game::screens())
            screens->OnSwitchingScreens.add(
                [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
        if (auto* events = Game::events()) {
            events->RegisterEventHandler(Game::kLevelStarted,
                                         [this](const std::string&, const EventData&) { OnLevelStarted(); });
            events->RegisterEventHandler(Game::kBundleSelected, [this](const std::string&, const EventData& data) {
                if (!data.empty())
                    m_selectedBundle = std::any_cast<typename Game::Bundle*>(data[0]);
            });
        }
    }
    virtual void OnSwitchingScreens(const std::string& from, const std::string& to) = 0;
    virtual void OnLevelStarted() = 0;

    /// The back button's alpha, eased out from where it is.
    void FadeBackButton(float to) {
        if (CanvasGroup* group = backButton.get()) {
            UIAnimation& fade = UIAnimation::Alpha(*group, to, kFadeSeconds);
            fade.style = UIAnimation::Style::EaseOut;
            fade.Play();
        }
    }

private:
    typename Game::Bundle* m_selectedBundle = nullptr;
};

/// A game's own music and sound-effect switches, which its sound manager keeps.
template <typename Sounds>
class SettingsPopupBase : public Popup {
public:
    Handle<ToggleSlider> musicToggle, soundToggle;

protected:
    void start() override {
        Sounds* sounds = Sounds::Instance();
        if (!sounds)
            return;
        const auto wire = [](ToggleSlider* toggle, bool on, SoundType type) {
            if (!toggle)
                return;
            toggle->SetToggle(on, false);
            toggle->OnValueChanged = [type](bool isOn) {
                if (Sounds* manager = Sounds::Instance())
                    manager->SetSoundTypeOnOff(type, isOn);
            };
        };
        wire(musicToggle.get(), sounds->IsMusicOn, SoundType::Music);
        wire(soundToggle.get(), sounds->IsSoundEffectsOn, SoundType::SoundEffect);
    }
};

} // namespace tw::minigame
