/*
 * Runs the home screen: its opening, the queue of the day's popups, badges, locked modes, flying
 * rewards and the hero's animation. Open chooses between an immediate start and a delayed one
 * behind a curtain; openingSteps then shows a due rescue reward, or refreshes the screen through
 * OnOpen and moves the popup queue on. The rescue reward postpones the day's popups with flags
 * that its last step settles. The idle loop and the ceremony share one routine handle, so one has
 * to stop before the other starts.
 */
#include "shell/home/uiStart.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/vqDB.h"
#include "meta/gifts/uiFreeGift.h"
#include "meta/gifts/uiFreeGift_push.h"
#include "meta/gifts/uiGoldBag.h"
#include "meta/pass/uiPass.h"
#include "meta/places/PlaceView.h"
#include "meta/places/uiDecoPlace.h"
#include "meta/places/uiPlaceList.h"
#include "meta/rescue/uiResultRescue.h"
#include "meta/uiCheckIn.h"
#include "meta/uiGoldParade.h"
#include "meta/wheel/uiRoulette.h"
#include "services/vqAdsBase.h"
#include "services/vqLangMng.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/counters/btnGold.h"
#include "shell/counters/btnInventory.h"
#include "shell/home/HomeCatalog.h"
#include "shell/home/HomeTray.h"
#include "shell/popups/PopupKit.h"
#include "shell/popups/uiAlert.h"
#include "stage/Stage.h"
#include "stage/StageMng.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace tw {
namespace {

constexpr std::string_view kDefaultTheme = "default";
constexpr std::string_view kMusic = "Music.mp3";
/// The refresh after a stage waits this long behind the curtain, seconds.
constexpr float kOnOpenDelaySeconds = 1;
/// The curtain after a stage is opaque.
constexpr float kCurtainAlpha = 1;
/// The hidden costume gift: the alert's button waits this long, and the count starts again from here.
constexpr float kEasterEggOkDelaySeconds = 1.5f;
constexpr int kEasterEggRestart = 3;
/// Snowflakes a second when the remote setting gives none.
constexpr int kDefaultSnowRate = 10;
/// A one-off gift or flying money lands this many icons' delay after its alert closed.
constexpr float kSpecialFlyDelaySeconds = 0;
/// The flying money sets off this long after a rescue reward was credited.
constexpr float kRescueFollowUpSeconds = 1;
constexpr float kDayPopupsAfterRescueSeconds = 1.5f; // the rescue's coins and notes land first
/// The rescue reward's icons burst from this far above the hero's feet, world units.
constexpr float kRescueBurstRise = 2.5f;

} // namespace

// The controller's side of the queue: only the shown home screen moves it on.
void Main::CheckAutoPopup() {
    if (StartUI && StartUI->isVisible())
        StartUI->CheckAutoPopup();
}

// Writes the next mission on the button and marks a hard one. With 300 stages and 300 cleared,
// next is 301 and is cut to 300. A maximum of 0, as when there is no StageMng, leaves the number
// uncut.
void uiStart::showNextStage() {
    int next = progress() + 1;
    // Once every stage is cleared the button opens the map: it names the last mission, not one that does not exist.
    if (const int last = StageMng::inst ? StageMng::inst->GetThemeMaxStage(kDefaultTheme) : 0; last > 0)
        next = std::min(next, last);
    if (mStageText)
        mStageText->text = popups::text("MISSION") + " " + std::to_string(next);
    if (mHardImage)
        mHardImage->setActive(IsHardStage && IsHardStage(next));
}

void uiStart::onCreate() {
    m_bTestMode = mTestMode && mTestMode->activeSelf();
    // These pointers are taken once, so Main, Player and the profile should exist before this
    // screen is created. Later methods test them for null and skip the work that needs them.
    m_cMain = Main::inst;
    m_cPlayer = Player::inst;
    DB = Player::DB;
    const HomeCatalog& catalog = HomeCatalog::get();
    mEasterEggCharCnt = catalog.easterEggTaps;
    mEasterEggCharName = catalog.easterEggCostume;
    m_nTestModeCnt = catalog.testModeTaps;

    // The button shows while the served code differs from the one stored when the last gift was
    // granted, so a gift can be taken once for a code. Two empty codes are equal and keep it
    // hidden.
    if (m_cMain && m_cMain->QmBool("pitem", false) && mFreeGiftPush && DB)
        mFreeGiftPush->setActive(OpenFreeGiftPush &&
                                 DB->GetString("FreeGift_PushCode", "") != m_cMain->QmString("pitem_code", ""));

    m_listAutoPopup.clear();
    m_bShowInterstitial = false;
    // The mission button's words are made here, not relabelled by key: a new language writes them again.
    if (auto* language = object().get<vqLanguage>())
        language->SetOnChchangeLanguageCallBack([this] { showNextStage(); });

    // The desktop is not an iPhone: the share button stands where the quit button would.
    if (QuitButton)
        QuitButton->setActive(false);
    if (ShareButton)
        ShareButton->setActive(static_cast<bool>(OpenShare));

    // Does nothing when Open has switched m_bAutoPopup off for a rescue reward; the queue is then
    // filled after that reward.
    AutoPopUp();

    if (SnowEffect && m_cMain && m_cMain->QmBool("eventSnow", false)) {
        SnowEffect->object().setActive(true);
        SnowEffect->settings.emissionRate = static_cast<float>(m_cMain->QmInt("eventSnowNum", kDefaultSnowRate));
    }
}

