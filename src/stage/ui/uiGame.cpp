/*
 * Runs the overlay shown during play: the stage title, mission counters, item badges, the Gold
 * counter with its flying coins, and the button handlers. The first Open binds the player and
 * subscribes to the Gold notice; the notice then drives a routine that eases the shown amount.
 * SetStage hides the hint, skip and retry buttons until SetStartStage brings them back.
 * SetMissionList rebuilds the counters, and m_dicMission points into them, so the two must be
 * replaced together. The button handlers check the stage's state first, then pass the request to
 * Stage, Main or the hint window.
 */
#include "stage/ui/uiGame.h"

#include "engine/anim/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "framework/Noti.h"
#include "framework/effects/LoopEffects.h"
#include "framework/vqDB.h"
#include "shell/Main.h"
#include "shell/Player.h"
#include "shell/popups/PopupKit.h"
#include "stage/Stage.h"
#include "stage/StageMng.h"
#include "stage/hints/uiHint.h"
#include "stage/hints/uiSkip.h"
#include "stage/ui/ScreenLinks.h"
#include "stage/ui/uiGameMission.h"

#include <cmath>

namespace tw {
namespace {

/// The landing coin's tint, and how big a coin starts against the landing scale: a single Gold coin at two thirds,
/// a coin of `gold` at gold / 5.
constexpr Color kCoinLandTint{0.5f, 0.5f, 0.5f, 1};
constexpr float kSingleCoinDivisor = 1.5f;
constexpr float kCoinDivisor = 5;

/// A coin on its way to the Gold counter: it credits its Gold when it lands, or when its flight is cut short.
class FlyingCoin final : public Component {
public:
    int gold = 0;

    // Reached from the landing, from a killed flight and from the coin's destruction. The flag is
    // raised before AddGold, so a call that comes back here while the Gold is being added pays
    // nothing more.
    void credit() {
        if (m_credited)
            return;
        m_credited = true;
        if (Player::inst)
            Player::inst->AddGold(gold, true);
    }

    bool credited() const { return m_credited; }

protected:
    // The last resort: a coin removed along with its overlay still pays, even if no tween callback
    // ran.
    void destroyed() override { credit(); }

private:
    bool m_credited = false;
};

int itemCount(std::string_view key) {
    return Player::DB ? Player::DB->GetInt(key, 0) : 0;
}

// At a count of 0 the number keeps its old text, which goes unseen because the badge that holds it
// is hidden.
void showBadge(Object* badge, Text* number, std::string_view key) {
    const int count = itemCount(key);
    if (badge)
        badge->setActive(count > 0);
    if (number && count > 0)
        number->text = std::to_string(count);
}

} // namespace

void uiGame::Open() {
    popups::breadcrumb("uiGame::Open");
    object().setActive(true);
    setUp();
    if (mTestModeText)
        mTestModeText->setActive(StageMng::inst && StageMng::inst->mTestMode);
    if (mDeveloperGroup)
        mDeveloperGroup->setActive(screenLinks::developerTestMode());
    // setUp has read the badges at the first opening; later openings read them again just when
    // IsItemUpdate asks for it.
    if (IsItemUpdate) {
        RefreshHintNum();
        RefreshSkipNum();
        IsItemUpdate = false;
    }
}

void uiGame::Close() {
    if (!object().activeSelf())
        return;
    popups::breadcrumb("uiGame::Close");
    // A count cut short by the closing would leave its last step on show: it ends at the full amount.
    if (m_bCounting) {
        // m_nGold took the new amount when the count began, so stopping here loses nothing for the
        // next change.
        stopGoldCounter();
        if (mGoldText && m_cPlayer)
            mGoldText->text = m_cPlayer->getGold();
    }
    object().setActive(false);
}

void uiGame::setUp() {
    // The listener must be added once, or each Gold change would start the counter several times
    // over.
    if (m_bCreate)
        return;
    m_bCreate = true;
    m_cPlayer = Player::inst;
    m_dicMission.clear();
    // Seeded before OnChangeGold runs below, so the first opening shows the balance at once
    // instead of counting up from 0.
    m_nGold = m_cPlayer ? m_cPlayer->Gold() : 0;
    Noti::add("OnChangeGold", onNotiVoid(*this, &uiGame::OnChangeGold));
    OnChangeGold();
    RefreshHintNum();
    RefreshSkipNum();
}

void uiGame::destroyed() {
    // The routine holds a reference to this overlay and must not outlive it.
    stopGoldCounter();
}

void uiGame::stopGoldCounter() {
    // The flag tells whether the stored id belongs to a running count; a finished routine clears
    // it, so its old id is not stopped again.
    if (m_bCounting)
        stopRoutine(coroutine);
    m_bCounting = false;
}

void uiGame::OnChangeGold() {
    if (!m_cPlayer)
        return;
    // A hidden overlay has nobody to watch the count: the amount is written directly and m_nGold
    // kept in step, so the next visible change starts from the right number.
    if (!object().activeInHierarchy()) {
        if (mGoldText)
            mGoldText->text = m_cPlayer->getGold();
        m_nGold = m_cPlayer->Gold();
        return;
    }
    stopGoldCounter();
    const float from = static_cast<float>(m_nGold);
    m_nGold = m_cPlayer->Gold();
    // Raised before the routine starts, so that a count with nothing to ease can clear it at its
    // end and not have it raised again afterwards.
    m_bCounting = true;
    // The overlay and the starting amount are parameters, not captures: parameters are kept in the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    coroutine = startRoutine([](uiGame& self, float shown) -> Routine {
        while (true) {
            // Read anew each frame, so the count heads for the current balance.
            const float target = static_cast<float>(self.m_cPlayer->Gold());
            if (std::abs(target - shown) <= kGoldEaseAbove)
                break;
            // From 0 to 1000 the label shows 120, then 225, in ever smaller steps; once 100 or
            // less remains, the loop ends and the exact amount is written. A change of 100 or less
            // therefore appears without easing.
            shown += (target - shown) * kGoldEaseShare;
            if (self.mGoldText)
                self.mGoldText->text = G::numberComma(static_cast<int>(shown));
            co_await nextFrame();
        }
        if (self.mGoldText)
            self.mGoldText->text = self.m_cPlayer->getGold();
        self.m_nGold = self.m_cPlayer->Gold();
        self.m_bCounting = false;
    }(*this, from));
}

