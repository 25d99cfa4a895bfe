#pragma once

#include "engine/anim/Tween.h"
#include "framework/zScreenBase.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class Button;
class Main;
class ParticleSystem;
class PlaceView;
class Player;
class SkeletonGraphic;
class Text;
class btnGold;
class btnInventory;
class btnMoney;
class uiGoldPass;
class uiInventory;
class uiSpyPass;
class uiStarPass;
class uiResultRescue;
class vqDB;

/// The home screen between stages: the hero in his costume, the next stage with its quick start, the wallets and
/// the inventory, and a button with a badge for each feature around the stages. It runs the automatic popups once
/// a run, the curtain and interstitial after a stage, the one-off gift and the flying money, the hidden costume gift
/// and the hidden switch of the test mode, and hands over to and back from a mini-game.
class uiStart : public zScreenBase {
public:
    enum class SpecialItemType { FreeGiftPush = 0, FlyingMoney = 1 };

    // Set with the scene.
    SkeletonGraphic* SpyAnim = nullptr;
    SkeletonGraphic* FlyingMoneyAnim = nullptr;
    ParticleSystem* SnowEffect = nullptr;
    Object* RewardRainbowExplosionParticle = nullptr;
    Object* QuitButton = nullptr;
    Object* ShareButton = nullptr;
    Object* mNoAds = nullptr;
    Object* mFreeGift = nullptr;
    Object* mFreeGiftPush = nullptr;
    Object* CheckInButton = nullptr;
    Object* SkinShopButton = nullptr;
    Object* LobbyButton = nullptr;
    Object* mNoAdsNew = nullptr;
    Object* SkinShopNew = nullptr;
    Object* ThemeModeNew = nullptr;
    Object* GameModeNew = nullptr;
    Object* mGoldBagNew = nullptr;
    Object* mCheckInNew = nullptr;
    Object* mFreeGiftNew = nullptr;
    Object* GoldPassButton = nullptr;
    Object* SpyPassButton = nullptr;
    Object* StarPassButton = nullptr;
    Object* GoldPassNew = nullptr;
    Object* SpyPassNew = nullptr;
    Object* StarPassNew = nullptr;
    Object* GoldParadeButton = nullptr;
    Object* GoldParadeNew = nullptr;
    Object* RouletteButton = nullptr;
    Object* RouletteNew = nullptr;
    /// The home screen's place layer, brought before the rescue reward and back after it; may be absent.
    Object* PlaceList = nullptr;
    /// The rescue reward, shown at the opening after a rescue stage is won for the first time.
    uiResultRescue* ResultRescueUI = nullptr;
    /// The place behind the hero, with the buttons of its decoration and of the place list and the badge that an
    /// affordable decoration waits; the buttons stay hidden while there are no places.
    PlaceView* Places = nullptr;
    Object* DecoButton = nullptr;
    Object* PlaceListButton = nullptr;
    Object* mDecoNew = nullptr;
    Text* mStageText = nullptr;
    Text* mBagGoldText = nullptr;
    Object* mGoldBagFullText = nullptr;
    Object* mGoldBagBar = nullptr;
    Object* mHardImage = nullptr;
    btnGold* mGoldInfo = nullptr;
    btnMoney* MoneyInfo = nullptr;
    btnInventory* InventoryInfo = nullptr;
    uiInventory* InventoryUI = nullptr;
    /// The progress passes, which the meta-game builds and hands in here; each may be absent.
    uiGoldPass* GoldPassUI = nullptr;
    uiSpyPass* SpyPassUI = nullptr;
    uiStarPass* StarPassUI = nullptr;
    /// The object of the mini-game list, which hides with this screen while a mini-game runs.
    Object* GameModeUI = nullptr;
    /// The row of big buttons along the bottom, spaced evenly over those that are shown, this far apart.
    Object* BottomBar = nullptr;
    float TileStep = 0;
    /// The developer test panel.
    Object* mTestMode = nullptr;