void uiStart::AutoPopUp() {
    if (!m_bAutoPopup || !m_cMain || !DB)
        return;
    // Each entry is decided now, once; its turn comes when the popup before it closes.
    Main& main = *m_cMain;
    // The order of these tests is the order in which the popups open. The remote switches default
    // to off, so without a setting nothing is queued.
    if (main.QmBool("apopCheckIn", false) && G::GetDate() != DB->GetString("CheckIn_Date", "") && served("CheckIn"))
        queueAutoPopup(main.mCheckInUI, [&main] { main.onAction("CheckIn"); });
    if (main.QmBool("apopParade", false) && main.mGoldParadeUI && main.mGoldParadeUI->CheckDate())
        queueAutoPopup(main.mGoldParadeUI, [&main] { main.mGoldParadeUI->Open(); });
    if (main.QmBool("apopFreeGift", false) && main.mFreeGiftUI && uiFreeGift::isFreeGift())
        queueAutoPopup(main.mFreeGiftUI, [&main] { main.mFreeGiftUI->Open(); });
    // The same limit turns on the full badge in CheckGoldBag, so popup and badge agree on when the
    // bag is full.
    if (main.QmBool("apopGoldBag", false) && main.mGoldBagUI && DB->GetInt("GoldBag", 0) >= main.GoldBagMaxGold)
        queueAutoPopup(main.mGoldBagUI, [&main] { main.mGoldBagUI->Open(); });
    CheckAutoPopup();
}

// Opens the next popup of the day, one for each call. A call means that the previous popup is
// finished, so its record is dropped even if nothing follows.
void uiStart::CheckAutoPopup() {
    if (m_bHoldingAutoPopup)
        return;
    m_openAutoPopup.reset();
    if (m_listAutoPopup.empty())
        return;
    // The entry leaves the queue and is recorded as open before its open function runs. Calls made
    // during the opening therefore see it as the current popup, and an entry that throws is not
    // tried again.
    m_openAutoPopup = std::move(m_listAutoPopup.front());
    m_listAutoPopup.pop_front();
    try {
        m_openAutoPopup->open();
    } catch (const std::exception& error) {
        // A popup that cannot open is reported, and the queue stays usable for the next close.
        m_openAutoPopup.reset();
        if (vqQuenmarshMng::inst)
            vqQuenmarshMng::inst->SendLog("CheckAutoPopup", error.what());
    }
}

// Moves the queue on when the screen is visible and the current popup is no longer open. Calling
// it too early does no harm to the queue, as it returns without changing anything.
void uiStart::resumeAutoPopups() {
    if (!isVisible() || (m_openAutoPopup && m_openAutoPopup->isOpen()))
        return;
    // An owed round is paid once: the exchange clears the debt, and AutoPopUp fills the queue and
    // opens its first entry itself.
    if (std::exchange(m_bAutoPopupOwed, false))
        AutoPopUp();
    else
        CheckAutoPopup();
}

void uiStart::holdAutoPopup() {
    if (!m_openAutoPopup || !m_openAutoPopup->isOpen())
        return;
    // The day's popups belong to this screen: one that a stage or another screen would open over is put away, and
    // opens first when the screen shows again.
    AutoPopup held = std::move(*m_openAutoPopup);
    // The record is emptied before the popup closes, so that code run by the closing finds no
    // current popup.
    m_openAutoPopup.reset();
    // Closing the popup may lead to CheckAutoPopup. While this flag is set that call returns at
    // once; otherwise the next popup would open just as the screen is going away.
    m_bHoldingAutoPopup = true;
    held.close();
    m_bHoldingAutoPopup = false;
    m_listAutoPopup.push_front(std::move(held));
}

// Shows the home screen. With neither a referrer nor an interstitial wanted, the opening steps run
// at once. Otherwise they run after a delay, behind a curtain that ends in a free gift offer or an
// interstitial.
void uiStart::Open(bool bShowInterstitial, const std::optional<std::string>& referrer) {
    // A rescue reward that an earlier run left unclaimed is still owed: it shows at this run's first opening.
    if (!m_bRescueChecked && (DB || Player::DB)) {
        vqDB* profile = DB ? DB : Player::DB;
        m_bRescueChecked = true;
        const int due = profile->GetInt("FemaleRescueStage", 0);
        // The claimed stages are kept with commas on both sides, such as ",12,40,". Searching for
        // ",4," therefore does not match 40, and stage 4 still counts as owed.
        if (due > 0 && profile->GetString("FemaleRescue", ",").find(fmt::format(",{},", due)) == std::string::npos)
            m_bFemaleRescue = true;
    }
    // The rescue reward has the first display to itself: the day's popups follow once its reward has landed, so
    // that none of them hides the reward's flight.
    m_bAutoPopupAfterRescue = m_bFemaleRescue && !_bCreate && m_bAutoPopup;
    // Switched off just for the show below, so that an onCreate run by it leaves the queue empty.
    // It is set again afterwards, because later rounds need it.
    if (m_bAutoPopupAfterRescue)
        m_bAutoPopup = false;
    show();
    if (m_cMain)
        m_cMain->ExceptionLog("uiStart::open");
    // A purchase stored in the profile is passed to the ad service again at each opening.
    if (DB && DB->GetInt("NoAds", 0) == 1 && vqAdsBase::inst)
        vqAdsBase::inst->SetNoAds();
    if (RewardRainbowExplosionParticle)
        RewardRainbowExplosionParticle->setActive(false);
    m_bAutoPopup = true;

    // A finished place whose reward was not taken yet (the game was left on it) pays it now.
    const bool rewardDue = Places && DB && DB->GetInt("Place_Reward", 0) == 1;
    if (!referrer && !bShowInterstitial) {
        openingSteps();
        if (rewardDue)
            ResultDeco();
        return;
    }
    // A due place reward does not wait for the delay, so the screen is refreshed for it now.
    // OnOpen then runs a second time through the delayed steps, which is why it has to bear
    // repetition.
    if (rewardDue) {
        OnOpen();
        ResultDeco();
    }
    invoke("OnOpen", kOnOpenDelaySeconds, [this] { openingSteps(); });
    // While popups of the day are waiting there is no curtain, and so neither an interstitial nor
    // a free gift offer comes before them. The delayed opening steps are already scheduled and
    // still run.
    if (!m_listAutoPopup.empty() || !m_cMain)
        return;
    // An empty referrer does not equal "fail", so it takes the interstitial path.
    const bool failed = referrer == "fail";
    m_cMain->StartLoading2(kCurtainAlpha, [this, failed] {
        if (failed)
            OnCallPopup();
        else
            OnCallInterstitial();
    });
}

