#pragma once

#include "minigames/common/GamePopups.h"
#include "minigames/common/PackScreens.h"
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

/// The line game's types and singletons, for the screens both games share.
struct LinesGame : minigame::GameTraits<LinesGame, GameManagerWickerlace, GameEventManagerWickerlace,
                                        BundleInfoWickerlace, PackInfoWickerlace, LevelDataWickerlace> {
    static constexpr const char* kBundleSelected = Events::kBundleSelected;
    static constexpr const char* kPackSelected = Events::kPackSelected;
    static constexpr const char* kLevelStarted = Events::kLevelStarted;
    static constexpr const char* kLevelTileTemplate = "Wickerlace/LevelTile";
    /// A tile and the gap under it.
    static constexpr float kRowPitch = 170;
    static constexpr bool kClickOnLevel = true;
    static constexpr bool kQuitLogsFirst = false;

    static minigame::ScreenManager* screens() { return ScreenManagerWickerlace::Instance(); }
    static const std::vector<std::unique_ptr<Bundle>>& bundles(const Manager& game) {
        return game.BundleInfosWickerlace();
    }
    static int numLevelsProgressed(const Manager& game) { return game.NumLevelsProgressedWickerlace(); }
    static const Level* activeLevel(const Manager& game) { return game.ActiveLevelDataWickerlace(); }
    static std::string levelListTitle(const Pack& pack) { return pack.packName; }
};

/// A row of the pack list: name, description, progress, or the lock with the stars it asks for.
class PackListItemWickerlace final : public minigame::PackListItemBase<LinesGame> {
public:
    Handle<Text> starAmountText;
    Handle<Object> starsLockedContainer;

protected:
    void ShowLock(PackInfoWickerlace& pack, bool locked) override;
};

/// The bundles, one page each, with their packs; the two buttons slide from page to page.
class BundleScreenWickerlace final : public minigame::BundleScreenBase<LinesGame> {};

/// A tile of the level list.
class LevelListItemWickerlace final : public minigame::LevelListItemBase<LinesGame> {
public:
    Handle<Image> starIcon, completeIcon, lockedIcon, playIcon, m_LockCoverImage;

protected:
    void ShowState(GameManagerWickerlace& manager, LevelDataWickerlace& level) override;
};

/// The levels of one pack.
class LevelListScreenWickerlace final : public minigame::LevelListScreenBase<LinesGame> {};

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
class uiHintMgWickerlace final : public minigame::GameHintPopup<LinesGame> {
public:
    void OnClose();
    /// The back key's click; closing is the popup manager's.
    void onBackKeyClicked();

protected:
    /// Lays the next line on the board.
    void GrantHint() override;
};

/// The pause of a level: the main game's music and sound switches, and the way back to the level list.
class uiPausePopupWickerlace final : public minigame::GamePausePopup<LinesGame> {};

/// The bar over every screen: the back button, the level number and the stars.
class TopBarWickerlace final : public minigame::TopBarBase<LinesGame> {
public:
    Handle<Text> starAmountText;

    void UpdateStarsText();
    void UpdateHeaderText(const std::string& toScreenId);

protected:
    void start() override;
    void OnSwitchingScreens(const std::string& from, const std::string& to) override;
    void OnLevelStarted() override;
};

} // namespace tw::WL::Wickerlace

namespace tw::WL::Quillstack {

/// The line game's own music and sound-effect switches.
class SettingsPopupWickerlace final : public minigame::SettingsPopupBase<SoundManagerWickerlace> {};

} // namespace tw::WL::Quillstack
