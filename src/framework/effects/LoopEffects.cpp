/*
 * Runs visual loops on scale, alpha, colour and rotation. The yoyo tweens loop with a count of -1
 * and do not end by themselves, so the matching disabled() kills them. The colour list is stepped
 * by a routine instead, and the free rotation by update(). The scale pump can put a pop-in before
 * its loop; while bReady is true, SetPlay() neither starts the pump nor resets the scale.
 */
#include "framework/effects/LoopEffects.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/G.h"

#include <cmath>

namespace tw {
namespace {

/// Scales the stars shrink to, at random.
constexpr float kStarMinScale = 0.1f, kStarMaxScale = 0.25f;
/// The stars turn to a whole number of degrees below this.
constexpr int kStarTurns = 365;

Tween& eased(Tween& tween, const std::optional<Ease>& ease) {
    if (ease)
        tween.ease(*ease);
    return tween;
}

} // namespace

void zScalePumpLoop::enabled() {
    bReady = true;
    if (ReadyDelayTime != 0)
        startRoutine(intro());
    else
        startStep();
}

// Zero scale hides the object during the wait. The pump starts from the tween's completion, so the
// two do not compete for the scale.
Routine zScalePumpLoop::intro() {
    transform().setLocalScale(0);
    co_await wait(ReadyDelayTime);
    transform().setLocalScale(ReadyStartScale);
    Tween tween = Tweens::scale(object(), ReadyEndScale, ReadyScaleTime);
    eased(tween, ReadyScaleEase).onComplete([this] { startStep(); });
}

// Ends the pop-in phase. A false bPlay holds back this one start and is then set to true again for
// the next.
void zScalePumpLoop::startStep() {
    bReady = false;
    if (bPlay)
        play();
    else
        bPlay = true;
}

void zScalePumpLoop::play() {
    transform().setLocalScale(StartScale);
    if (StartScale == EndScale)
        return;
    Tween tween = Tweens::scale(object(), EndScale, ScaleTime);
    eased(tween, ScaleEase).loops(-1, LoopType::Yoyo);
}

void zScalePumpLoop::stop() {
    Tweens::kill(object(), TweenProperty::Scale);
    if (!bReady)
        transform().setLocalScale(StartScale);
}

// During the pop-in SetPlay(true) starts nothing; the stored bPlay is what startStep() reads
// afterwards.
void zScalePumpLoop::SetEnable(bool on) {
    SetPlay(on);
    bPlay = on;
}

void zScalePumpLoop::SetPlay(bool on) {
    if (!on)
        stop();
    else if (!bReady)
        play();
}

void zScalePumpLoop::disabled() {
    // Back to the waiting state, so SetPlay(true) on a disabled component starts no tween.
    bReady = true;
    Tweens::kill(object());
}

Graphic* zFadePumpLoop::target() const {
    if (auto* image = get<Image>())
        return image;
    return get<Text>();
}

void zFadePumpLoop::enabled() {
    Graphic* graphic = target();
    if (!graphic)
        return;
    graphic->color = graphic->color.withAlpha(mStartFade);
    Tweens::kill(*graphic);
    Tween tween = Tweens::fade(*graphic, mEndFade, mFadeTime);
    eased(tween, mFadeEase).loops(-1, LoopType::Yoyo);
}

void zFadePumpLoop::disabled() {
    if (Graphic* graphic = target())
        Tweens::kill(*graphic);
}

void zNeonSign::Play() {
    stopRoutine(m_routine);
    m_routine = startRoutine(cycle());
}

void zNeonSign::Stop() {
    stopRoutine(m_routine);
    m_routine = {};
}

Routine zNeonSign::cycle() {
    Graphic* graphic = get<Text>();
    if (!graphic)
        graphic = get<Image>();
    std::size_t next = 0;
    while (true) {
        if (graphic && !mColorList.empty()) {
            graphic->color = mColorList[next];
            next = (next + 1) % mColorList.size();
        }
        // Also reached without a graphic or colours; otherwise the endless loop would not give
        // control back.
        co_await wait(mDelayTime);
    }
}

void zRotationLoop::update() {
    Transform& tf = transform();
    tf.setLocalRotation(tf.localRotation() + TurnSpeed * Time::delta());
    if (StartAngle == 0 && EndAngle == 0)
        return;
    // fmod keeps the sign: -30 stays -30, and adding 360 gives 330, which can be compared with the
    // limits.
    float angle = std::fmod(tf.localRotation(), 360.0f);
    if (angle < 0)
        angle += 360;
    // Setting the angle exactly on the limit keeps the overshoot from reversing the turn again.
    // With limits 30 and 90, a step to 92 goes back to 90 and a speed of 100 becomes -100.
    if (angle < StartAngle) {
        tf.setLocalRotation(StartAngle);
        TurnSpeed = -TurnSpeed;
    } else if (angle > EndAngle) {
        tf.setLocalRotation(EndAngle);
        TurnSpeed = -TurnSpeed;
    }
}

void zRotationRangeLoop::enabled() {
    m_seqRotation.kill();
    transform().setLocalRotation(StartAngle);
    Sequence sequence = Tweens::sequence(object());
    // Each way takes half the time: 0.35 s out and 0.35 s back at the default 0.7.
    Tween turn = Tweens::localRotate(object(), EndAngle, RotationTime / 2);
    sequence.append(eased(turn, RotateEase));
    sequence.loops(-1, LoopType::Yoyo);
    m_seqRotation = sequence;
}

void zRotationRangeLoop::disabled() {
    m_seqRotation.kill();
    m_seqRotation = {};
}

std::optional<Ease> zShineStars::drawEase() const {
    if (mEaseList.empty())
        return std::nullopt;
    return mEaseList[static_cast<std::size_t>(G::Rand(static_cast<int>(mEaseList.size()), -1))];
}

void zShineStars::enabled() {
    // Stars are gathered once, so vec3Scale keeps the scale from before any tween shrank them, and
    // later activations restore it. Children inactive at that moment are not picked up later.
    if (!m_bCreate) {
        m_bCreate = true;
        if (Object* group = mStarGroup.get())
            for (Object* child : group->children())
                if (child->name() == StarName && child->activeSelf())
                    m_listStars.push_back({child->transform().localScale(), child->get<Graphic>(), child});
    }
    for (auto it = m_listStars.rbegin(); it != m_listStars.rend(); ++it) {
        Object* star = it->tf.get();
        auto* image = dynamic_cast<Graphic*>(it->img.get());
        if (!star)
            continue;
        // One duration and one delay per star keep its fade and its shrinking in step, though each
        // draws its own ease.
        const float duration = G::Rand(mMinTime, mMaxTime);
        const float delay = G::Rand(mMaxTime, -1.0f);
        if (EnableRotate)
            star->transform().setLocalRotation(static_cast<float>(G::Rand(0, kStarTurns - 1)));
        if (image) {
            image->color = Color::white();
            Tween fade = Tweens::fade(*image, G::Rand(mMinAlpha, mMaxAlpha), duration);
            eased(fade, drawEase()).delay(delay).loops(-1, LoopType::Yoyo);
        }
        if (EnableScale) {
            star->transform().setLocalScale(it->vec3Scale);
            Tween grow = Tweens::scale(*star, G::Rand(kStarMinScale, kStarMaxScale), duration);
            eased(grow, drawEase()).delay(delay).loops(-1, LoopType::Yoyo);
        }
    }
}

void zShineStars::disabled() {
    for (const StarList& star : m_listStars) {
        if (Object* object = star.tf.get())
            Tweens::kill(*object);
        if (Component* image = star.img.get())
            Tweens::kill(*image);
    }
}

} // namespace tw