void uiStart::OnCallInterstitial() {
    if (m_cMain)
        m_bShowInterstitial = m_cMain->ShowInterstitial(true, true);
}

void uiStart::OnCallPopup() {
    // The free gift after a lost stage, while one is left today.
    if (m_cMain && served("FreeGift") && uiFreeGift::isFreeGift())
        m_cMain->onAction("FreeGift");
}

void uiStart::openingSteps() {
    // This branch leaves the popup queue alone. RewardFemaleRescueOk resumes it once the reward
    // has been shown.
    if (m_bFemaleRescue && ResultRescueUI) {
        rewardFemaleRescue();
        return;
    }
    OnOpen();
    resumeAutoPopups();
}

void uiStart::Close() {
    if (!isVisible())
        return;
    // The popup has to be put back while this screen still counts as open; the next opening then
    // finds it at the head of the queue.
    holdAutoPopup();
    unsubscribe();
    // The flight is dropped, not paused. checkFlyingMoney has already used up its flag, so
    // reopening the screen does not bring the figure back.
    if (FlyingMoneyAnim) {
        Tweens::kill(FlyingMoneyAnim->object());
        FlyingMoneyAnim->object().setActive(false);
    }
    hide();
}

// Without a player the flag stays false, so a later refresh can try again.
void uiStart::subscribe() {
    if (m_bSubscribed || !m_cPlayer)
        return;
    m_bSubscribed = true;
    m_cPlayer->OnChangeItem += onNotiVoid(*this, &uiStart::OnChangeItem);
    m_cPlayer->OnChangeMoney += onNotiVoid(*this, &uiStart::CheckDeco);
}

void uiStart::unsubscribe() {
    if (!m_bSubscribed)
        return;
    m_bSubscribed = false;
    // The cached player is used only while it is still the current one, because a replaced player
    // may no longer exist.
    if (m_cPlayer && Player::inst == m_cPlayer) {
        m_cPlayer->OnChangeItem -= onNotiVoid(*this, &uiStart::OnChangeItem);
        m_cPlayer->OnChangeMoney -= onNotiVoid(*this, &uiStart::CheckDeco);
    }
}

// Refreshes the whole screen: hero, banner, badges, buttons, mission, music and place. It runs
// after each opening and may run twice for one, so its steps set states and do not add to them.
void uiStart::OnOpen() {
    if (m_cMain)
        m_cMain->ExceptionLog("uiStart::OnOpen");
    // Once however often the screen refreshes: a second registration would run every handler twice.
    subscribe();
    if (m_cMain)
        m_cMain->StopLoading2();

    if (SpyAnim && m_cPlayer)
        m_cPlayer->SetSkin(*SpyAnim);
    // Restarts the idle loop and stops a ceremony that may still be running.
    spyIdle2();

    if (mNoAds)
        mNoAds->setActive((!DB || DB->GetInt("NoAds", 0) != 1) && served("NoAds"));
    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowSmartBanner(true);

    CheckNew("NoAds");
    CheckFreeGift();
    CheckCheckIn();
    CheckGoldBag();
    CheckSkinShop();
    CheckThemeMode();
    CheckGameMode();
    CheckNewGoldPass();
    CheckNewSpyPass();
    CheckNewStarPass();
    CheckGoldParade();
    CheckRoulette();
    CheckDeco();
    if (SkinShopButton)
        SkinShopButton->setActive(served("skinshop"));
    if (LobbyButton)
        LobbyButton->setActive(served("lobby"));
    // Has to follow the checks above, because they decide which tiles are active and the bar is
    // laid out from those.
    arrangeTiles();

    showNextStage();

    // The idle restart above may have stopped a ceremony before its end, where it clears this
    // flag. Left set, the flag would make the hero ignore taps.
    m_bCeremony = false;
    if (m_bPlayMusic)
        GameSnd::PlayMusic(kMusic, true);
    // The music has just been started, so a refresh in the background has to pause it again.
    if (m_cMain && m_cMain->IsBackground())
        GameSnd::PauseMusic();
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->SendServer();
    checkPlace();
    checkFlyingMoney();
}

// Centres the active buttons of the bottom bar. Four tiles stand at -1.5, -0.5, 0.5 and 1.5 times
// TileStep, and three at -1, 0 and 1. Children without a Button keep their place and take no slot.
void uiStart::arrangeTiles() {
    if (!BottomBar)
        return;
    std::vector<Object*> shown;
    for (Object* tile : BottomBar->children())
        if (tile->activeSelf() && tile->get<Button>())
            shown.push_back(tile);
    const float first = -0.5f * static_cast<float>(shown.size() - 1) * TileStep;
    for (std::size_t i = 0; i < shown.size(); ++i)
        RectTransform::of(*shown[i]).setAnchoredPosition({first + static_cast<float>(i) * TileStep, 0});
}

