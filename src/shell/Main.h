#pragma once

#include "framework/zScreenBase.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Object;
class Player;
class Stage;
class Text;
class uiAlert;
class uiBuyConfirm;
class uiCheckIn;
class uiGetcharacter;
class uiFreeGift;
class uiFreeGift_push;
class uiGoldBag;
class uiGoldParade;
class uiRoulette;
class uiConfirm;
class uiFail;
class uiGame;
class uiLanguage;
class uiLike;
class uiLoading;
class uiSkip;
class uiLoading2;
class uiLoading3;
class uiLockScreen;
class uiPause;
class uiResult;
class uiSelect;
class uiSelectItem;
class uiSkinShop;
class uiStageStart;
class uiStart;

/// Decides, when the first icon of a fly-in arrives, whether the icons land (true) or jump away.
using onRecvGold = std::function<bool()>;

/// The game's controller in the main scene: finishes the start-up, holds every screen, opens screens by action name,
/// paces interstitials, handles the moves between foreground and background and the quit, and offers the facades
/// that every screen borrows (alerts, confirmations, loading overlays, the input lock, logs, remote settings).
/// It is never shown as a window. One per run, kept across scene changes.
class Main : public zScreenBase {
public:
    static inline Main* inst = nullptr;

    /// Gold a won stage adds to the gold bag, and the bag's capacity.
    static constexpr int kGoldBagSuccessGold = 50;
    static constexpr int kGoldBagMaxGold = 350;
    /// First clears of "default" that remove ads for free.
    static constexpr int kMaxClearMission = 100;

    // Set with the scene.
    Object* mStageCamera = nullptr;
    Object* mStageEffectCamera = nullptr;
    Stage* StageInst = nullptr;
    Player* i_Player = nullptr;
    uiResult* i_uiResult = nullptr;
    uiFail* i_uiFail = nullptr;
    uiPause* i_uiPause = nullptr;
    uiSkip* SkipUI = nullptr;
    uiGame* GameUI = nullptr;
    uiAlert* mAlertUI = nullptr;
    uiConfirm* mConfirmUI = nullptr;
    uiLoading* mLoadingUI = nullptr;
    uiLoading2* Loading2UI = nullptr;
    uiLoading3* Loading3UI = nullptr;
    uiLockScreen* LockScreenUI = nullptr;
    uiLanguage* mLanguageUI = nullptr;
    uiLike* LikeUI = nullptr;
    uiStart* StartUI = nullptr;
    uiBuyConfirm* BuyConfirmUI = nullptr;
    uiSelect* SelectUI = nullptr;
    uiCheckIn* mCheckInUI = nullptr;
    uiGoldParade* mGoldParadeUI = nullptr;
    uiSkinShop* mSkinShopUI = nullptr;
    uiGetcharacter* mGetcharacterUI = nullptr;
    uiFreeGift* mFreeGiftUI = nullptr;
    uiFreeGift_push* mFreeGiftPushUI = nullptr;
    uiGoldBag* mGoldBagUI = nullptr;
    /// The daily wheel, and the older gold-only wheel that no button opens.
    uiRoulette* mRouletteUI = nullptr;
    uiRoulette* mRouletteItemUI = nullptr;
    /// Canvases whose direct children (the screens) are all hidden at the start.
    std::vector<Object*> CanvasList;
    /// The on-screen debug trace; may be absent.
    Text* TraceText = nullptr;
    /// Icons of the item fly-in, by item name.
    std::map<std::string, std::string, std::less<>> ItemSpriteList;
    int GoldBagSuccessGold = kGoldBagSuccessGold;
    int GoldBagMaxGold = kGoldBagMaxGold;
    /// The stage service's address with its first query parameter; empty switches the service off.
    std::string mStageUrl;
    std::string mStageMapVersion = "20210702.01";
    /// Test mode of the scene (an active test panel): keeps stage-log codes and the stage log's version gate open.
    bool mSceneTestMode = false;

    /// Smoothed unscaled frame time, seconds.
    float deltaTime = 0;

    // Facades.
    void Alert(std::string_view content, std::function<void(const std::string&)> onCallBack = {},
               const std::optional<std::string>& sImgName = std::nullopt, float fDelay = 0, int nNum = 0);
    void Confirm(std::string_view content, std::function<void(const std::string&)> onCallBack);
    void StartLoading(float fAlpha);
    void StopLoading();
    void StartLoading2(float fAlpha, std::function<void()> onCall = {});
    void StopLoading2();
    void StartLoading3(float fAlpha, std::function<void()> onCall = {});
    void StopLoading3();
    void LockScreen();
    void UnLockScreen();
    /// Closes `uiLoading`, then `uiLoading2`: the ads object's stop-loading action.
    void adStopLoading();
    void OpenGoldShop();
    void OpenMoneyShop();
    void ShowStageCamera(bool show);
    /// Closes the home screens and starts that stage with the interstitial request set.
    void GoStage(std::string_view theme, int stage);
    bool IsTestMode() const;
    /// The home screen is up.
    bool IsLobby() const;
    void Trace(std::string_view text);
    bool QmBool(std::string_view key, bool defaultValue) const;
    int QmInt(std::string_view key, int defaultValue) const;
    std::string QmString(std::string_view key, std::string_view defaultValue) const;
    int GetTotalClearMission() const;
    int GetMaxClearMission() const { return kMaxClearMission; }
    bool IsFreeNoAds() const { return GetTotalClearMission() >= GetMaxClearMission(); }
    void MiniGameStart() { m_bMiniGameStart = true; }
    void MiniGameQuit();
    bool IsMiniGameStart() const { return m_bMiniGameStart; }
    void OnChangeLanguage(std::string_view language);
    void onClickWindow(std::string_view action) { onAction(action); }

