/*
 * Ties the game together: it prepares the engine, connects ads, logs and remote settings, opens
 * screens by action name and handles trips to the background and quitting. awake claims the single
 * instance and sets up the display, start wires the services, and a delayed OnStart opens the
 * first stage or the start screen. Pause and focus events meet in one handler that saves and
 * schedules reminders on leaving, and may show an interstitial on return. Ad results come back
 * through subscribed handlers, which keep the counters and close the overlays. Services and
 * screens may be absent, so their pointers are tested before use.
 */
#include "shell/Main.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/LnkG.h"
#include "framework/vqDB.h"
#include "services/vqAdsBase.h"
#include "services/vqAnalytics.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"
#include "shell/Player.h"
#include "shell/home/uiStart.h"
#include "shell/popups/uiAlert.h"
#include "shell/popups/uiConfirm.h"
#include "shell/popups/uiLanguage.h"
#include "shell/popups/uiLoading.h"
#include "shell/popups/uiLockScreen.h"
#include "stage/Stage.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiPause.h"
#include "stage/ui/uiResult.h"

#include <fmt/format.h>

#include <algorithm>

namespace tw {

namespace {

constexpr int kFramesPerSecond = 120;
constexpr int kTweenCapacity = 3000;
constexpr int kSequenceCapacity = 500;
constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
constexpr float kPixelsPerUnit = 100;
/// How quickly the smoothed frame time follows the real one, per frame.
constexpr float kDeltaSmoothing = 0.1f;
/// The stage log's version gate while testing: open for every build from then on.
constexpr std::string_view kTestStageLogVersion = "10000000";
constexpr std::string_view kStageLogVersion = "20211103.1";
constexpr std::string_view kDefaultTheme = "default";
/// A quit from elsewhere is granted at once: the counter is set out of reach of `OnQuit`.
constexpr int kQuitRefGranted = 99;
constexpr std::string_view kReminderChannel = "CH1";
constexpr int kReminderBodies = 6;
constexpr int kReminderDays = 7;
/// A reminder body shorter than this is taken as missing.
constexpr std::size_t kReminderBodyMinLength = 2;
constexpr std::int64_t kSecondsPerDay = std::int64_t{24} * 60 * 60;
/// The last return-ad attempt counts as this long ago at the start, seconds.
constexpr double kFirstReturnAdAgoSeconds = 60;
/// The volume of every effect, 0 to 1.
constexpr float kEffectsVolume = 0.3f;
/// The background alpha of the return overlay.
constexpr float kReturnOverlayAlpha = 1;

} // namespace

void Main::awake() {
    // The flag makes start, destroyed and the background handler of a duplicate return early, so
    // it can't replace or clear the quit hook of the first instance.
    if (inst && inst != this) {
        m_bDuplicate = true;
        object().destroy();
        return;
    }
    object().keepAcrossScenes();
    inst = this;
    // The return-ad clocks start as if the last attempt were long over.
    m_dtBackgroundTime = Time::realtime();
    m_dtBackgroundAdTime = Time::realtime() - kFirstReturnAdAgoSeconds;

    Application::setTargetFrameRate(kFramesPerSecond);
    Application::setVSync(false);
    Tweens::setCapacity(kTweenCapacity, kSequenceCapacity);
    LnkG::load("public");
    // Must come before the camera lines, which read the sizes and centre held by G.
    G::init(kDesignWidth, kDesignHeight, kPixelsPerUnit);
    if (Camera* camera = Camera::main()) {
        // The orthographic size is half the visible height in world units: an RH of 1280 gives
        // 1280 * 0.5 / 100 = 6.4.
        camera->orthographicSize = G::RH * 0.5f / kPixelsPerUnit;
        camera->transform().setPosition({G::_CX, G::_CY});
    }
}

void Main::destroyed() {
    if (m_bDuplicate || inst != this)
        return;
    inst = nullptr;
    // The hook captures this object, so it must not outlive it.
    Application::setQuitHook({});
}

void Main::start() {
    if (m_bDuplicate)
        return;
    Application::setQuitHook([this] { return WantsToQuit(); });
    ExceptionLog("Start");

    if (auto* stageLog = vqStageLogMng::inst) {
        // SetEnable comes first because Set returns at once while the log is off. Set may then
        // switch it off again for a short address or a build older than the required version.
        stageLog->SetEnable(QmBool("stagelog", true));
        const std::string version =
            IsTestMode() ? std::string(kTestStageLogVersion) : QmString("stagelog_ver", kStageLogVersion);
        stageLog->Set(QmString("stagelog_url", stageLog->ServerUrl), version);
    }

    // The first paced request lowers this to 1 and shows nothing; the second reaches 0 and may
    // show an ad.
    m_refInterstitialAd = 2;
    if (auto* ads = vqAdsBase::inst) {
        // Without the configuration service, consent counts as not given.
        ads->Init(vqQuenmarshMng::inst && vqQuenmarshMng::inst->IsEEAUserAccept());
        // These subscriptions serve the whole run; ShowInterstitial and the return ad add their
        // own handlers for a single showing.
        ads->OnRewardedAd += onNotiString(*this, &Main::OnRewardedAdCnt);
        ads->OnInterstitialAd += onNotiString(*this, &Main::OnInterstitialAdCnt);
        ads->OnShowAd += onNotiVoid(*this, &Main::OnClickBackground);
        ads->OnShowVideoAd += onNotiVoid(*this, &Main::OnShowVideoAd);
        ads->OnInterstitialStopLoading += onNotiVoid(*this, &Main::adStopLoading);
        ads->OnRewardedStopLoading += onNotiVoid(*this, &Main::adStopLoading);
    }

    for (const char* effect : {"click", "gold", "spy_win", "stage_success"})
        GameSnd::Load(effect);
    GameSnd::Volume(kEffectsVolume);

    ShowStageCamera(false);
    for (Object* canvas : CanvasList)
        if (canvas)
            G::AllHideChilds(canvas->transform());

    // The purchase is kept in the player database, so the ad service has to be told again at each
    // start.
    if (Player::DB && Player::DB->GetInt("NoAds", 0) == 1 && vqAdsBase::inst)
        vqAdsBase::inst->SetNoAds();

    invoke("OnStart", kOnStartDelaySeconds, [this] { OnStart(); });
}

void Main::OnStart() {
    // The first run skips the start screen and goes straight into stage 1 of the default theme;
    // later runs open the start screen's action. The mark is set before the stage begins, so
    // leaving that stage early doesn't repeat the opening.
    if (Preferences::getInt("Opening", 0) == 1) {
        onAction("start");
        return;
    }
    Preferences::setInt("Opening", 1);
    GoStage(kDefaultTheme, 1);
}

void Main::update() {
    // Moves a tenth of the way to the real frame time: from 0.010 s, a frame of 0.020 s gives
    // 0.011 s, so a single slow frame barely shows.
    deltaTime += (Time::unscaledDelta() - deltaTime) * kDeltaSmoothing;
    // A mini-game answers its own back key; the screens waiting beneath it never hear it.
    if (!m_bMiniGameStart)
        BackKey::update();
    else
        BackKey::discard();
}

// Facades.

void Main::Alert(std::string_view content, std::function<void(const std::string&)> onCallBack,
                 const std::optional<std::string>& sImgName, float fDelay, int nNum) {
    if (mAlertUI)
        mAlertUI->Open(content, std::move(onCallBack), sImgName, fDelay, nNum);
}

void Main::Confirm(std::string_view content, std::function<void(const std::string&)> onCallBack) {
    if (mConfirmUI)
        mConfirmUI->Open(content, std::move(onCallBack));
}

void Main::StartLoading(float fAlpha) {
    if (mLoadingUI)
        mLoadingUI->Open(fAlpha);
}

void Main::StopLoading() {
    if (mLoadingUI)
        mLoadingUI->Close();
}

void Main::StartLoading2(float fAlpha, std::function<void()> onCall) {
    if (Loading2UI)
        Loading2UI->Open(fAlpha, std::move(onCall));
}

void Main::StopLoading2() {
    if (Loading2UI)
        Loading2UI->Close();
}

void Main::StartLoading3(float fAlpha, std::function<void()> onCall) {
    if (Loading3UI)
        Loading3UI->Open(fAlpha, std::move(onCall));
}

void Main::StopLoading3() {
    if (Loading3UI)
        Loading3UI->Close();
}

void Main::LockScreen() {
    if (LockScreenUI)
        LockScreenUI->Open();
}

void Main::UnLockScreen() {
    if (LockScreenUI)
        LockScreenUI->Close();
}

// Closes both overlays, since the ad events that lead here don't tell which one was opened.
void Main::adStopLoading() {
    StopLoading();
    StopLoading2();
}

void Main::OpenGoldShop() {
    onAction("goldshop");
}

void Main::OpenMoneyShop() {
    onAction("MoneyShop");
}

void Main::ShowStageCamera(bool show) {
    if (mStageCamera)
        mStageCamera->setActive(show);
    if (mStageEffectCamera)
        mStageEffectCamera->setActive(show);
}

// The theme is set before the stage starts, so that the number is looked up in the right theme.
// With no stage object the start screen stays open.
void Main::GoStage(std::string_view theme, int stage) {
    if (!StageInst)
        return;
    if (StartUI)
        StartUI->Close();
    StageInst->SetTheme(theme);
    StageInst->startStage(stage, true);
}

bool Main::IsLobby() const {
    return StartUI && StartUI->object().activeSelf();
}

bool Main::IsTestMode() const {
    return mSceneTestMode || (StartUI && StartUI->IsTestMode());
}

void Main::Trace(std::string_view text) {
    // Puts the newest line on top.
    if (TraceText)
        TraceText->text = fmt::format("{}\n{}", text, TraceText->text);
}

// This and the two readers below fall back to the default when the service is absent, so callers
// need no check of their own.
bool Main::QmBool(std::string_view key, bool defaultValue) const {
    return vqQuenmarshMng::inst ? vqQuenmarshMng::inst->GetBool(key, defaultValue) : defaultValue;
}

int Main::QmInt(std::string_view key, int defaultValue) const {
    return vqQuenmarshMng::inst ? vqQuenmarshMng::inst->GetInt(key, defaultValue) : defaultValue;
}

std::string Main::QmString(std::string_view key, std::string_view defaultValue) const {
    return vqQuenmarshMng::inst ? vqQuenmarshMng::inst->GetString(key, defaultValue) : std::string(defaultValue);
}

int Main::GetTotalClearMission() const {
    return Preferences::getInt("TotalClearMission", 0);
}

void Main::MiniGameQuit() {
    m_bMiniGameStart = false;
    if (StartUI)
        StartUI->MiniGameQuit();
}

void Main::OnChangeLanguage(std::string_view language) {
    if (vqLangMng::inst)
        vqLangMng::inst->SetLanguage(language, false);
}

// The four names below win over an entry of the same name in Actions. An unknown name, or an entry
// with an empty function, does nothing.
void Main::onAction(std::string_view action) {
    if (action == "result") {
        if (i_uiResult)
            i_uiResult->Open();
        return;
    }
    if (action == "fail") {
        if (i_uiFail)
            i_uiFail->open();
        return;
    }
    if (action == "pause") {
        if (i_uiPause)
            i_uiPause->open();
        return;
    }
    if (action == "language") {
        if (mLanguageUI)
            mLanguageUI->open();
        return;
    }
    if (const auto found = Actions.find(action); found != Actions.end() && found->second)
        found->second();
}

// Interstitials and ad counters.

bool Main::ShowInterstitial(bool always, bool offerNoAds) {
    if (Player::DB && Player::DB->GetInt("NoAds", 0) == 1)
        return false;
    // Progress must be above the threshold: 15 cleared stages are not enough, 16 are.
    if (!Player::inst || Player::inst->GetDefaultStage() <= QmInt("adFullStart", 15))
        return false;
    // A forced request leaves the counter alone. A paced one lowers it and goes on only at 0 or
    // below.
    if (!always && --m_refInterstitialAd > 0)
        return false;
    auto* ads = vqAdsBase::inst;
    // The counter stays where it is, so the next paced request tries again.
    if (!ads || !ads->IsInterstitialAdLoaded())
        return false;
    const onNotiString handler(*this, &Main::OnInterstitialAd);
    // Subscribed before the ad is shown so that its close event can't be missed, and taken off
    // again below if showing fails.
    ads->OnInterstitialAd += handler;
    m_bNoAds = offerNoAds;
    if (ads->ShowInterstitial()) {
        // Restarts the pacing, after forced ads too: with 3, the next two paced requests show
        // nothing and the third may show an ad.
        m_refInterstitialAd = QmInt("adFullRestart", 3);
        return true;
    }
    ads->OnInterstitialAd -= handler;
    return false;
}

// Results other than a close are passed over, so the handler stays subscribed until the ad is
// really gone.
void Main::OnInterstitialAd(const std::string& result) {
    if (result != vqAdsBase::kClose)
        return;
    StopLoading2();
    if (vqAdsBase::inst)
        vqAdsBase::inst->OnInterstitialAd -= onNotiString(*this, &Main::OnInterstitialAd);
    if (m_bNoAds)
        onAction("NoAds");
}

namespace {

// The stage being worked on, one above the default stage; 1 when there is no player.
int progressStage() {
    return Player::inst ? Player::inst->GetDefaultStage() + 1 : 1;
}

/// Characters, not bytes, of a UTF-8 text: a single Korean letter is one.
std::size_t characters(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so a Korean letter of three
    // bytes counts once.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// Adds one to a counting preference and answers the value it had before.
int countUp(std::string_view key) {
    const int before = Preferences::getInt(key, 0);
    Preferences::setInt(key, before + 1);
    return before;
}

} // namespace

void Main::OnRewardedAdCnt(const std::string& result) {
    if (result == vqAdsBase::kClose) {
        GameSnd::OnEnterForegroundMusic();
    } else if (result == vqAdsBase::kOk) {
        if (vqAttributionMng::inst)
            vqAttributionMng::inst->Log("ad_reward", progressStage());
        // The value from before the count: 4 means this is the fifth reward and 9 the tenth.
        // Testing for equality sends each event once, as the total passes it.
        const int before = countUp("RewardAdCnt");
        if (before == 9)
            EventLog("ad_reward10");
        else if (before == 4)
            EventLog("ad_reward05");
    }
}

void Main::OnInterstitialAdCnt(const std::string& result) {
    if (result != vqAdsBase::kClose)
        return;
    // As with the rewards, 9 stands for the tenth closed interstitial and 19 for the twentieth.
    const int before = countUp("InterstitialAdCnt");
    if (before == 19)
        EventLog("ad_view20");
    else if (before == 9)
        EventLog("ad_view10");
}

void Main::OnShowVideoAd() {
    if (vqAttributionMng::inst)
        vqAttributionMng::inst->Log("af_ad_view", std::string_view{});
}

void Main::OnClickBackground() {
    GameSnd::OnEnterBackgroundMusic();
    // Marks that an ad is taking the player away, so that the coming return doesn't bring up
    // another one; OnBackGroundAdShow uses the mark up.
    m_bClickBackground = true;
}

// Logs.

void Main::EventLog(std::string_view code) {
    const int stage = progressStage();
    if (vqAttributionMng::inst)
        vqAttributionMng::inst->Log(code, stage);
    if (vqAnalyticsMng::inst)
        vqAnalyticsMng::inst->Log(code, stage);
}

void Main::StageLog(std::string_view code, int count) {
    // Play in test mode is left out of the counts. Codes without a category go to "default"
    // explicitly, because the shorter overload would use whatever SetCategory last chose.
    auto* stageLog = vqStageLogMng::inst;
    if (IsTestMode() || !stageLog)
        return;
    // A code that names its own category keeps it; every other code counts for "default".
    if (code.find(':') != std::string_view::npos)
        stageLog->Stage(progressStage(), code, count);
    else
        stageLog->Stage(kDefaultTheme, progressStage(), code, count);
}

void Main::ExceptionLog(std::string_view text) {
    if (!vqQuenmarshMng::inst)
        return;
    // During a stage the text gets its place in front, as in "[default/12] text".
    if (Stage::inst && Player::inst)
        vqQuenmarshMng::inst->ExceptionLog(fmt::format("[{}/{}] {}", Stage::inst->mTheme, Stage::inst->m_nStage, text));
    else
        vqQuenmarshMng::inst->ExceptionLog(text);
}

// The stage service and likes.

void Main::QuenmarshStageServer(std::string_view action, std::string_view arguments,
                                std::function<void(std::optional<std::string>)> callback) {
    // Without an address the callback is still answered, with nothing and before this call
    // returns, so callers must be ready for that.
    if (mStageUrl.empty()) {
        if (callback)
            callback(std::nullopt);
        return;
    }
    // The parts are joined with "&", so the base address must already hold its "?" and the
    // arguments must begin with "&" and be encoded by the caller.
    const std::string url = fmt::format("{}&mapver={}&:={}{}", mStageUrl, mStageMapVersion, action, arguments);
    G::GetHTTP(*this, url, std::move(callback));
}

void Main::SetLike(int stageIndex, bool liked) {
    if (Player::inst)
        Player::inst->SetLike(stageIndex, liked);
    // The reply is of no use: the profile keeps the like whatever the service says.
    QuenmarshStageServer("LIKE", fmt::format("&sidx={}&like={}", stageIndex, liked ? 1 : -1), {});
    if (liked)
        EventLog("Like");
}

// Background, return and quit.

void Main::applicationPause(bool paused) {
    onApplicationBackgroundMode(paused);
}

void Main::applicationFocus(bool focused) {
    onApplicationBackgroundMode(!focused);
}

void Main::onApplicationBackgroundMode(bool background) {
    // Pause and focus events both arrive here; the second one of the same change is dropped, so
    // saving, posting and the return ad happen once per change.
    if (m_bDuplicate || background == m_bMode)
        return;
    // Done in both directions: a player who is back needs no reminders, and one who leaves gets a
    // fresh set without leftovers of the old one.
    if (vqLocalNotiMng::inst)
        vqLocalNotiMng::inst->CancelAllNotifications();
    m_bMode = background;
    if (background) {
        // A failed save is only logged, so the remaining steps still run before the system may
        // stop the process.
        if (!vqDBMng::Save(std::nullopt, false))
            log::warning("Main: a database could not be saved on the way to the background");
        if (!Preferences::save())
            log::warning("Main: the preferences could not be written on the way to the background");
        if (vqStageLogMng::inst)
            vqStageLogMng::inst->SendServer();
        SetLocalPush();
        GameSnd::OnEnterBackgroundMusic();
        // The return ad measures the time away from here.
        m_dtBackgroundTime = Time::realtime();
    } else {
        OnBackGroundAd();
        GameSnd::OnEnterForegroundMusic();
    }
}

void Main::SetLocalPush() {
    if (!QmBool("localpush", true) || !vqLocalNotiMng::inst)
        return;
    // Which bodies exist is worked out once per run and kept as numbers; the texts are fetched at
    // each scheduling, so they follow a change of language.
    if (!m_bListDays) {
        m_bListDays = true;
        for (int n = 1; n <= kReminderBodies; ++n) {
            const std::string body =
                vqLangMng::inst ? vqLangMng::inst->GetText(fmt::format("LPUSH_BODY{}", n), "") : std::string{};
            if (characters(body) >= kReminderBodyMinLength)
                m_listDays.push_back(n);
        }
    }
    if (m_listDays.empty())
        return;
    auto text = [](std::string_view key) {
        return vqLangMng::inst ? vqLangMng::inst->GetText(key, "") : std::string{};
    };
    const std::string title = text("GAME_NAME") + " - " + text("GAME_MISSION");
    const LocalDateTime now = Time::now();
    // The bodies run from the last to the first, one a day, and then from the last again.
    std::size_t next = m_listDays.size();
    // With bodies 1, 2 and 3 and seven days the order is 3, 2, 1, 3, 2, 1, 3, each a further 24
    // hours after now.
    for (int day = 1; day <= QmInt("localpush_day", kReminderDays); ++day) {
        if (next == 0)
            next = m_listDays.size();
        --next;
        vqLocalNotiMng::inst->SendPush(kReminderChannel, title, text(fmt::format("LPUSH_BODY{}", m_listDays[next])),
                                       now.plusSeconds(day * kSecondsPerDay));
    }
}

namespace {

bool isOpen(const zScreenBase* screen) {
    return screen && screen->isVisible();
}

} // namespace

void Main::OnBackGroundAd() {
    // An open loading overlay means something is already in progress, so no return overlay is laid
    // over it. The mark is cleared too, or it would suppress the ad of a later return.
    if (isOpen(mLoadingUI) || isOpen(Loading2UI)) {
        m_bClickBackground = false;
        return;
    }
    // The stage stays stopped behind an open pause screen; anything else that stopped time is let go.
    if (!isOpen(i_uiPause))
        Time::setScale(1);
    // OnBackGroundAdClose takes this flag, so the pause check runs once even when both the timer
    // and the closed ad end the overlay.
    m_bOpenPause = true;
    // On real time, so that the overlay also leaves a stopped stage.
    startRoutine(closeReturnOverlay());
    StartLoading3(kReturnOverlayAlpha, [this] { OnBackGroundAdShow(); });
}

// The overlay's fallback end: OnBackGroundAdShow can return without closing anything, and then
// this timer is what removes it.
Routine Main::closeReturnOverlay() {
    co_await waitRealtime(kReturnOverlaySeconds);
    OnBackGroundAdClose();
}

void Main::OnBackGroundAdShow() {
    if (std::exchange(m_bClickBackground, false))
        return;
    const double now = Time::realtime();
    // Both times must be above their limits; being exactly at one is not enough.
    if (now - m_dtBackgroundTime <= kReturnAdMinAwaySeconds || now - m_dtBackgroundAdTime <= kReturnAdMinGapSeconds)
        return;
    if (auto* ads = vqAdsBase::inst)
        ads->OnInterstitialAd += onNotiString(*this, &Main::OnBackgroundAdClosed);
    // Forced, so the pacing counter is skipped, though the NoAds purchase and the progress
    // threshold still apply. When no ad appears, the close is played by hand, which takes the
    // handler off and ends the overlay.
    if (ShowInterstitial(true, false))
        StageLog("lb48", 1);
    else
        OnBackgroundAdClosed(std::string(vqAdsBase::kClose));
}

void Main::OnBackgroundAdClosed(const std::string& result) {
    if (result != vqAdsBase::kClose)
        return;
    OnBackGroundAdClose();
    // Also set when no ad could be shown, so a failed attempt starts the minimum gap as well.
    m_dtBackgroundAdTime = Time::realtime();
}

// May run twice for one return, from the timer and from the ad; the second run finds the flag
// already taken and leaves the stage alone.
void Main::OnBackGroundAdClose() {
    if (auto* ads = vqAdsBase::inst)
        ads->OnInterstitialAd -= onNotiString(*this, &Main::OnBackgroundAdClosed);
    StopLoading3();
    if (std::exchange(m_bOpenPause, false) && StageInst)
        StageInst->CheckPause();
}

bool Main::WantsToQuit() {
    // A quit that the game did not ask for itself (the window closed, a signal) is granted: the game has gone to the
    // background, and so saved, on its way here.
    if (!m_bQuit) {
        m_nQuitRef = kQuitRefGranted;
        m_bQuit = true;
    }
    // True on both paths, so the hook never holds a quit back; its work is to record one that came
    // from outside.
    return m_bQuit;
}

void Main::OnQuit() {
    // Several parties can each report that they are done: with a count of 2, the first call leaves
    // 1 and returns, and the second reaches 0 and quits. After a granted quit the count of 99
    // drops to 98, so a late call does nothing.
    if (--m_nQuitRef > 0)
        return;
    m_nQuitRef = kQuitRefGranted;
    // Set before quitting, so that WantsToQuit sees a quit of the game's own.
    m_bQuit = true;
    Application::quit();
}

void Main::applicationQuit() {
    // A quit already under way is not asked for again; the flag is set before the call below for
    // the same reason.
    if (m_bQuit)
        return;
    m_nQuitRef = kQuitRefGranted;
    m_bQuit = true;
    Application::quit();
}

} // namespace tw