int uiStart::progress() const {
    return m_cPlayer ? m_cPlayer->GetDefaultStage() : 0;
}

// Tells whether some screen has registered a handler for the action. Buttons that depend on it
// stay hidden where a tap would lead nowhere.
bool uiStart::served(std::string_view action) const {
    return m_cMain && m_cMain->Actions.contains(action);
}

// Badges.

void uiStart::CheckNew(std::string_view name) {
    // An absent entry reads as 1, so the badge shows until something stores another value under
    // "NewNoAds".
    if (name == "NoAds" && mNoAdsNew)
        mNoAdsNew->setActive(Preferences::getInt(fmt::format("New{}", name), 1) == 1);
}

void uiStart::CheckFreeGift() {
    if (!isVisible())
        return;
    if (mFreeGift)
        mFreeGift->setActive(served("FreeGift") && uiFreeGift::isFreeGift());
    if (mFreeGiftNew)
        mFreeGiftNew->setActive(false);
}

void uiStart::CheckCheckIn() {
    // A player who has never checked in has an empty date, which differs from today's, so the
    // badge shows. It also shows when there is no profile.
    const bool due = !DB || G::GetDate() != DB->GetString("CheckIn_Date", "");
    if (mCheckInNew)
        mCheckInNew->setActive(due);
    if (CheckInButton)
        CheckInButton->setActive(served("CheckIn"));
}

void uiStart::CheckGoldBag() {
    if (!isVisible() || !DB || !m_cMain)
        return;
    const int max = m_cMain->GoldBagMaxGold;
    // Capped so that the bar and the text cannot pass the maximum: 1200 in a bag for 1000 counts
    // as 1000 and as full.
    const int n = std::min(DB->GetInt("GoldBag", 0), max);
    const bool full = n >= max;
    if (mGoldBagBar) {
        RectTransform& bar = RectTransform::of(*mGoldBagBar);
        // The casts keep the fraction, which integer division would cut to 0. With 250 of 1000 and
        // the default width of 120 the bar is 30 wide. GoldBagMaxGold has to be above zero.
        bar.setWidth(static_cast<float>(n) / static_cast<float>(max) * HomeCatalog::get().goldBagBarWidth);
        mGoldBagBar->setActive(n > 0);
    }
    if (mBagGoldText) {
        mBagGoldText->text = fmt::format("{}/{}", n, max);
        // The numbers and the full label exclude each other, so exactly one of them is active.
        mBagGoldText->object().setActive(!full);
    }
    if (mGoldBagFullText)
        mGoldBagFullText->setActive(full);
    if (mGoldBagNew)
        mGoldBagNew->setActive(full);
}

void uiStart::CheckGoldParade() {
    if (!isVisible() || !m_cMain)
        return;
    uiGoldParade* parade = m_cMain->mGoldParadeUI;
    const bool shown = parade && parade->CheckDate();
    const int pos = parade ? parade->position() : 0;
    if (GoldParadeButton)
        GoldParadeButton->setActive(shown);
    // A missing parade reads as position 0, but shown is false then and keeps the badge off.
    if (GoldParadeNew)
        GoldParadeNew->setActive(shown && (pos == 0 || pos == 2 || pos == 4));
}

void uiStart::CheckRoulette() {
    // The stored count is valid only together with today's date. A count from an earlier day reads
    // as 0, so nothing has to reset it at midnight.
    const int spins = DB && DB->GetString("Roulette_Date", "") == G::GetDate() ? DB->GetInt("Roulette_Cnt", 0) : 0;
    const bool shown = m_cMain && m_cMain->mRouletteUI && spins < uiRoulette::kSpinsADay;
    if (RouletteButton)
        RouletteButton->setActive(shown);
    // The badge marks a day without a spin, while the button stays until the day's spins are used
    // up.
    if (RouletteNew)
        RouletteNew->setActive(shown && spins <= 0);
}

void uiStart::CheckSkinShop() {
    if (SkinShopNew)
        SkinShopNew->setActive(false);
}

void uiStart::CheckNewGoldPass() {
    if (GoldPassButton)
        GoldPassButton->setActive(GoldPassUI != nullptr);
    if (GoldPassNew)
        GoldPassNew->setActive(GoldPassUI && GoldPassUI->IsFreeGold());
}

void uiStart::CheckNewSpyPass() {
    if (SpyPassButton)
        SpyPassButton->setActive(SpyPassUI != nullptr);
    if (SpyPassNew)
        SpyPassNew->setActive(SpyPassUI && SpyPassUI->IsFreeMoney());
}

void uiStart::CheckNewStarPass() {
    if (StarPassButton)
        StarPassButton->setActive(StarPassUI != nullptr);
    if (StarPassNew)
        StarPassNew->setActive(StarPassUI && StarPassUI->IsFreeHammer());
}

// Records the purchase in three steps: the running ad service is told, the profile is marked, and
// the profile is saved. Open and OnOpen read the mark later to keep the ads and their button away.
void uiStart::StoreNoAds() {
    if (vqAdsBase::inst)
        vqAdsBase::inst->SetNoAds();
    if (Player::DB)
        Player::DB->SetInt("NoAds", 1);
    vqDBMng::Save(std::nullopt, true);
}