    /// Opens one screen by its action name, compared exactly: "result", "fail", "pause" and "language" here, the
    /// others through `Actions`; "help" and unknown names do nothing. "start" opens the home screen.
    void onAction(std::string_view action);

    /// The screens that later parts of the game add, by action name ("start", "lobby", "goldshop", "NoAds", ...):
    /// each registers its opening here.
    std::map<std::string, std::function<void()>, std::less<>> Actions;

    /// The next automatic popup of the home screen, while it is shown; every queued popup calls it as it closes.
    void CheckAutoPopup();

    // Reward fly-ins: icons burst out of a world point and fly into `target`. A positive Gold or Money amount is
    // credited at once without telling anyone, and the counters hear of it when the first icon arrives; a negative
    // one is only shown. The item fly-in credits nothing: one icon a unit of each listed item that has a sprite.
    void AddGold(Object& parent, std::string_view sprite, Vec2 start, Object& target, int amount,
                 onRecvGold callback = {}, int multiplier = 1, float delay = 0);
    void AddMoney(Object& parent, std::string_view sprite, Vec2 start, Object& target, int amount,
                  onRecvGold callback = {}, int multiplier = 1, float delay = 0);
    void AddItem(Object& parent, Vec2 start, Object& target, std::string_view list, const onRecvGold& callback = {},
                 int multiplier = 1, float delay = 0);

    // Interstitials and ad counters.
    /// A paced interstitial (every third request after one was shown), or one at once when `always`; true when an ad
    /// is being shown. `offerNoAds` opens the no-ads offer when it closes.
    bool ShowInterstitial(bool always, bool offerNoAds);
    void OnInterstitialAd(const std::string& result);
    void OnRewardedAdCnt(const std::string& result);
    void OnInterstitialAdCnt(const std::string& result);
    void OnShowVideoAd();
    /// The game itself sends the player out of the application (an ad, a store page, the share sheet).
    void OnClickBackground();
    bool IsBackground() const { return m_bClickBackground; }

    // Logs.
    void EventLog(std::string_view code);
    void StageLog(std::string_view code, int count);
    /// A breadcrumb for exception reports, prefixed "[theme/stage] " once the stage and the profile exist.
    void ExceptionLog(std::string_view text);

    // The stage service and likes.
    /// One GET of the stage service; the callback gets the reply, or nothing when it failed or the service is off.
    void QuenmarshStageServer(std::string_view action, std::string_view arguments,
                              std::function<void(std::optional<std::string>)> callback);
    void SetLike(int stageIndex, bool liked);

    // Background, return and quit.
    /// Going to the background (true) or coming back; acts once per change.
    void onApplicationBackgroundMode(bool background);
    void SetLocalPush();
    /// The engine's quit-request hook. A request that the game did not make itself (the window closed, a signal) is
    /// granted as well: the game went to the background, and so saved, on its way there.
    bool WantsToQuit();
    void OnQuit();

    // Read by tests and the driver.
    int interstitialCounter() const { return m_refInterstitialAd; }
    bool inBackgroundMode() const { return m_bMode; }
    bool pauseCheckDue() const { return m_bOpenPause; }

    /// Seconds away after which a return may show an ad, and seconds between two return attempts.
    static constexpr double kReturnAdMinAwaySeconds = 5;
    static constexpr double kReturnAdMinGapSeconds = 30;
    /// How long the return overlay stays up, seconds.
    static constexpr float kReturnOverlaySeconds = 1;
    /// The delay between the scene's start and the first screen, seconds.
    static constexpr float kOnStartDelaySeconds = 0.15f;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void destroyed() override;
    void applicationPause(bool paused) override;
    void applicationFocus(bool focused) override;
    void applicationQuit() override;

private:
    void OnStart();
    void OnBackGroundAd();
    void OnBackGroundAdShow();
    void OnBackgroundAdClosed(const std::string& result);
    void OnBackGroundAdClose();
    /// Takes the return overlay down after `kReturnOverlaySeconds` of real time.
    Routine closeReturnOverlay();

    std::vector<int> m_listDays;
    bool m_bListDays = false;
    bool m_bNoAds = false;
    int m_refInterstitialAd = 2;
    bool m_bMode = false;
    bool m_bQuit = false;
    int m_nQuitRef = 0;
    bool m_bClickBackground = false;
    /// Real time, seconds: the last move to the background and the end of the last return-ad attempt.
    double m_dtBackgroundTime = 0;
    double m_dtBackgroundAdTime = 0;
    bool m_bMiniGameStart = false;
    bool m_bOpenPause = false;
    bool m_bDuplicate = false;
};

} // namespace tw