    // The screens of the theme selection, the mini-game list and the share popup, which other parts of the shell
    // build and hand in here: each opens its screen. The lobby also says which stages are hard.
    std::function<void()> OpenThemeMode;
    std::function<void()> OpenGameMode;
    std::function<void()> OpenShare;
    std::function<void()> OpenReview2;
    /// The one-off gift popup; while nothing opens it, its button stays hidden whatever the remote flag says.
    std::function<void()> OpenFreeGiftPush;
    /// The hotel, and the room editor of its first room.
    std::function<void()> OpenHotel;
    std::function<void()> OpenHotelDeco;
    std::function<bool(int stage)> IsHardStage;
    std::function<void()> RefreshGameList;

    // Configuration.
    int mEasterEggCharCnt = 9;
    std::string mEasterEggCharName = "suit_002";
    int m_nTestModeCnt = 10;
    bool m_bPlayMusic = true;
    bool m_bAutoPopup = true;
    /// The first display brought a rescue reward: the day's popups open once it has been paid.
    bool m_bAutoPopupAfterRescue = false;

    /// The profile database; cached at the first display.
    vqDB* DB = nullptr;

    // Opening and closing.
    /// `bShowInterstitial`: after a stage, the curtain and a forced interstitial; `referrer`: where from ("fail").
    void Open(bool bShowInterstitial = false, const std::optional<std::string>& referrer = std::nullopt);
    void Close();
    /// The refresh of everything on the screen.
    void OnOpen();
    /// The mission button: the next stage's number in the current language, and its hard mark.
    void showNextStage();

    // Badges and buttons, which other screens refresh when they close.
    void CheckNew(std::string_view name);
    void CheckSkinShop();
    void CheckFreeGift();
    void CheckCheckIn();
    void CheckGoldBag();
    void CheckThemeMode();
    void CheckGameMode();
    /// The passes' badges: shown while a reached step has its free reward unclaimed.
    void CheckNewGoldPass();
    void CheckNewSpyPass();
    void CheckNewStarPass();
    /// Applies the no-ads state for good: no banners, no interstitials, no no-ads button; the profile is saved.
    void BuyOkNoAds();
    /// The lasting part of it, which holds with no home screen as well.
    static void StoreNoAds();
    void CheckGoldParade();
    void CheckRoulette();
    /// The decoration badge: an affordable decoration waits.
    void CheckDeco();

    // The place behind the hero (see `PlaceView`).
    void checkPlace();
    bool isNewPlace();
    void ResultDeco();
    /// The developer's jump to a place; ignored before the first place is shown.
    void SelectPlace(int place);

    // The queue of automatic popups.
    void CheckAutoPopup();
    std::size_t autoPopupsLeft() const { return m_listAutoPopup.size(); }

    // Rewards.
    /// Credits the list `multiplier` times and flies it in from around the world point.
    void addCeremonyItems(Vec2 position, std::string_view items, int multiplier);
    /// The one-off gift or the flying money after its rewarded ad: credited once, however its alert closes.
    void OkFreeGiftPushButton(std::string_view items);
    void SetFlyingMoney() { m_bFlyingMoney = true; }
    /// A rescue reward is due: the next opening shows it.
    void SetFemaleRescue() { m_bFemaleRescue = true; }
    void rewardFemaleRescue();
    /// Credits the rescue reward `xBonus` times, records the stage as paid and, a second later, lets the flying
    /// money go.
    void RewardFemaleRescueReady(std::string_view sItemList, int xBonus);
    void RewardFemaleRescueOk();
    bool femaleRescueDue() const { return m_bFemaleRescue; }
    void ResumeFlyingMoney();
    void checkFlyingMoney();
    void AddGold(Vec2 position, int amount);
    void AddMoney(Vec2 position, int amount);

    // The hero.
    void SetSpySkin(std::string_view id);
    void BuyOkSpySkinChange(std::string_view id, bool buy);
    void OnClickCeremonySpy();
    void SetSpyAnimation(std::string_view name, bool loop);