void uiStart::BuyOkNoAds() {
    StoreNoAds();
    if (mNoAds)
        mNoAds->setActive(false);
    if (m_cMain)
        m_cMain->Alert(":BUYOK_ALERT");
}

void uiStart::CheckThemeMode() {
    if (ThemeModeNew)
        ThemeModeNew->setActive(false);
}

// Also runs whenever the player's money changes, through subscribe, so the badge follows what the
// player can afford without a full refresh.
void uiStart::CheckDeco() {
    if (DecoButton)
        DecoButton->setActive(Places != nullptr);
    if (PlaceListButton)
        PlaceListButton->setActive(Places != nullptr);
    if (mDecoNew)
        mDecoNew->setActive(Places && Places->PlaceDecoUI && Places->PlaceDecoUI->IsBuyDeco());
}

void uiStart::checkPlace() {
    if (Places)
        Places->checkPlace();
}

bool uiStart::isNewPlace() {
    return Places && Places->isNewPlace();
}

void uiStart::ResultDeco() {
    if (Places)
        Places->ResultDeco();
}

void uiStart::SelectPlace(int place) {
    if (Places)
        Places->SelectPlace(place);
}

void uiStart::CheckGameMode() {
    if (GameModeNew)
        GameModeNew->setActive(false);
}

// Buttons.

void uiStart::onClickButton(std::string_view action) {
    GameSnd::Play("click");
    if (m_cMain)
        m_cMain->onAction(action);
}

void uiStart::OnClickQuickStart() {
    const int done = progress();
    // With 300 stages, 299 cleared starts stage 300, and 300 cleared opens the lobby, as there is
    // no stage 301.
    if (StageMng::inst && done >= StageMng::inst->GetThemeMaxStage(kDefaultTheme)) {
        onClickButton("lobby");
        return;
    }
    // Closing comes first, so that an open popup of the day returns to the queue and the player's
    // change handlers are removed before the stage begins.
    Close();
    if (Stage::inst) {
        Stage::inst->SetTheme(kDefaultTheme);
        Stage::inst->startStage(done + 1, true);
    }
}

void uiStart::lockAlert(int stage) {
    if (!m_cMain)
        return;
    std::string text = vqLangMng::inst ? vqLangMng::inst->GetText("SKINSHOP_AD_ALERT", "") : std::string{};
    const std::string mark = "($MISSION)";
    // Replaces each mark in the text. The search goes on from the place of the last replacement
    // and ends, because a number cannot contain the mark: with 10, "Clear ($MISSION)" becomes
    // "Clear 10".
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), std::to_string(stage));
    m_cMain->Alert(text, {}, std::nullopt, 0, 0);
}

void uiStart::OnClickMode() {
    GameSnd::Play("click");
    const int needed = HomeCatalog::get().themesStage;
    // Opens from the needed stage onwards. With themesStage 5, a progress of 4 brings the alert
    // and 5 opens the selection.
    if (progress() > needed - 1) {
        if (OpenThemeMode)
            OpenThemeMode();
    } else {
        lockAlert(needed);
    }
    if (ThemeModeNew)
        ThemeModeNew->setActive(false);
}

void uiStart::OnClickGameMode() {
    GameSnd::Play("click");
    const int needed = HomeCatalog::get().miniGamesStage;
    if (progress() > needed - 1) {
        if (OpenGameMode)
            OpenGameMode();
    } else {
        lockAlert(needed);
    }
    if (GameModeNew)
        GameModeNew->setActive(false);
}

void uiStart::OnClickHotel() {
    GameSnd::Play("click");
    const int needed = HomeCatalog::get().hotelStage;
    // The same limit as for the other modes, tested the other way round: at hotelStage 15,
    // progress 14 is refused and 15 goes on.
    if (progress() <= needed - 1) {
        lockAlert(needed);
        return;
    }
    if (OpenHotel)
        OpenHotel();
}

void uiStart::OnClickHotelDeco() {
    GameSnd::Play("click");
    const int needed = HomeCatalog::get().hotelStage;
    if (progress() <= needed - 1) {
        lockAlert(needed);
        return;
    }
    if (OpenHotelDeco)
        OpenHotelDeco();
}

void uiStart::OnClickInventory() {
    GameSnd::Play("click");
    if (InventoryUI)
        InventoryUI->Open();
}

void uiStart::OnClickDeco() {
    GameSnd::Play("click");
    if (!isNewPlace() && Places && Places->PlaceDecoUI)
        Places->PlaceDecoUI->Open();
}

void uiStart::OnClickPlaceList() {
    GameSnd::Play("click");
    if (Places && Places->PlaceListUI)
        Places->PlaceListUI->Open();
}

void uiStart::OnClickFreeGiftPush() {
    GameSnd::Play("click");
    // Set before the popup opens, because grantSpecialItems and update read it later to tell this
    // gift from the flying money.
    m_enumSpecialItemType = SpecialItemType::FreeGiftPush;
    if (OpenFreeGiftPush)
        OpenFreeGiftPush();
}

void uiStart::OnClickGoldParade() {
    GameSnd::Play("click");
    if (m_cMain && m_cMain->mGoldParadeUI)
        m_cMain->mGoldParadeUI->Open();
}

void uiStart::OnClickRoulette() {
    GameSnd::Play("click");
    if (m_cMain && m_cMain->mRouletteUI)
        m_cMain->mRouletteUI->Open();
}

void uiStart::OnClickRouletteItem() {
    GameSnd::Play("click");
    if (m_cMain && m_cMain->mRouletteItemUI)
        m_cMain->mRouletteItemUI->Open();
}

