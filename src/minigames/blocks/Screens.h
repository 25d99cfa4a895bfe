#pragma once

#include "minigames/blocks/GameArea.h"
#include "minigames/blocks/GameManager.h"
#include "minigames/blocks/LevelData.h"
#include "minigames/common/GamePopups.h"
#include "minigames/common/Vel.h"

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw::Vel::Brambleslide {

/// The home screen of the sliding-block game.
class MainScreen final : public Screen {};

/// A row of the pack list: name, description, progress, or the lock with the coins or stars it asks for.
class PackListItem final : public ClickableListItem {
public:
    Handle<Text> nameText, descriptionText, progressText, coinsUnlockAmountText, starsUnlockAmountText;
    Handle<ProgressBar> progressBarContainer;
    Handle<Object> lockedContainer, coinsLockedContainer, starsLockedContainer;

    void Setup(PackInfo& packInfo);
};

/// The bundles, one page each, with their packs; the two buttons slide from page to page. A locked pack offers its
/// unlock: with coins through the purchase popup, with stars by saying how many are missing.
class BundleScreen final : public Screen {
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

private:
    RectTransform* NonActivePackListContainer() const;
    void SetBundleIndex(int index);
    void UpdateUI(bool animate);
    void UpdateBundleHeader(BundleInfo& bundle, bool animate);
    void OnPackItemSelected(int index, const std::any& data);
    void OnPurchasePackPopupClosed(bool cancelled, const minigame::PopupData* outData);
    void OpenPack(PackInfo& pack);

    std::vector<std::unique_ptr<ObjectPool>> m_packListPools;
    int m_previousBundleIndex = -1;
    int m_currentBundleIndex = 0;
    bool m_isAnimatingContainers = false;
    Handle<RectTransform> m_active;
};

/// Offers a coin pack for its price; closes with the pack when the player unlocks it.
class PurchasePackPopup final : public Popup {
public:
    Handle<Text> messageText, amountText;

    void Unlock();

protected:
    void OnShowing(const minigame::PopupData* inData) override;

private:
    PackInfo* m_packInfo = nullptr;
};

/// A tile of the level list.
class LevelListItem final : public RecyclableListItem<LevelData*> {
public:
    Handle<Text> levelNumberText;
    Handle<Image> starBlankImage, starImage, lockedIcon, selectedImage;
    Handle<Object> lockedCover;

    void Initialize(LevelData* const& /*level*/) override {}
    void Setup(LevelData* const& level) override;
    void Removed() override {}

private:
    void SetCompleted(bool starEarned);
    void SetLocked();
    void SetPlayable();
};

/// The levels of the pack that was picked.
class LevelListScreen final : public Screen {
public:
    /// Four tiles a row, a row every 169 design pixels.
    static constexpr int kLevelsPerRow = 4;
    static constexpr float kRowPitch = 169;

    std::string levelListItemTemplate = "Brambleslide/LevelTile";
    Vec2 levelListItemSize{150, 150};
    Handle<RectTransform> levelListContainer;
    Handle<ScrollRect> levelListScrollRect;
    Handle<Text> packNameText;

    void Initialize() override;
    void Show(bool back, bool immediate) override;
    void OnClickQuit();
    PackInfo* CurrentPack() const { return m_currentPackInfo; }
    /// The normalised scroll position (1 the top) that shows the row of that level second from the top of the view,
    /// or as near as the list goes.
    static float ScrollPosition(int levelIndex, float contentHeight, float viewHeight);

private:
    void UpdateList(PackInfo& pack);
    void OnPackSelected(const std::string& eventId, const minigame::EventData& data);
    void OnLevelListItemClicked(LevelData* level);

    PackInfo* m_currentPackInfo = nullptr;
    std::unique_ptr<RecyclableListHandler<LevelData*>> m_levelListHandler;
};

/// The screen of a level: the board, its counters and controls.
class GameScreen final : public Screen {
public:
    Handle<GameArea> gameArea;
    Handle<Text> hintCostText;

    void Initialize() override;
    void OnHintClicked();
    void OnClickSound();

private:
    void OnLevelStarted();
    void OnLevelCompleted();
    void SetupGameArea();
};

/// The bar over every screen: the back button and the level being played.
class TopBar final : public Component {
public:
    static constexpr float kFadeSeconds = 0.35f;
    static constexpr float kSwapSeconds = 0.5f;

    Handle<CanvasGroup> backButton;
    Handle<Text> headerText;

protected:
    void start() override;

private:
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    void OnLevelStarted();
    void FadeBackButton(float to);

    BundleInfo* m_selectedBundle = nullptr;
};

/// Flies coins from a reward to the coin counter: each bursts out, then flies to the marker, and the counter climbs
/// by its share as it lands.
class CoinAnimationController final : public Component {
public:
    /// The template of a flying coin, made in the look of the reward's coin.
    std::string coinTemplate;
    Handle<RectTransform> animateToMarker;
    Handle<RectTransform> coinAnimationContainer;
    int amountPerCoin = 1;
    float animationDuration = 0.6f;
    float explodeAnimationDuration = 0.3f;
    float minExpodeForce = 60;
    float maxExpodeForce = 160;

    /// The callback is told the coins landed so far and the number of coins.
    void Play(Object& coinObject, int amount, std::function<void(int, int)> onCoinFinishedAnimating);
    void ResetUI();
    int CoinsInFlight() const { return static_cast<int>(m_animatingCoins.size()); }

private:
    void AnimateCoins(Object& coinObject, int amount);
    Routine AnimateCoin(Handle<RectTransform> coinObject, int index, int numCoinsAnimating);
    Routine ExplodeCoinOut(Handle<RectTransform> coin);
    void Landed(Object& coin, int numCoinsAnimating);

    std::vector<Handle<Object>> m_animatingCoins;
    bool m_made = false;
    std::function<void(int, int)> m_onCoinFinishedAnimating;
    int m_numCoinsFinished = 0;
    int m_amountOfCoinsGiven = 0;
};

/// The result of a level: the star, the progress toward the next coin reward, and the coins when one is due.
class LevelCompletePopup final : public Popup {
public:
    static constexpr float StarEarnedAnimDuration = 0.75f;
    static constexpr float RewardProgressAnimDuration = 0.5f;

    Handle<Object> coinRewardObject, nextLevelButton, backToMenuButton, starMessageContainer;
    Handle<Image> starImage;
    Handle<Text> starMessageText, rewardProgressText, rewardCoinAmountText;
    AnimationCurve starEarnedAnimCurve;
    Handle<ProgressBar> rewardProgressBar;
    Handle<CanvasGroup> rewardCoinContainer;
    Handle<CoinAnimationController> coinAnimationController;

    void Initialize(minigame::PopupManager* manager) override;

protected:
    void OnShowing(const minigame::PopupData* inData) override;
    void OnHiding(bool cancelled) override;

private:
    void PlayStarEarnedAnimation(float startDelay);
    Routine PlayCoinsAwardedAnimation(float startDelay, int amountOfCoins);
    void SetPopupInteractable(bool interactable);

    std::string m_originalMessageText;
};

/// A hint for a rewarded ad: the board then leads through the level's solution.
class uiHintMgPopup final : public minigame::HintAdPopup {
public:
    Handle<GameArea> gameArea;

protected:
    /// Counts the hint against the level and shows its next move on the board.
    void GrantHint() override;
    int ActiveLevelNumber() const override;
};

/// The pause of a level: the main game's music and sound switches, and the way back to the level list.
class uiPausePopup final : public minigame::PausePopupBase {
protected:
    int ActiveLevelNumber() const override;
    minigame::ScreenManager* Screens() const override { return ScreenManager::Instance(); }
};

} // namespace tw::Vel::Brambleslide

namespace tw::Vel {

/// The game's own music and sound-effect switches.
class SettingsPopup final : public Popup {
public:
    Handle<ToggleSlider> musicToggle, soundToggle;

protected:
    void start() override;
};

} // namespace tw::Vel