    // The buttons.
    void onClickButton(std::string_view action);
    void OnClickQuickStart();
    void OnClickMode();
    void OnClickGameMode();
    /// The hotel opens once enough stages are cleared; before that an alert says how many.
    void OnClickHotel();
    void OnClickHotelDeco();
    void OnClickInventory();
    void OnClickDeco();
    void OnClickPlaceList();
    void OnClickFlyingMoney();
    void OnClickFreeGiftPush();
    void OnClickGoldParade();
    void OnClickRoulette();
    void OnClickRouletteItem();
    void OnClickOpenGoldBag();
    void OnClickShare();
    void OnClickQuit();
    void OnClickReviewTest();
    void onBackKeyClicked() override;

    // Test mode and mini-games.
    bool IsTestMode() const;
    void SetTestModeOff() { m_bTestMode = false; }
    void OnClickTestMode();
    void MiniGameStart();
    void MiniGameQuit();

    // Read by tests.
    bool ceremonyPlaying() const { return m_bCeremony; }
    bool interstitialShown() const { return m_bShowInterstitial; }
    bool flyingMoneyArmed() const { return m_bFlyingMoney; }
    SpecialItemType specialItemType() const { return m_enumSpecialItemType; }

    /// Builds the screen under a canvas, hidden, wires its fields and registers its openings with the controller
    /// ("start", "Inventory").
    static uiStart& build(Object& canvas, Main& main);

protected:
    void onCreate() override;
    void update() override;

private:
    void AutoPopUp();
    void OnCallInterstitial();
    void OnCallPopup();
    /// The usual opening, or the rescue reward when one is due.
    void openingSteps();
    /// Shows the lock alert: clear that stage first.
    void lockAlert(int stage);
    int progress() const;
    /// Whether the controller serves the action; buttons that would open nothing stay hidden.
    bool served(std::string_view action) const;
    void spyIdle2();
    Routine idleLoop();
    Routine ceremony();
    void subscribe();
    void unsubscribe();
    void OnChangeItem() {}
    void arrangeTiles();
    void grantSpecialItems();

    Main* m_cMain = nullptr;
    Player* m_cPlayer = nullptr;
    /// One of the day's popups: how it opens, whether it is up, and how it closes.
    struct AutoPopup {
        std::function<void()> open;
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    /// Queues a popup that `open` brings up as `screen`; it closes through the screen's own Close.
    template <class Screen>
    void queueAutoPopup(Screen* screen, std::function<void()> open) {
        m_listAutoPopup.push_back({std::move(open), [screen] { return screen && screen->isVisible(); },
                                   [screen] {
                                       if (screen)
                                           screen->Close();
                                   }});
    }
    /// Goes on with the day's popups when the screen shows again and none of them is up.
    void resumeAutoPopups();
    /// A day's popup still up when the screen closes goes with it and keeps its turn.
    void holdAutoPopup();

    std::deque<AutoPopup> m_listAutoPopup;
    /// The day's popup that the queue opened last, while it may still be up.
    std::optional<AutoPopup> m_openAutoPopup;
    /// The popups' close calls back into the queue: while one is put away with the screen, the queue stays put.
    bool m_bHoldingAutoPopup = false;
    /// The day's popups were to follow a rescue reward, but the screen had closed by then: they wait for it.
    bool m_bAutoPopupOwed = false;
    bool m_bShowInterstitial = false;
    bool m_bTestMode = false;
    RoutineId coroutine;
    bool m_bCeremony = false;
    SpecialItemType m_enumSpecialItemType = SpecialItemType::FreeGiftPush;
    std::string m_sFreeGiftPushItems;
    bool m_bFlyingMoney = false;
    bool m_bFemaleRescue = false;
    /// The first opening of a run has looked for a rescue reward left unclaimed by an earlier run.
    bool m_bRescueChecked = false;
    bool m_bSubscribed = false;
    /// An alert of a special reward is up: once it has closed, by its button or the back key, the reward flies in.
    bool m_bSpecialAlert = false;
    bool m_bSpecialFlown = false;
    int m_nSpecialAmount = 0;
    Vec2 m_vSpecialFrom;
    Tween m_flyingMoney;
};

} // namespace tw