void uiStart::OnClickOpenGoldBag() {
    GameSnd::Play("click");
    if (m_cMain && m_cMain->mGoldBagUI)
        m_cMain->mGoldBagUI->Open();
}

void uiStart::OnClickShare() {
    GameSnd::Play("click");
    if (OpenShare)
        OpenShare();
}

void uiStart::OnClickQuit() {
    GameSnd::Play("click");
    if (m_cMain)
        m_cMain->onAction("quit");
}

void uiStart::OnClickReviewTest() {
    if (OpenReview2)
        OpenReview2();
}

void uiStart::onBackKeyClicked() {
    if (!object().activeSelf())
        return;
    GameSnd::Play("click");
    // An open group of buttons is put away first, as a touch beside it does.
    for (HomeTray* tray : object().getAll<HomeTray>())
        if (tray->IsOpen()) {
            // One press puts away one group and ends here, so quitting takes another press.
            tray->Close();
            return;
        }
    if (m_cMain)
        m_cMain->onAction("quit");
}

// Rewards.

void uiStart::addCeremonyItems(Vec2 position, std::string_view items, int multiplier) {
    // The items are credited in full before an icon flies, once for each step of the multiplier.
    // The code below only starts the flights, so a missing counter costs the player nothing.
    if (multiplier > 0 && m_cPlayer)
        for (int i = 0; i < multiplier; ++i)
            m_cPlayer->AddItemList(std::string(items), false);
    int slot = 1;
    bool itemsFlown = false;
    Vec2 at = position;
    for (const ItemNum& entry : G::ParseItemNum(items, '\n')) {
        // The offset is added to the previous point, so the starting places wander away from the
        // position and do not lie in a ring around it.
        at += G::GetDistRotate(G::Rand(0.7f, 1.2f), G::Rand(0.0f, 360.0f));
        // The flights start one after another: slot 1 after 0.8 seconds, slot 2 after 1.1 and slot
        // 3 after 1.4.
        const float delay = static_cast<float>(slot) * 0.3f + 0.5f;
        if (entry.sName == "Gold") {
            if (mGoldInfo)
                mGoldInfo->AddGold(at, -(entry.nNum * multiplier), {}, 1, delay);
            ++slot;
        } else if (entry.sName == "Money") {
            if (MoneyInfo)
                MoneyInfo->AddMoney(at, -(entry.nNum * multiplier), {}, 1, delay);
            ++slot;
        } else if (!itemsFlown) {
            // The inventory receives the whole list in one call, so the first entry that is
            // neither gold nor money starts the flight for the others too. Further ones take no
            // slot.
            itemsFlown = true;
            if (InventoryInfo)
                InventoryInfo->AddItem(at, items, {}, multiplier, delay);
            ++slot;
        }
    }
}

void uiStart::OkFreeGiftPushButton(std::string_view items) {
    // Has to be stored before grantSpecialItems, which reads the list from this member.
    m_sFreeGiftPushItems = items;
    // The reward is earned once its ad has been watched: it is credited now, and the alert only tells of it, so
    // that closing the alert with the back key loses nothing.
    grantSpecialItems();
    // These two flags hand the flight over to update. It can be reached from the alert's button
    // and from the normal update, and whichever first finds the alert gone starts the flight.
    m_bSpecialAlert = true;
    m_bSpecialFlown = false;
    if (m_cMain)
        m_cMain->Alert("#ACQUIRED_ALERT", [this](const std::string&) { update(); });
}

void uiStart::grantSpecialItems() {
    if (!m_cPlayer)
        return;
    if (m_enumSpecialItemType == SpecialItemType::FlyingMoney) {
        // The place is read before the figure is hidden, since the money later flies from where
        // the player tapped it.
        m_vSpecialFrom = FlyingMoneyAnim ? FlyingMoneyAnim->object().transform().position() : Vec2{};
        if (FlyingMoneyAnim) {
            Tweens::kill(FlyingMoneyAnim->object());
            FlyingMoneyAnim->object().setActive(false);
        }
    } else {
        // Storing the served code marks this gift as taken, and onCreate then keeps its button
        // hidden until another code is served.
        if (DB && m_cMain)
            DB->SetString("FreeGift_PushCode", m_cMain->QmString("pitem_code", ""));
        m_vSpecialFrom = mFreeGiftPush ? mFreeGiftPush->transform().position() : Vec2{};
        if (mFreeGiftPush)
            mFreeGiftPush->setActive(false);
    }
    // The credited amount is kept for update, which shows it as gold or as money depending on the
    // kind of gift.
    m_nSpecialAmount = m_cPlayer->AddItemList(m_sFreeGiftPushItems, false);
}

void uiStart::update() {
    // The special reward flies in once its alert has gone, whichever way it went.
    if (!m_bSpecialAlert || m_bSpecialFlown)
        return;
    if (m_cMain && m_cMain->mAlertUI && m_cMain->mAlertUI->isVisible())
        return;
    // Both flags change before the flight starts, so a further update cannot start it a second
    // time.
    m_bSpecialFlown = true;
    m_bSpecialAlert = false;
    if (m_enumSpecialItemType == SpecialItemType::FlyingMoney)
        AddMoney(m_vSpecialFrom, -m_nSpecialAmount);
    else
        AddGold(m_vSpecialFrom, -m_nSpecialAmount);
    // AddGold and AddMoney do nothing for an amount of 0, so the player's change calls are made
    // directly to bring the counters up to date.
    if (m_nSpecialAmount == 0 && m_cPlayer) {
        m_cPlayer->ChangeGold();
        m_cPlayer->ChangeMoney();
    }
}

