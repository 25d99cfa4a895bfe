#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace tw {

class Image;

/// One scaled entrance of a popup.
struct vqScaleEffect {
    bool StartingHide = false;
    Handle<Object> Target;
    /// Seconds.
    float DelayTime = 0;
    Vec2 StartScale{1, 1}, EndScale{1, 1};
    float Time = 0.3f;
    /// Unset: the tweens' own default.
    std::optional<Ease> EaseType;
    std::string Sound;
    bool Enable = true;
};

/// Where a moved entrance comes from.
enum class EffectPositionType { Left = 0, Top = 1, Right = 2, Bottom = 3 };

/// One entrance of a popup that slides in from a side of the screen.
struct vqMoveEffect {
    bool StartingHide = false;
    Handle<Object> Target;
    float DelayTime = 0;
    EffectPositionType StartPosition = EffectPositionType::Left;
    float Time = 0.3f;
    std::optional<Ease> EaseType;
    /// The target's rest position, measured at the first entrance.
    Vec2 CurPos;
};

/// A popup's entrance: a background fade, then its parts scaled and slid into place. It runs by itself, from the
/// frame after its object becomes active.
class vqPopupEffect : public Component {
public:
    float TimeScale = 1;
    Handle<Component> FadeImage;
    float FadeTime = 0.3f;
    Color StartColor = Color::clear();
    Color EndColor = Color::black().withAlpha(0.85f);
    std::optional<Ease> FadeEaseType;
    std::string StartSound;
    /// The parts wait for the fade to end.
    bool FadeEndWaiting = false;
    std::vector<vqScaleEffect> EffectScaleList;
    std::vector<vqMoveEffect> EffectMoveList;

    /// Plays an effect whose name is longer than one character.
    static void playSound(const std::string& name);
    /// Where a slide from `side` starts: off the screen of `screen` design pixels, for a target of `size`.
    static Vec2 offScreen(Vec2 rest, Vec2 size, EffectPositionType side, Vec2 screen);

protected:
    void enabled() override;

private:
    void entrance();
    void parts();
    Routine scaleIn(vqScaleEffect entry);
    Routine moveIn(vqMoveEffect entry);
    bool m_bCreate = false;
};

/// Pops its object's scale in after a delay, once per activation.
class vqPopupScale : public Component {
public:
    bool StartingHide = false;
    float DelayTime = 0;
    Vec2 StartScale{1, 1}, EndScale{1, 1};
    float Time = 0.3f;
    std::optional<Ease> EaseType = Ease::OutBack;

protected:
    void enabled() override;

private:
    Routine popIn();
};

/// Pops the active children of a list in, one after another.
class vqSlideScale : public Component {
public:
    Handle<Object> ItemList;
    bool StartingHide = true;
    float DelayTime = 0;
    Vec2 StartScale{1, 1}, EndScale{1, 1};
    float IntervalTime = 0.3f;
    float ShowTime = 0.3f;
    std::optional<Ease> EaseType = Ease::OutBack;

protected:
    void enabled() override;

private:
    void slideScale();
    Routine popIn(Handle<Object> item, float delay);
};

/// Fades an image from one colour to another, once per activation.
class zFade : public Component {
public:
    Handle<Component> FadeImage;
    float FadeTime = 0.3f;
    Color StartColor = Color::clear();
    Color EndColor = Color::black().withAlpha(0.85f);
    std::optional<Ease> FadeEaseType;

protected:
    void enabled() override;
};

/// Scales its object from one uniform scale to another after a delay, once per activation.
class zPopupScale : public Component {
public:
    float StartDelayTime = 0;
    float StartScale = 0;
    float EndScale = 1;
    float ScaleSpeedTime = 0.5f;
    std::optional<Ease> ScaleEase;

protected:
    void enabled() override;
};

} // namespace tw
