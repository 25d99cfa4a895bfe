/*
 * Runs one stage after another: startStage clears what the last one left and schedules LoadStage,
 * whose data reaches onStageRecv to build the map, and onStartReady then hands over to the start
 * banner or straight to OnStart. The steps are joined by named delayed calls, so a restart or
 * Close can withdraw those still pending. m_state and m_bResultOK decide what is accepted
 * meanwhile. setSuccess and setFail change the state and schedule onResult, which starts the
 * camera move that ends in finishResultMove and settles the outcome.
 */
#include "stage/Stage.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "services/vqAdsBase.h"
#include "services/vqQuenmarshMng.h"
#include "services/vqStageLogMng.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/uiAlert.h"
#include "stage/StageMng.h"
#include "stage/characters/Spy.h"
#include "stage/hints/uiHint.h"
#include "stage/hints/uiSkip.h"
#include "stage/tutorial/uiHelp.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiGame.h"
#include "stage/ui/uiPause.h"
#include "stage/ui/uiResult.h"
#include "stage/ui/uiSelectItem.h"
#include "stage/ui/uiStageStart.h"

namespace tw {

namespace {

/// Where every stage object's template lives.
constexpr std::string_view kTemplateFolder = "Prefabs/InGame";
// Together with kReadyDelaySeconds this puts at least 1.1 seconds between startStage and
// onStartReady.
constexpr float kLoadDelaySeconds = 0.1f;
constexpr float kReadyDelaySeconds = 1.0f;
/// A loss waits this long for its result, and this long when it overturns a win still waiting.
constexpr float kFailResultSeconds = 1.7f;
constexpr float kOverturnedWinSeconds = 0.5f;

} // namespace

// The first instance stays and is kept across scenes; a later one destroys its own object and
// leaves inst alone. The object ends up inactive here, and Open switches it on.
void Stage::awake() {
    if (inst && inst != this) {
        object().destroy();
        return;
    }
    inst = this;
    object().keepAcrossScenes();
    m_state = StageType::Ready;
    object().setActive(false);
}

void Stage::destroyed() {
    // A duplicate turned away by awake also comes through here, and must not clear the pointer to
    // the instance that stays.
    if (inst == this)
        inst = nullptr;
}

void Stage::SetTheme(std::string_view theme) {
    mTheme = theme;
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->SetCategory(theme);
}

// Runs once, from the first startStage, with m_bCreate as the guard. The caches and pools made
// here last across stages and are only emptied or hidden between them, so the group objects must
// be set before the first start.
void Stage::setUp() {
    m_bCreate = true;
    m_cMain = Main::inst;
    if (StageStartUI)
        StageStartUI->object().setActive(false);
    m_InGame = std::make_unique<zTemplates>(std::string(kTemplateFolder), mGameGroup);
    m_prefabRope = std::make_unique<zTemplates>(std::string(kTemplateFolder), mRopeGroup);
    m_prefabHelp = std::make_unique<zTemplates>(std::string(kTemplateFolder), mHelpGroup);
    m_poolPrefab = std::make_unique<zTemplatePoolDB>(mGameGroup, std::string(kTemplateFolder));
    m_poolCharacter = std::make_unique<zTemplatePoolDB>(mCharacterGroup, std::string(kTemplateFolder));
    if (i_imgBackground)
        i_imgBackground->transform().setLocalScale(G::SF);
    parseShadowData();
    m_dicMission.clear();
    m_dicRope.clear();
    if (mHelpUI) {
        mHelpUI->m_cStage = this;
        mHelpUI->Init();
    }
}

void Stage::log(std::string_view step) const {
    if (Main::inst)
        Main::inst->ExceptionLog(step);
    else
        log::info("{}", step);
}

void Stage::startStage(int stage, bool bShowInterstitial) {
    // With stage 7 current, -2 gives 8 and -1 gives 7. Before the first start m_nStage is -1, so
    // they give 0 and -1, and the clamp below turns both into 1.
    if (stage == -2)
        stage = m_nStage + 1;
    else if (stage == -1)
        stage = m_nStage;
    // Ready makes isPlaying false, so a late setSuccess or setFail from the old stage schedules no
    // result during the load.
    m_state = StageType::Ready;
    if (!m_bCreate)
        setUp();
    log("Stage::startStage");

    if (stage <= 1)
        stage = 1;
    // Stages 1 and 2 are tried even when the list is shorter: the first run must always reach a stage.
    if (stage >= 3 && (!StageMng::inst || stage > StageMng::inst->GetThemeMaxStage(mTheme))) {
        // Running past the last stage also ends here, as an ordinary way home; only an unknown
        // theme is logged.
        if (!StageMng::inst || !StageMng::inst->HasTheme(mTheme))
            log::error("There is no theme \"{}\"; back to the home screen", mTheme);
        goLobby();
        return;
    }

    // A restart within the wait after a win or loss would otherwise get the old stage's result.
    cancelInvoke("onResult");
    // A start that is still loading gives way to this one; else both would build into the same stage.
    cancelInvoke("LoadStage");
    cancelInvoke("onStartReady");
    // A stage never starts paused: under an open pause screen time stands still, and the load would never come.
    if (mPauseUI)
        mPauseUI->close();
    if (ResultUI)
        ResultUI->Close();
    if (FailUI)
        FailUI->Close();
    CloseHelpWindows();

    m_bShowInterstitial = bShowInterstitial;
    m_bOnceInitWaterCamera = false;
    m_nRope = 0;
    m_dicRope.clear();
    // A result camera move still under way would end in finishResultMove and set m_bResultOK in
    // the new stage.
    Tweens::killAll();

    Open();

    // Ropes and rails are destroyed, while bodies and characters are only hidden, ready for
    // buildMap to take from the pools again.
    m_prefabRope->AllDestroy();
    m_InGame->AllDestroy();
    m_poolPrefab->allHide();
    m_poolCharacter->allHide();
    m_dicObjData.clear();

    if (vqAdsBase::inst)
        vqAdsBase::inst->ShowSmartBanner(true);
    if (m_cMain)
        m_cMain->ShowStageCamera(true);
    SetWaterCamera(false);

    m_cSpy = {};
    m_bResultOK = false;
    m_objHint = {};
    m_bAutoHint = false;
    m_bHelp = false;
    m_nPullCnt = 0;
    m_nRemainPullCnt = 0;
    m_tfFocusTarget = {};
    m_tfFocusTargetFollow = {};
    if (mHelpGroup) {
        mHelpGroup->setActive(false);
        m_prefabHelp->AllDestroy();
    }

    G::StageCamera = StageCamera;
    // Stages of other themes leave this number alone, so it keeps the last stage started in the
    // default theme.
    if (IsDefaultTheme())
        m_nDefaultStage = stage;

    m_dicMission.clear();
    if (mGameUI)
        mGameUI->Open();
    if (SelectItemUI)
        SelectItemUI->object().setActive(false);
    if (SelectItem)
        SelectItem->setActive(false);
    if (mHelpImage)
        mHelpImage->setActive(false);
    if (mGameUI)
        mGameUI->SetStage(stage);
    m_nStage = stage;
    // SetMission takes a goal only while this is None, so a goal left standing would block the new
    // stage's.
    m_missionType = MissionType::None;
    // Handlers registered by the last stage's objects must not be called in this one.
    OnReSeekItem.clear();
    OnReSeekEnemy.clear();
    OnReSeekSpy.clear();

    if (BladeSprite)
        BladeSprite->setActive(true);
    if (StageStartUI)
        StageStartUI->Open();

    if (m_cMain) {
        // The curtain is up at once; when its fade has ended the interstitial may be asked for.
        m_cMain->StartLoading2(1, [this, guard = handle()] {
            // The fade may end after this component has gone, so the handle is tested before
            // m_cMain is read. The flag then holds what ShowInterstitial returned, in place of the
            // caller's wish.
            if (guard.get() && m_cMain)
                m_bShowInterstitial = m_cMain->ShowInterstitial(false, false);
        });
    }
    GameSnd::StopMusic();
    invoke("LoadStage", kLoadDelaySeconds, [this] { LoadStage(); });
}

// The early return here and the one in Close keep push and pop of the back key paired: a restart
// of an open stage pushes nothing more.
void Stage::Open() {
    if (object().activeSelf())
        return;
    log("Stage::Open");
    object().setActive(true);
    BackKey::push(object());
    RefreshItem();
}

void Stage::LoadStage() {
    log("Stage::LoadStage");
    if (!StageMng::inst) {
        log::error("There is no stage content provider; back to the home screen");
        goLobby();
        return;
    }
    StageMng::inst->ReadStage(mTheme, m_nStage, [this](const Json& root, const Json& lib) { onStageRecv(root, lib); });
}

void Stage::onStageRecv(const Json& root, const Json& lib) {
    m_nWaterNum = 0;
    // Zero also lifts the -1 that watchFrameRate leaves after a trip, so the guard works again in
    // this stage.
    m_fpsSlowCnt = 0;
    log("Stage::onStageRecv");
    // After one or two trips the next stage takes magma off the stage camera again and gives the
    // liquid camera another try. From the third trip on, the mask stays as it is.
    if (StageCamera && m_fpsSlowWarning <= 2)
        StageCamera->cullingMask &= ~Layers::mask({kMagmaLayer});

    if (!root.contains("map") || !root["map"].isObject()) {
        goLobby();
        return;
    }
    // Difficulty 3 and above counts as hard.
    m_bHardMode = root["difficulty"].asInt() > 2;
    m_nMission = static_cast<int>(root["mission"].asInt());
    m_nIdx = static_cast<int>(root["idx"].asInt());
    if (mGameUI) {
        mGameUI->SetMission(m_nMission);
        mGameUI->SetHardMode(m_bHardMode);
    }
    if (mHelpUI)
        mHelpUI->Clear();
    // A stage that declares no goal, or has no floor, has none: what the stage before it had would count its
    // guards toward a goal it lacks, owe a rescue's reward on it, and stand its background on that stage's floor.
    m_missionTypeReal = m_nMission >= 1 && m_nMission <= 5 ? static_cast<MissionType>(m_nMission) : MissionType::None;
    m_bottomY = 0;

    // A failed build may have placed some bodies already; goLobby closes the stage, which hides
    // the pools.
    if (!buildMap(root, lib)) {
        goLobby();
        return;
    }

    // The state is still Ready during this wait, so a win or loss reported meanwhile is ignored.
    invoke("onStartReady", kReadyDelaySeconds, [this] { onStartReady(); });
    GameNoti::push("OnStartStageReady");
    log("Stage::OnStartStageReady");
    // The stage's physics starts afresh, so that a stage plays out the same however often and after whatever it is
    // played. The part of a step that the last stage left over would shift every step of this one against its
    // frames; and the physics library solves contacts in an order that follows all that its world went through,
    // down to where each pooled body stood before it was placed here.
    World::current().restartSteps();
    Physics::current().restart();
}

void Stage::onStartReady() {
    if (m_cMain)
        m_cMain->StopLoading2();
    if (StageCamera)
        StageCamera->transform().setLocalZ(0);
    // Copies position, depth and size from the stage camera, so it has to follow the depth reset
    // above.
    readyWaterCamera();
    if (i_imgBackground) {
        Transform& background = i_imgBackground->transform();
        // The shift is relative: a bottom of -1.5 raises the background by 1.5, and a second run
        // for the same build would raise it again.
        background.setPosition(background.position() - Vec2{0, m_bottomY});
        background.setLocalZ(0);
    }
    if (mGameUI)
        mGameUI->SetMissionList();
    // The banner calls `OnStart` when it has gone.
    if (StageStartUI)
        StageStartUI->onStageStart();
    else
        OnStart();
}

void Stage::OnStart() {
    GameSnd::StopMusic();
    const bool festive = vqQuenmarshMng::inst && vqQuenmarshMng::inst->GetBool("eventXMas", false);
    GameSnd::PlayMusic(festive ? "Music_ingameXMas.mp3" : "Music_ingame.mp3");

    StageLog("start", 1);
    if (Player::inst && Player::inst->StartStage(mTheme, m_nStage))
        StageLog("start_uq", 1);

    // Listeners run while the state is still Ready, so isPlaying is false for them.
    GameNoti::push("onStartStage");
    m_state = StageType::Start;

    // SetFocusTarget works only while playing, hence after the state change. The two handles are
    // then dropped: with m_tfFocusTarget set, CheckPause would refuse to open the pause screen.
    if (Object* spy = World::current().find("spy")) {
        SetFocusTarget(spy, 0);
        m_tfFocusTarget = {};
        m_tfFocusTargetFollow = {};
    }
    if (mGameUI)
        mGameUI->SetStartStage();
    CheckHint();
    CheckNetwork("");
}

// The reply to the alert comes back in as the answer, so the alert returns until there is a
// network or the reply is "Close". It is off unless the preference NetworkCheck is 1.
void Stage::CheckNetwork(std::string_view answer) {
    if (answer == "Close" || G::IsNetwork() || Preferences::getInt("NetworkCheck", 0) != 1 || !m_cMain)
        return;
    m_cMain->Alert("#NETWORK_NOTCONNECT", [this, guard = handle()](const std::string& reply) {
        if (guard.get())
            CheckNetwork(reply);
    });
}

bool Stage::ClearStage() {
    return Player::inst && Player::inst->ClearStage(mTheme, m_nStage);
}

void Stage::goLobby() {
    Close();
    if (m_cMain)
        m_cMain->onAction("start");
}

void Stage::Close() {
    if (!object().activeSelf())
        return;
    m_state = StageType::Ready;
    log("Stage::Close");
    if (StageStartUI)
        StageStartUI->object().setActive(false);
    if (mGameUI)
        mGameUI->Close();
    if (mPauseUI)
        mPauseUI->close();
    if (ResultUI)
        ResultUI->Close();
    if (FailUI)
        FailUI->Close();
    if (SelectItemUI)
        SelectItemUI->close();
    CloseHelpWindows();
    object().setActive(false);
    // Without a name this drops every pending call, so no load, start or result fires on a closed
    // stage.
    cancelInvoke();
    Tweens::killAll();
    if (m_poolPrefab)
        m_poolPrefab->allHide();
    if (m_poolCharacter)
        m_poolCharacter->allHide();
    if (BladeSprite)
        BladeSprite->setActive(false);
    GameSnd::StopMusic();
    if (m_cMain)
        m_cMain->ShowStageCamera(false);
    BackKey::pop(object());
}

void Stage::CheckPause() {
    if (!object().activeSelf() || m_tfFocusTarget.get() || !m_cMain)
        return;
    if (IsSelectItemShow() || (mPauseUI && mPauseUI->isVisible()))
        return;
    if ((mHelpUI && mHelpUI->isVisible()) || (mGameUI && mGameUI->mHintUI && mGameUI->mHintUI->isVisible()) ||
        (m_cMain->SkipUI && m_cMain->SkipUI->isVisible()))
        return;
    if (m_cMain->mAlertUI && m_cMain->mAlertUI->isVisible())
        return;
    // isPlaying also holds after a win or loss until the result move ends, so pausing is possible
    // in that wait.
    if (isPlaying() && mPauseUI)
        mPauseUI->open();
}

void Stage::onBackKeyClicked() {
    GameSnd::Play("click");
    if (m_cMain)
        m_cMain->onAction("pause");
}

void Stage::onResult() {
    GameSnd::StopMusic();
    if (mPauseUI)
        mPauseUI->close();
    if (SelectItemUI)
        SelectItemUI->close();
    CloseHelpWindows();
    if (mGameUI)
        mGameUI->Close();
    if (mHelpImage)
        mHelpImage->setActive(false);
    if (mHelpGroup)
        mHelpGroup->setActive(false);
    onResultMoveCamera();
    if (m_state == StageType::Success) {
        GameSnd::Play("stage_success");
        if (ResultUI)
            ResultUI->Open();
    } else {
        // A loss can overturn a win whose screen is already open, as long as the camera move has
        // not finished.
        if (ResultUI)
            ResultUI->Close();
        GameSnd::Play("SOUND_STAGE_LOSE");
        if (FailUI)
            FailUI->open();
    }
}

// Called when the stage camera arrives, or at once without one. Following begins only now, so it
// does not pull against the move. m_bResultOK makes the outcome final: isPlaying turns false and
// setFail no longer overturns a win.
void Stage::finishResultMove() {
    m_tfFocusTargetFollow = m_tfFocusTarget;
    m_bResultOK = true;
    if (m_state == StageType::Success) {
        if (ResultUI)
            ResultUI->ResultOk();
    } else if (FailUI) {
        FailUI->resultOk();
    }
}

// With bResult false only the state changes and no result is scheduled.
void Stage::setSuccess(bool bResult, float fDelay) {
    if (!isPlaying())
        return;
    m_state = StageType::Success;
    if (bResult)
        invoke("onResult", fDelay, [this] { onResult(); });
}

void Stage::setFail(bool bResult) {
    // Comes before the isPlaying test, which refuses while the selection is showing.
    if (SelectItemUI)
        SelectItemUI->close();
    float delay = kFailResultSeconds;
    // A win due at 2.0 seconds and a loss at 1.2 give one result, the loss, at 1.7.
    if (m_state == StageType::Success) {
        if (m_bResultOK)
            return;
        cancelInvoke("onResult");
        delay = kOverturnedWinSeconds;
    } else if (!isPlaying()) {
        return;
    }
    m_state = StageType::Fail;
    if (bResult)
        invoke("onResult", delay, [this] { onResult(); });
}

void Stage::StageLog(std::string_view code, int count) {
    if (vqStageLogMng::inst)
        vqStageLogMng::inst->Stage(m_nStage, code, count);
}

// Success and Fail count as playing too, until finishResultMove sets m_bResultOK.
bool Stage::isPlaying() const {
    return !m_bResultOK && m_state > StageType::Ready && !IsSelectItemShow();
}

bool Stage::CheckTouch() const {
    if (m_state > StageType::Start)
        return false;
    // The tutorial is asked first, so a touch it accepts counts even when it lies on the UI.
    if (mHelpUI && mHelpUI->CheckTouch())
        return true;
    return !G::IsTouchedUI();
}

bool Stage::IsSelectItemShow() const {
    return SelectItemUI && SelectItemUI->object().activeInHierarchy();
}

void Stage::RefreshItem() {
    if (mGameUI)
        mGameUI->IsItemUpdate = true;
}

void Stage::onDie() {
    if (Object* hero = World::current().findWithTag("Spy"))
        if (Spy* spy = hero->get<Spy>())
            spy->onDie(false);
}

// The camera follow runs in every state, while the frame-rate guard is skipped in Ready.
void Stage::update() {
    frameStep();
}

} // namespace tw