void uiStart::AddGold(Vec2 position, int amount) {
    if (amount != 0 && mGoldInfo)
        mGoldInfo->AddGold(position, amount, {}, 1, kSpecialFlyDelaySeconds);
}

void uiStart::AddMoney(Vec2 position, int amount) {
    if (amount != 0 && MoneyInfo)
        MoneyInfo->AddMoney(position, amount, {}, 1, kSpecialFlyDelaySeconds);
}

void uiStart::checkFlyingMoney() {
    if (!m_bFlyingMoney || !FlyingMoneyAnim)
        return;
    // The request is used up here, so that a repeated refresh does not send the figure back to the
    // start.
    m_bFlyingMoney = false;
    Object& figure = FlyingMoneyAnim->object();
    Tweens::kill(figure);
    const HomeCatalog& catalog = HomeCatalog::get();
    figure.setActive(true);
    // The figure crosses from the left edge to past the right one. With G::RCX at 540 and the
    // catalog defaults it goes from x -540 to 690 and rises from -150 to 200 in 15 seconds.
    figure.transform().setLocalPosition({-G::RCX, catalog.flyingMoneyFromY});
    // Changes the speed of the figure's own animation; the duration of the flight comes from
    // flyingMoneySeconds.
    FlyingMoneyAnim->setTimeScale(catalog.flyingMoneySpeed);
    m_flyingMoney = Tweens::localMove(figure, {G::RCX + catalog.flyingMoneyMargin, catalog.flyingMoneyToY},
                                      catalog.flyingMoneySeconds)
                        .ease(Ease::Linear)
                        .onComplete([&figure] { figure.setActive(false); });
}

void uiStart::ResumeFlyingMoney() {
    // A figure that was already collected is inactive, so its flight is not resumed.
    if (FlyingMoneyAnim && FlyingMoneyAnim->object().activeSelf())
        m_flyingMoney.play();
}

void uiStart::OnClickFlyingMoney() {
    GameSnd::Play("click");
    if (m_cMain)
        m_cMain->StageLog("lb37", 1);
    // The figure stops while the offer is open. ResumeFlyingMoney lets it fly on, or
    // grantSpecialItems takes its resting place as the start of the reward.
    m_flyingMoney.pause();
    m_enumSpecialItemType = SpecialItemType::FlyingMoney;
    if (m_cMain && m_cMain->mFreeGiftPushUI)
        m_cMain->mFreeGiftPushUI->Open(uiFreeGift_push::Items{{"Money", HomeCatalog::get().flyingMoney}},
                                       "Free_Flying_Money", "lb38");
}

// The rescue reward.

void uiStart::rewardFemaleRescue() {
    // Moved to the end of its siblings while the reward is shown; RewardFemaleRescueReady moves it
    // back to the front.
    if (PlaceList)
        PlaceList->setAsLastSibling();
    // The opening runs without its music, which the reward's end starts again.
    m_bPlayMusic = false;
    // The screen is refreshed before the reward opens, so that it is up to date underneath.
    OnOpen();
    if (RewardRainbowExplosionParticle)
        RewardRainbowExplosionParticle->setActive(false);
    if (ResultRescueUI)
        ResultRescueUI->Open();
    // Cleared as soon as the reward is shown, so a further opening in this run takes the normal
    // path.
    m_bFemaleRescue = false;
}

void uiStart::RewardFemaleRescueReady(std::string_view sItemList, int xBonus) {
    if (PlaceList)
        PlaceList->setAsFirstSibling();
    // The flight starts above the hero. The particle object's place takes precedence if there is
    // one, and without either it starts at the origin.
    Vec2 from = SpyAnim ? SpyAnim->object().transform().position() + Vec2{0, kRescueBurstRise} : Vec2{};
    if (RewardRainbowExplosionParticle) {
        RewardRainbowExplosionParticle->setActive(true);
        from = RewardRainbowExplosionParticle->transform().position();
    }
    addCeremonyItems(from, sItemList, xBonus);
    if (DB) {
        const int stage = DB->GetInt("FemaleRescueStage", 0);
        // Adds the stage in the form that Open searches: ",12," and stage 40 give ",12,40,". Even
        // while FemaleRescueStage is still set, Open then no longer counts this reward as owed.
        DB->SetString("FemaleRescue", fmt::format("{}{},", DB->GetString("FemaleRescue", ","), stage));
    }
    invoke("RewardFemaleRescueOk", kRescueFollowUpSeconds, [this] { RewardFemaleRescueOk(); });
}

void uiStart::RewardFemaleRescueOk() {
    GameSnd::PlayMusic(kMusic, true);
    // Lets later refreshes play the music again, which rewardFemaleRescue had switched off.
    m_bPlayMusic = true;
    if (DB)
        DB->SetInt("FemaleRescueStage", 0);
    // The request has to be set before the call below, which does nothing without it.
    m_bFlyingMoney = true;
    checkFlyingMoney();
    // The day's popups, or those a stage left waiting, follow the reward; if the screen has closed by then, they
    // wait for its next opening.
    if (std::exchange(m_bAutoPopupAfterRescue, false))
        m_bAutoPopupOwed = true;
    // Counted from the credit of the reward, the popups come after 1 + 1.5 = 2.5 seconds.
    invoke("AutoPopUp", kDayPopupsAfterRescueSeconds, [this] { resumeAutoPopups(); });
}

// The hero.

void uiStart::SetSpySkin(std::string_view id) {
    if (SpyAnim && m_cPlayer)
        m_cPlayer->SetSkin(*SpyAnim, id);
}