void uiGame::SetStage(int stage) {
    m_nStage = stage;
    if (i_txtMission)
        i_txtMission->text = popups::text("MISSION") + " " + std::to_string(stage);
    for (Object* button : {mHintButton, mSkipButton})
        if (button)
            button->setActive(false);
    if (mRetryButton)
        mRetryButton->object().setActive(false);
}

void uiGame::SetMission(int mission) {
    if (mMissionTxt)
        mMissionTxt->text = popups::text("MISSION" + std::to_string(mission));
    layoutMission();
}

void uiGame::SetHardMode(bool hard) {
    if (mHardImage)
        mHardImage->setActive(hard);
    if (mHardImageDisable)
        mHardImageDisable->setActive(!hard);
}

void uiGame::SetMissionList() {
    // Emptied before the early return and before the counters are destroyed, since its pointers
    // lead to them.
    m_dicMission.clear();
    if (!mMissionList || !Stage::inst)
        return;
    uiGameMission::clear(*mMissionList);
    for (const auto& [mission, counter] : Stage::inst->m_dicMission) {
        uiGameMission* shown = uiGameMission::instantiate(mPrefabsMission, *mMissionList);
        if (!shown)
            continue;
        shown->SetMission(uiGameMission::iconName(mission, Stage::inst->mTheme), counter.nNum);
        m_dicMission[mission] = shown;
    }
    // The goal's counter stays out of m_dicMission, so SubMission never counts it down;
    // layoutMission still reserves one slot for it.
    if (m_dicMission.empty())
        uiGameMission::showGoal(mPrefabsMission, *mMissionList);
    layoutMission();
}

void uiGame::SetStartStage() {
    for (Object* button : {mHintButton, mSkipButton})
        if (button)
            button->setActive(true);
    // With a theme maximum of 30, stage 29 can be skipped and stage 30 cannot.
    if (mSkipButton && Stage::inst && StageMng::inst)
        if (auto* skip = mSkipButton->get<Button>())
            skip->interactable = m_nStage < StageMng::inst->GetThemeMaxStage(Stage::inst->mTheme);
    ShowRetryButton();
}

int uiGame::SubMission(Mission mission) {
    // An uncounted mission and a reached one both give 0, so a caller cannot tell them apart by
    // the result.
    const auto found = m_dicMission.find(mission);
    return found == m_dicMission.end() ? 0 : found->second->SubMission();
}

void uiGame::RefreshHintNum() {
    showBadge(mHintNum, mHintNumText, "Hint");
}

void uiGame::RefreshSkipNum() {
    showBadge(mSkipNum, mSkipNumText, "Skip");
}

void uiGame::ShowRetryButton() {
    if (mRetryButton && !mRetryButton->object().activeSelf())
        mRetryButton->object().setActive(true);
}

