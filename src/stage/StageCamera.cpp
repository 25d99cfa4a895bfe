// The stage camera and the liquid camera: switching, alignment, the result move and zoom, the shake, and the guard
// that gives the liquid camera up on a slow machine.

#include "stage/Stage.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/render/LiquidEffect.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Layers.h"
#include "framework/G.h"
#include "framework/GameSnd.h"
#include "stage/ui/uiFail.h"
#include "stage/ui/uiResult.h"

#include <algorithm>

namespace tw {

namespace {

/// Below this many frames a second a frame counts as slow.
constexpr float kSlowFramesPerSecond = 40;
/// The weight of a new frame in the smoothed frame time.
constexpr float kFrameTimeWeight = 0.1f;
/// Slow frames in a row (before the one that trips) after which the liquid camera is given up.
constexpr int kSlowFramesToTrip = 100;
/// From this many trips in a run, magma stays on the stage camera for good.
constexpr int kMaxTrips = 3;
/// The follow closes this share of the gap each second.
constexpr float kFollowRate = 10;
/// The result zoom takes this share of its setting.
constexpr float kZoomShare = 0.85f;
constexpr float kShakeSeconds = 0.24f;
constexpr float kWaterShakeSeconds = 0.25f;
constexpr float kShakeStrength = 0.06f;
constexpr int kShakeVibrato = 24;

Vec2 approach(Vec2 current, Vec2 goal, float t) {
    return current + (goal - current) * t;
}

} // namespace

void Stage::SetWaterCamera(bool on) {
    if (WaterCamera)
        WaterCamera->object().setActive(on && m_fpsSlowWarning < kMaxTrips);
    // The engine's liquid surface covers whatever is in view, so there is no area to widen: only the once-a-stage
    // mark is kept, so that a second magma body does not size it again.
    if (on && !m_bOnceInitWaterCamera)
        m_bOnceInitWaterCamera = true;
}

bool Stage::isWaterCameraOn() const {
    return WaterCamera && WaterCamera->object().activeInHierarchy();
}

void Stage::CheckWaterMagma() {
    --m_nWaterNum;
    if (m_nWaterNum <= 0)
        SetWaterCamera(false);
}

void Stage::readyWaterCamera() {
    if (!isWaterCameraOn() || !StageCamera)
        return;
    WaterCamera->transform().setLocalPosition(StageCamera->transform().localPosition());
    WaterCamera->transform().setLocalZ(StageCamera->transform().localZ());
    WaterCamera->orthographicSize = StageCamera->orthographicSize;
    if (auto* effect = WaterCamera->get<LiquidEffect>())
        effect->finish = LiquidFinish{.multiplier = 2.8f, .cutoff = 0.345f, .fresnel = {1, 1, 1, 0.67f}};
}

float Stage::focusOffsetY() const {
    if (m_state == StageType::Success)
        return ResultUI && ResultUI->CircleMask ? ResultUI->CircleMask->transform().localPosition().y / -100 : 0;
    return FailUI && FailUI->CircleMask ? (FailUI->CircleMask->transform().localPosition().y - 10) / -100 : 0;
}

void Stage::followFocus() {
    Object* target = m_tfFocusTargetFollow.get();
    if (!target)
        return;
    const Vec2 p = target->transform().localPosition();
    const Vec2 goal{p.x, p.y + focusOffsetY()};
    for (Camera* camera : {StageCamera, WaterCamera}) {
        if (!camera)
            continue;
        const float t = std::clamp(Time::delta() * kFollowRate, 0.0f, 1.0f);
        Transform& tf = camera->transform();
        tf.setLocalPosition(approach(tf.localPosition(), goal, t));
    }
}

void Stage::watchFrameRate(float unscaledSeconds) {
    if (m_state != StageType::Start || m_fpsSlowCnt == -1)
        return;
    m_fDeltaTime += (unscaledSeconds - m_fDeltaTime) * kFrameTimeWeight;
    if (m_fDeltaTime > 0 && 1 / m_fDeltaTime >= kSlowFramesPerSecond) {
        m_fpsSlowCnt = 0;
        return;
    }
    if (m_fpsSlowCnt++ <= kSlowFramesToTrip)
        return;
    SetWaterCamera(false);
    m_fpsSlowCnt = -1;
    if (StageCamera)
        StageCamera->cullingMask |= Layers::mask({kMagmaLayer});
    ++m_fpsSlowWarning;
}

void Stage::frameStep() {
    followFocus();
    if (m_state == StageType::Ready)
        return;
    watchFrameRate(Time::unscaledDelta());
}

void Stage::onResultMoveCamera() {
    for (Camera* camera : {StageCamera, WaterCamera}) {
        if (!camera)
            continue;
        Tweens::kill(camera->object());
        Tweens::kill(*camera);
    }
    m_vec2FocusTarget.y += focusOffsetY();
    const Vec2 focus = m_vec2FocusTarget;

    if (StageCamera) {
        Tweens::localMove(StageCamera->object(), focus, ResultCameraMoveSpeed)
            .ease(ResultCameraMoveEase)
            .onComplete([this] { finishResultMove(); });
        Tweens::to(
            *StageCamera, [camera = StageCamera] { return camera->orthographicSize; },
            [camera = StageCamera](float size) { camera->orthographicSize = size; }, m_fResultCameraScale,
            ResultCameraMoveSpeed * kZoomShare)
            .ease(ResultCameraScaleEase);
        StageCamera->transform().setLocalZ(0);
    } else {
        finishResultMove();
    }
    if (WaterCamera) {
        Tweens::localMove(WaterCamera->object(), focus, ResultCameraMoveSpeed).ease(ResultCameraMoveEase);
        Tweens::to(
            *WaterCamera, [camera = WaterCamera] { return camera->orthographicSize; },
            [camera = WaterCamera](float size) { camera->orthographicSize = size; }, m_fResultCameraScale,
            ResultCameraScaleSpeed * kZoomShare)
            .ease(ResultCameraScaleEase);
    }
    if (m_state == StageType::Success) {
        if (ResultUI)
            ResultUI->setFocus(ResultCameraMoveSpeed);
    } else if (FailUI) {
        FailUI->setFocus(ResultCameraMoveSpeed);
    }
}

void Stage::ShakeCamera() {
    GameSnd::Play("SOUND_NOHIT", 1);
    if (!StageCamera)
        return;
    const Vec2 rest = StageCamera->transform().position();
    Tweens::shakePosition(StageCamera->object(), kShakeSeconds, {kShakeStrength, kShakeStrength}, kShakeVibrato, 0);
    if (!WaterCamera)
        return;
    Tweens::shakePosition(WaterCamera->object(), kWaterShakeSeconds, {kShakeStrength, kShakeStrength}, kShakeVibrato, 0)
        .onComplete([this, rest] {
            StageCamera->transform().setPosition(rest);
            WaterCamera->transform().setPosition(rest);
        });
}

} // namespace tw