void uiStart::BuyOkSpySkinChange(std::string_view id, bool buy) {
    if (!m_cPlayer)
        return;
    if (buy)
        m_cPlayer->BuySkinItem(id, false);
    // The costume becomes the current one before the ceremony starts, because the ceremony looks
    // up the current costume to choose its animations.
    m_cPlayer->SkinName(id);
    SetSpySkin(id);
    if (SpyAnim) {
        m_bCeremony = true;
        if (coroutine)
            stopRoutine(std::exchange(coroutine, {}));
        coroutine = startRoutine(ceremony());
    }
}

void uiStart::SetSpyAnimation(std::string_view name, bool loop) {
    if (SpyAnim)
        SpyAnim->setAnimation(0, name, loop);
}

// Starts the idle loop afresh. The exchange empties the handle while the old routine is stopped,
// so the same routine is not stopped twice.
void uiStart::spyIdle2() {
    if (coroutine)
        stopRoutine(std::exchange(coroutine, {}));
    coroutine = startRoutine(idleLoop());
}

namespace {

/// Until the animation on the hero's first track has played to its end.
Wait played(const SkeletonRenderer::EntryPtr& entry) {
    // A null entry counts as played, so the waiting routine cannot hang on it.
    return waitUntil([entry] { return !entry || entry->ended() || entry->isComplete(); });
}

} // namespace

// Plays "idle2" once after each random pause and then returns to the looping "idle". The pause
// comes first, so an animation that is already running is left alone until then.
Routine uiStart::idleLoop() {
    const HomeCatalog& catalog = HomeCatalog::get();
    while (SpyAnim) {
        co_await wait(G::Rand(catalog.idleMinSeconds, catalog.idleMaxSeconds));
        co_await played(SpyAnim->setAnimation(0, "idle2", false));
        SpyAnim->setAnimation(0, "idle", true);
    }
}

Routine uiStart::ceremony() {
    if (SpyAnim && m_cPlayer) {
        const std::string name = m_cPlayer->GetCeremonySpy();
        co_await played(SpyAnim->setAnimation(0, name, false));
        const auto& table = Player::costumes();
        const auto row =
            std::ranges::find_if(table, [&](const Player::Costume& c) { return c.id == m_cPlayer->SkinName(); });
        // The costume's second animation is played once here, whatever its name suggests, so the
        // ceremony comes to an end.
        if (row != table.end() && row->loop)
            co_await played(SpyAnim->setAnimation(0, name + "_loop", false));
        SpyAnim->setAnimation(0, "idle", true);
    }
    m_bCeremony = false;
    // Starts the loop directly and not through spyIdle2, which would first stop the routine in the
    // handle, and that is this one.
    coroutine = startRoutine(idleLoop());
}

void uiStart::OnClickCeremonySpy() {
    if (!object().activeSelf() || !m_cPlayer)
        return;
    // The count is read before it is lowered, so with easterEggTaps 9 the ninth tap sees 1 and
    // brings the gift. If the costume is already owned, the count runs on below zero and no gift
    // follows.
    const int before = mEasterEggCharCnt--;
    if (before == 1 && !m_cPlayer->IsBuySkinItem(mEasterEggCharName)) {
        // Set before the alert opens. If the alert goes without its callback, the third tap from
        // here offers the costume again.
        mEasterEggCharCnt = kEasterEggRestart;
        if (m_cMain)
            m_cMain->Alert(
                "#ACQUIRED_ALERT",
                [this](const std::string&) {
                    // The costume is granted in the alert's callback, not at the tap, and the
                    // ceremony that follows then shows it.
                    Noti::push("OnChangeSkinShop", mEasterEggCharName);
                    BuyOkSpySkinChange(mEasterEggCharName, true);
                },
                HomeCatalog::get().easterEggImage, kEasterEggOkDelaySeconds, 0);
        return;
    }
    // Comes after the count, so taps during a ceremony still lead towards the gift although they
    // start no new animation.
    if (m_bCeremony || !SpyAnim)
        return;
    m_bCeremony = true;
    if (coroutine)
        stopRoutine(std::exchange(coroutine, {}));
    coroutine = startRoutine(ceremony());
}

// Test mode and mini-games.

bool uiStart::IsTestMode() const {
    return m_bTestMode || (mTestMode && mTestMode->activeSelf());
}

void uiStart::OnClickTestMode() {
    // With testModeTaps 10, the tenth tap lowers the count to 0 and passes this line. The count is
    // then set up again for another round.
    if (--m_nTestModeCnt > 0)
        return;
    if (mTestMode)
        mTestMode->setActive(true);
    m_bTestMode = true;
    m_nTestModeCnt = HomeCatalog::get().testModeTaps;
}

void uiStart::MiniGameStart() {
    // The screen is switched off without Close, so its subscriptions and its popup queue stay as
    // they are until MiniGameQuit switches it on again.
    object().setActive(false);
    if (GameModeUI)
        GameModeUI->setActive(false);
    GameSnd::StopMusic();
    if (m_cMain)
        m_cMain->MiniGameStart();
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->SendServer();
}

// Undoes MiniGameStart without a full OnOpen. The game list and the star pass badge are updated
// here because the mini-game may have changed the stars; the other badges keep their state.
void uiStart::MiniGameQuit() {
    object().setActive(true);
    if (GameModeUI)
        GameModeUI->setActive(true);
    if (RefreshGameList)
        RefreshGameList();
    // The stars just reported may have reached a step of the star pass.
    CheckNewStarPass();
    GameSnd::PlayMusic(kMusic, true);
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->SendServer();
}

} // namespace tw