void uiGame::AddGold(float x, float y, int gold) {
    if (!CoinPos)
        return;
    Object& coin = RectTransform::create("FlyingCoin", &object()).object();
    Image& image = coin.add<Image>(CoinImg);
    image.raycastTarget = false;
    image.setNativeSize();
    FlyingCoin& flight = coin.add<FlyingCoin>();
    flight.gold = gold;

    // Where the world point shows through the stage camera, in the overlay's own units. The stage camera's size
    // follows each stage's frame, so the point goes through both cameras rather than a fixed scale.
    Vec2 local = Vec2{x, y} * G::_PFU;
    // Without a stage, its camera or a main camera, the point scaled by G::_PFU stands.
    const Camera* ui = Camera::main();
    if (Stage::inst && Stage::inst->StageCamera && ui)
        local = RectTransform::of(object()).screenToLocal(Stage::inst->StageCamera->worldToScreen({x, y}), *ui);
    coin.transform().setLocalPosition(local);
    const Vec2 landScale = CoinPos->transform().localScale();
    // Against the landing scale, 2 Gold starts at 0.4, 5 at full size, and 10 at twice the size,
    // shrinking on the way.
    const float start = gold == 1 ? gold / kSingleCoinDivisor : gold / kCoinDivisor;
    coin.transform().setLocalScale(landScale * start);

    const Vec2 target = CoinPos->transform().position();
    // Different easings on x and y bend the flight into a curve.
    Tweens::moveX(coin, target.x, kCoinFlightSeconds).ease(Ease::InSine);
    Tweens::moveY(coin, target.y, kCoinFlightSeconds).ease(Ease::InOutQuad);
    // The scale tween carries the landing because it lasts as long as both moves. Its callbacks
    // hold references to the coin and its components, so the coin must not be destroyed before
    // they are done with it.
    Tweens::scale(coin, landScale, kCoinFlightSeconds)
        .ease(Ease::InOutElastic)
        .onComplete([&coin, &image, &flight] {
            GameSnd::Play("coin_get");
            // Paid before the flash starts: a kill handler that runs after the landing finds the
            // coin credited and leaves its removal to the flash.
            flight.credit();
            image.color = kCoinLandTint;
            // Under additive blending black adds nothing, so the closing tween to black makes the
            // coin fade out.
            image.material = Material::additive();
            Sequence flash = Tweens::sequence(coin);
            flash.append(Tweens::color(image, Color::white(), kCoinFlashInSeconds));
            flash.append(Tweens::color(image, Color::black(), kCoinFlashOutSeconds));
            // Gone when the flash ends, and also when it is cut short, so that no coin stays over the counter.
            flash.onKill([&coin] { coin.destroy(); });
        })
        // A flight killed before it lands (a stage start or close) still pays, once.
        .onKill([&coin, &flight] {
            if (flight.credited())
                return;
            flight.credit();
            coin.destroy();
        });
}

void uiGame::OnClickButton(const std::string& action) {
    if (!Stage::inst || !Stage::inst->isPlaying())
        return;
    GameSnd::Play("click");
    // uiPause::close shows the blade again after a pause.
    if (Stage::inst->BladeSprite)
        Stage::inst->BladeSprite->setActive(false);
    if (action == "result") {
        if (screenLinks::developerTestMode()) {
            Stage::inst->setSuccess(false, kResultDelaySeconds);
            Stage::inst->onResult();
        }
    } else if (action == "fail") {
        Stage::inst->setFail(false);
        Stage::inst->onResult();
    } else if (Main::inst) {
        Main::inst->onAction(action);
    }
}

void uiGame::OnClickHint() {
    if (!Stage::inst || Stage::inst->IsResult())
        return;
    GameSnd::Play("click");
    if (mHintUI)
        mHintUI->Open();
}

void uiGame::OnClickSkip(bool fromFail) {
    // A skip offered after a failure comes when the stage has left Start, so fromFail lifts that
    // condition.
    if (!Stage::inst || !(Stage::inst->state() == Stage::StageType::Start || fromFail))
        return;
    GameSnd::Play("click");
    if (Main::inst && Main::inst->SkipUI)
        Main::inst->SkipUI->Open("");
}

void uiGame::OnClickRestartStage() {
    if (!Stage::inst || Stage::inst->IsResult() || !Main::inst)
        return;
    Main::inst->Alert("#C_RESTART", [this](const std::string& answer) { OnRestartStage(answer); });
}

void uiGame::OnRestartStage(const std::string& answer) {
    // The question stays up while the stage plays on; once it has been won, lost or left, a late "OK" restarts
    // nothing, or it would start the stage again over whatever screen the player is on by then.
    if (answer != "OK" || !Stage::inst || Stage::inst->IsResult())
        return;
    Stage::inst->StageLog("ig9", 1);
    if (Main::inst)
        Main::inst->EventLog("Retry");
    // Retry and skip stay hidden until SetStartStage shows them for the restarted stage.
    if (mRetryButton)
        mRetryButton->object().setActive(false);
    if (mSkipButton)
        mSkipButton->setActive(false);
    Stage::inst->startStage(-1);
}

// Restarts without asking, unlike OnClickRestartStage, and just in the Start state.
void uiGame::restartStage() {
    if (Stage::inst && Stage::inst->state() == Stage::StageType::Start)
        Stage::inst->startStage(-1);
}

void uiGame::prevStage() {
    if (Stage::inst && Stage::inst->isPlaying())
        Stage::inst->startStage(m_nStage - 1);
}

void uiGame::goLobby() {
    if (Stage::inst && Stage::inst->isPlaying())
        Stage::inst->goLobby();
}

} // namespace tw
