#pragma once

#include "minigames/common/GamePopups.h"
#include "minigames/lines/Framework.h"
#include "minigames/lines/GameManager.h"
#include "minigames/lines/LevelData.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace tw::WL::Wickerlace {

/// The home screen of the line game.
class MainScreenWickerlace final : public ScreenWickerlace {};

/// A row of the pack list: name, description, progress, or the lock with the stars it asks for.
class PackListItemWickerlace final : public ClickableListItemWickerlace {
public:
    Handle<Text> nameText, descriptionText, progressText, starAmountText;
    Handle<ProgressBarWickerlace> progressBarContainer;
    Handle<Object> lockedContainer, starsLockedContainer;

    void Setup(PackInfoWickerlace& packInfo);
};

/// The bundles, one page each, with their packs; the two buttons slide from page to page.
class BundleScreenWickerlace final : public ScreenWickerlace {
public:
    static constexpr float kSlideSeconds = 0.5f;

    Handle<Text> bundleText;
    Handle<Button> leftBundleButton, rightBundleButton;
    Handle<RectTransform> packListContainer;
    /// The second page, for the slide: a container like the first under the same parent.
    Handle<RectTransform> packListContainerClone;
    Handle<ScrollRect> packListScrollRect;

    void Initialize() override;
    void Show(bool back, bool immediate) override;
    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    int CurrentBundleIndex() const { return m_currentBundleIndex; }
    bool IsAnimatingContainers() const { return m_isAnimatingContainers; }
    RectTransform* ActivePackListContainer() const { return m_active.get(); }

private:
    RectTransform* NonActivePackListContainer() const;
    void SetBundleIndex(int index);
    void UpdateUI(bool animate);
    void UpdateBundleHeader(BundleInfoWickerlace& bundle, bool animate);
    void OnPackItemSelected(int index, const std::any& data);

    std::vector<std::unique_ptr<ObjectPoolWickerlace>> m_packListPools;
    int m_previousBundleIndex = -1;
    int m_currentBundleIndex = 0;
    bool m_isAnimatingContainers = false;
    Handle<RectTransform> m_active;
};

/// A tile of the level list.
class LevelListItemWickerlace final : public RecyclableListItemWickerlace<LevelDataWickerlace*> {
public:
    Handle<Text> levelNumberText;
    Handle<Image> starIcon, completeIcon, lockedIcon, playIcon, selectedImage, m_LockCoverImage;

    void Initialize(LevelDataWickerlace* const& /*level*/) override {}
    void Setup(LevelDataWickerlace* const& level) override;
    void Removed() override {}
};

/// The levels of one pack.
class LevelListScreenWickerlace final : public ScreenWickerlace {
public:
    /// The scroll position that brings the level last completed into view, from the tiles' pitch: four a row,
    /// 170 design pixels a row, and what the view shows besides the rows.
    static constexpr float kLevelsPerRowFactor = 0.25f;
    static constexpr float kRowPitch = 170;
    static constexpr float kViewAllowance = 490;

    std::string levelListItemTemplate = "Wickerlace/LevelTile";
    Vec2 levelListItemSize{150, 150};
    Handle<RectTransform> levelListContainer;
    Handle<ScrollRect> levelListScrollRect;
    Handle<Text> packNameText;

    void Initialize() override;
    void Show(bool back, bool immediate) override;
    void OnClickQuit();
    PackInfoWickerlace* CurrentPack() const { return m_currentPackInfo; }
    RecyclableListHandlerWickerlace<LevelDataWickerlace*>* ListHandler() const { return m_levelListHandler.get(); }
    /// The normalised scroll position (1 is the top) for these numbers; 1 when the list is not taller than what
    /// the formula allows for.
    static float ScrollPosition(int levelCount, int lastCompleted, float containerHeight);

private:
    void UpdateList(PackInfoWickerlace& pack);
    void OnPackSelected(const std::string& eventId, const minigame::EventData& data);
    void OnLevelListItemClicked(LevelDataWickerlace* level);

    PackInfoWickerlace* m_currentPackInfo = nullptr;
    std::unique_ptr<RecyclableListHandlerWickerlace<LevelDataWickerlace*>> m_levelListHandler;
};

/// The gift of the level-complete popup: it flies to the middle, opens its lid and shows what it holds.
class GiftBoxWickerlace final : public Component {
public:
    Handle<CanvasGroup> giftBase, giftTop, giftContainer;
    AnimationCurve animCurve;

    Routine PlayOpenAnimation();
    void ResetUI();

protected:
    void awake() override;

private:
    Handle<Object> m_originalParent;
    Vec2 m_originalScale{1, 1};
    Vec2 m_originalPosition;
};

/// The result of a level: the moves, the star, the progress toward the next gift, and the gift when one is due.
class LevelCompletePopupWickerlace final : public PopupWickerlace {
public:
    static constexpr float StarEarnedAnimDuration = 0.75f;
    static constexpr float GiftProgressAnimDuration = 0.5f;

    Handle<Text> numMovesText, starInfoText, giftProgressText;
    Color numMovesColor = Color::white();
    Handle<CanvasGroup> starEarnedImage;
    AnimationCurve starEarnedAnimCurve;
    Handle<Object> nextLevelButton, backToMenuButton;
    Handle<ProgressBarWickerlace> giftProgressBar;
    Handle<GiftBoxWickerlace> giftBox;
    Handle<CanvasGroup> giftAnimContainer, giftAnimBkgFade;

protected:
    void OnShowing(const minigame::PopupData* inData) override;

private:
    void ResetUI();
    void SetupStarImage(bool earnedStar, bool alreadyEarnedStar, int movesForStar);
    void PlayStarEarnedAnimation();
    Routine PlayGiftAwardedAnimation(float startDelay);
    std::string ColorHex() const;

    RoutineId m_giveGiftAnimRoutine;
};

/// The reduced result popup: it shows only what the scene gives it, and looks after the medium-rectangle banner.
class uiMiniResultWickerlace final : public PopupWickerlace {
public:
    void ShowMREC();
    /// The in-game music again, which the level's completion stopped.
    void OnPlayBGM();
    void OnClickExitToLevelListForGameLog();

protected:
    void OnHiding(bool cancelled) override;
};

/// A hint for a rewarded ad.
class uiHintMgWickerlace final : public minigame::HintAdPopup {
public:
    void OnClose();
    /// The back key's click; closing is the popup manager's.
    void onBackKeyClicked();

protected:
    /// Lays the next line on the board.
    void GrantHint() override;
    int ActiveLevelNumber() const override;
};

/// The pause of a level: the main game's music and sound switches, and the way back to the level list.
class uiPausePopupWickerlace final : public minigame::PausePopupBase {
protected:
    int ActiveLevelNumber() const override;
    minigame::ScreenManager* Screens() const override { return ScreenManagerWickerlace::Instance(); }
};

/// The bar over every screen: the back button, the level number and the stars.
class TopBarWickerlace final : public Component {
public:
    Handle<CanvasGroup> backButton;
    Handle<Text> headerText, starAmountText;

    void UpdateStarsText();
    void UpdateHeaderText(const std::string& toScreenId);

protected:
    void start() override;

private:
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    void OnLevelStarted();
    BundleInfoWickerlace* m_selectedBundle = nullptr;
};

} // namespace tw::WL::Wickerlace

namespace tw::WL::Quillstack {

/// The line game's own music and sound-effect switches.
class SettingsPopupWickerlace final : public PopupWickerlace {
public:
    Handle<ToggleSliderWickerlace> musicToggle, soundToggle;

protected:
    void start() override;
};

} // namespace tw::WL::Quillstack
