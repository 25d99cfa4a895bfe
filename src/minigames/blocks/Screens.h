#pragma once

#include "minigames/blocks/GameArea.h"
#include "minigames/blocks/GameManager.h"
#include "minigames/blocks/LevelData.h"
#include "minigames/common/GamePopups.h"
#include "minigames/common/PackScreens.h"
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

/// The sliding-block game's types and singletons, for the screens both games share.
struct BlocksGame : minigame::GameTraits<BlocksGame, GameManager, GameEventManager, BundleInfo, PackInfo, LevelData> {
    static constexpr const char* kBundleSelected = Events::BundleSelectedEventId;
    static constexpr const char* kPackSelected = Events::PackSelectedEventId;
    static constexpr const char* kLevelStarted = Events::LevelStartedEventId;
    static constexpr const char* kLevelTileTemplate = "Brambleslide/LevelTile";
    /// A tile and the gap under it.
    static constexpr float kRowPitch = 169;
    static constexpr bool kClickOnLevel = false;
    static constexpr bool kQuitLogsFirst = true;

    static minigame::ScreenManager* screens() { return ScreenManager::Instance(); }
    static const std::vector<std::unique_ptr<Bundle>>& bundles(const Manager& game) { return game.BundleInfos(); }
    static int numLevelsProgressed(const Manager& game) { return game.NumLevelsProgressed(); }
    static const Level* activeLevel(const Manager& game) { return game.ActiveLevelData(); }
    static std::string levelListTitle(const Pack& /*pack*/) { return "LEVEL"; }
};

/// A row of the pack list: name, description, progress, or the lock with the coins or stars it asks for.
class PackListItem final : public minigame::PackListItemBase<BlocksGame> {
public:
    Handle<Text> coinsUnlockAmountText, starsUnlockAmountText;
    Handle<Object> coinsLockedContainer, starsLockedContainer;

protected:
    void ShowLock(PackInfo& pack, bool locked) override;
};

/// The bundles, one page each, with their packs; the two buttons slide from page to page. A locked pack offers its
/// unlock: with coins through the purchase popup, with stars by saying how many are missing.
class BundleScreen final : public minigame::BundleScreenBase<BlocksGame> {
protected:
    /// The rows' pools keep their idle rows in a container of their own under the screen.
    Object* PoolParent() override;
    void OnLockedPackSelected(PackInfo& pack) override;

private:
    void OnPurchasePackPopupClosed(bool cancelled, const minigame::PopupData* outData);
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
class LevelListItem final : public minigame::LevelListItemBase<BlocksGame> {
public:
    Handle<Image> starBlankImage, starImage, lockedIcon;
    Handle<Object> lockedCover;

protected:
    void ShowState(GameManager& manager, LevelData& level) override;

private:
    void SetCompleted(bool starEarned);
    void SetLocked();
    void SetPlayable();
};

/// The levels of the pack that was picked.
class LevelListScreen final : public minigame::LevelListScreenBase<BlocksGame> {};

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
class TopBar final : public minigame::TopBarBase<BlocksGame> {
public:
    static constexpr float kSwapSeconds = 0.5f;

protected:
    void start() override;
    void OnSwitchingScreens(const std::string& from, const std::string& to) override;
    void OnLevelStarted() override;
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
    /// The localisation key of the message that names the moves of the star.
    static constexpr const char* kStarMovesKey = "MG_BLOCKS_STAR_MOVES";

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
class uiHintMgPopup final : public minigame::GameHintPopup<BlocksGame> {
public:
    Handle<GameArea> gameArea;

protected:
    /// Counts the hint against the level and shows its next move on the board.
    void GrantHint() override;
};

/// The pause of a level: the main game's music and sound switches, and the way back to the level list.
class uiPausePopup final : public minigame::GamePausePopup<BlocksGame> {};

} // namespace tw::Vel::Brambleslide

namespace tw::Vel {

/// The game's own music and sound-effect switches.
class SettingsPopup final : public minigame::SettingsPopupBase<SoundManager> {};

} // namespace tw::Vel
