/*
 * Plays one-shot entrances when a component is enabled: parts are put in a starting state, then
 * tweened to their end state. The full popup goes from enabled() through a deferred entrance(),
 * which hides, scales and displaces the targets, to parts(), which starts one routine per target.
 * With a fade image, parts() runs when the fade completes, otherwise at once. Targets are held by
 * handles and looked up again after each wait, because they may be gone by then.
 */
#include "framework/effects/PopupEffects.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/G.h"
#include "framework/GameSnd.h"

namespace tw {
namespace {

/// The design screen when `G::init` has not run: the size the interface is laid out in.
constexpr Vec2 kDesignScreen{720, 1280};

Tween& eased(Tween& tween, const std::optional<Ease>& ease) {
    if (ease)
        tween.ease(*ease);
    return tween;
}

Graphic* graphicOf(const Handle<Component>& handle) {
    return dynamic_cast<Graphic*>(handle.get());
}

Vec2 rectSize(Object& object) {
    if (auto* rect = object.get<RectTransform>())
        return rect->rect().size() * object.transform().lossyScale();
    return {};
}

} // namespace

void vqPopupEffect::playSound(const std::string& name) {
    if (name.size() > 1)
        GameSnd::Play(name);
}

// Left moves out by the full width, the other sides by half a size past the edge. On a 720 by 1280
// screen, a 200 by 100 target resting at (360, 640) starts at (-200, 640), (360, 1330), (820, 640)
// or (360, -50) for left, top, right and bottom.
Vec2 vqPopupEffect::offScreen(Vec2 rest, Vec2 size, EffectPositionType side, Vec2 screen) {
    switch (side) {
    case EffectPositionType::Left: return {-size.x, rest.y};
    case EffectPositionType::Top: return {rest.x, screen.y + size.y / 2};
    case EffectPositionType::Right: return {screen.x + size.x / 2, rest.y};
    case EffectPositionType::Bottom: return {rest.x, -size.y / 2};
    }
    return rest;
}

void vqPopupEffect::enabled() {
    invoke("PopupEffect", 0, [this] { entrance(); });
}

void vqPopupEffect::entrance() {
    // Rest positions are measured once, before the first displacement; a later reading could catch
    // a target off screen or halfway through its slide.
    if (!m_bCreate) {
        m_bCreate = true;
        for (vqMoveEffect& entry : EffectMoveList)
            if (Object* target = entry.Target.get())
                entry.CurPos = target->transform().position();
    }
    for (vqScaleEffect& entry : EffectScaleList)
        if (Object* target = entry.Target.get()) {
            if (entry.StartingHide)
                target->setActive(false);
            target->transform().setLocalScale(entry.StartScale);
        }
    const Vec2 screen = G::W > 0 ? Vec2{G::W, G::H} : kDesignScreen;
    for (vqMoveEffect& entry : EffectMoveList)
        if (Object* target = entry.Target.get()) {
            if (entry.StartingHide)
                target->setActive(false);
            // The size is read after the start scales are set, so a target in both lists is
            // displaced by its scaled size.
            target->transform().setPosition(offScreen(entry.CurPos, rectSize(*target), entry.StartPosition, screen));
        }
    if (Graphic* fade = graphicOf(FadeImage)) {
        fade->color = StartColor;
        Tween tween = Tweens::color(*fade, EndColor, FadeTime * TimeScale);
        eased(tween, FadeEaseType).onComplete([this] { parts(); });
        // The delay adds to the fade, and parts() waits for both: with 0.3 s and a TimeScale of 1
        // the parts start after 0.6 s instead of 0.3.
        if (FadeEndWaiting)
            tween.delay(FadeTime * TimeScale);
    } else {
        parts();
    }
    playSound(StartSound);
}

void vqPopupEffect::parts() {
    // The popup may have been switched off while the fade ran.
    if (!object().activeInHierarchy())
        return;
    for (const vqScaleEffect& entry : EffectScaleList)
        if (entry.Target)
            startRoutine(scaleIn(entry));
    for (const vqMoveEffect& entry : EffectMoveList)
        if (entry.Target)
            startRoutine(moveIn(entry));
}

// The entry is taken by value, so the routine keeps its own copy across the wait even if the list
// changes.
Routine vqPopupEffect::scaleIn(vqScaleEffect entry) {
    co_await wait(entry.DelayTime * TimeScale);
    Object* target = entry.Target.get();
    if (!target)
        co_return;
    target->setActive(true);
    playSound(entry.Sound);
    target->transform().setLocalScale(entry.StartScale);
    Tween tween = Tweens::scale(*target, entry.EndScale, entry.Time * TimeScale);
    eased(tween, entry.EaseType);
}

Routine vqPopupEffect::moveIn(vqMoveEffect entry) {
    co_await wait(entry.DelayTime * TimeScale);
    Object* target = entry.Target.get();
    if (!target)
        co_return;
    target->setActive(true);
    Tween tween = Tweens::move(*target, entry.CurPos, entry.Time * TimeScale);
    eased(tween, entry.EaseType);
}

void vqPopupScale::enabled() {
    // Hides by scale, not by setActive(), so the object stays active while its own routine waits.
    if (StartingHide)
        transform().setLocalScale(0);
    startRoutine(popIn());
}

Routine vqPopupScale::popIn() {
    co_await wait(DelayTime);
    transform().setLocalScale(StartScale);
    Tween tween = Tweens::scale(object(), EndScale, Time);
    eased(tween, EaseType);
}

void vqSlideScale::enabled() {
    if (ItemList)
        invoke("slideScale", 0, [this] { slideScale(); });
}

void vqSlideScale::slideScale() {
    Object* list = ItemList.get();
    if (!list || !object().activeInHierarchy())
        return;
    int k = 0;
    for (Object* child : list->children()) {
        if (!child->activeSelf())
            continue;
        if (StartingHide)
            child->setActive(false);
        // k counts just the children that were active, so an inactive one leaves no gap: with a
        // 0.3 s interval the third child follows the first by 0.3 s when the second is inactive.
        startRoutine(popIn(child, DelayTime + static_cast<float>(k++) * IntervalTime));
    }
}

Routine vqSlideScale::popIn(Handle<Object> item, float delay) {
    co_await wait(delay);
    Object* child = item.get();
    if (!child)
        co_return;
    child->setActive(true);
    child->transform().setLocalScale(StartScale);
    Tween tween = Tweens::scale(*child, EndScale, ShowTime);
    eased(tween, EaseType);
}

void zFade::enabled() {
    if (Graphic* image = graphicOf(FadeImage)) {
        image->color = StartColor;
        Tween tween = Tweens::color(*image, EndColor, FadeTime);
        eased(tween, FadeEaseType);
    }
}

void zPopupScale::enabled() {
    // Set before the delayed tween, so the object holds this scale during the delay.
    transform().setLocalScale(StartScale);
    Tween tween = Tweens::scale(object(), EndScale, ScaleSpeedTime);
    eased(tween, ScaleEase).delay(StartDelayTime);
}

} // namespace tw
