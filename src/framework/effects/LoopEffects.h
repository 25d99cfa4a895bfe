#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <optional>
#include <string>
#include <vector>

namespace tw {

class Graphic;

/// A button that pumps: its scale swings between two values for ever, after an optional pop-in.
class zScalePumpLoop : public Component {
public:
    float ReadyDelayTime = 0;
    Vec2 ReadyStartScale{0, 0}, ReadyEndScale{1, 1};
    float ReadyScaleTime = 0.3f;
    std::optional<Ease> ReadyScaleEase;
    float ScaleTime = 0.7f;
    float StartScale = 1, EndScale = 1.1f;
    std::optional<Ease> ScaleEase;

    /// False stops it and puts the scale back; true starts it unless its pop-in runs. Remembered.
    void SetEnable(bool on);
    /// The same, without remembering.
    void SetPlay(bool on);
    bool playing() const { return bPlay; }

protected:
    void enabled() override;
    void disabled() override;

private:
    Routine intro();
    void startStep();
    void play();
    void stop();
    bool bPlay = true;
    bool bReady = true;
};

/// Fades its own image, else its own text, back and forth for ever.
class zFadePumpLoop : public Component {
public:
    float mFadeTime = 0.3f;
    float mStartFade = 1, mEndFade = 0;
    std::optional<Ease> mFadeEase = Ease::InOutBack;

protected:
    void enabled() override;
    void disabled() override;

private:
    Graphic* target() const;
};

/// Steps the colour of its own text, else of its own image, through a list.
class zNeonSign : public Component {
public:
    float mDelayTime = 0.15f;
    std::vector<Color> mColorList;
    bool mIsPreivew = true;

    void Play();
    void Stop();

protected:
    void enabled() override { Play(); }

private:
    Routine cycle();
    RoutineId m_routine;
};

/// Turns its object for ever, or swings it between two angles when either is set.
class zRotationLoop : public Component {
public:
    /// Degrees a second.
    float TurnSpeed = -100;
    float StartAngle = 0, EndAngle = 0;

protected:
    void update() override;
};

/// Swings its object between two angles for ever.
class zRotationRangeLoop : public Component {
public:
    float RotationTime = 0.7f;
    float StartAngle = 0, EndAngle = 0;
    std::optional<Ease> RotateEase;

protected:
    void enabled() override;
    void disabled() override;

private:
    Tween m_seqRotation;
};

/// Stars that twinkle: the children of a group with one name fade and shrink back and forth at random.
class zShineStars : public Component {
public:
    struct StarList {
        Vec2 vec3Scale;
        Handle<Component> img;
        Handle<Object> tf;
    };
    std::string StarName = "imgStar";
    Handle<Object> mStarGroup;
    float mMinTime = 1.2f, mMaxTime = 2.5f;
    float mMinAlpha = 0.2f, mMaxAlpha = 0.3f;
    std::vector<Ease> mEaseList;
    bool EnableRotate = true, EnableScale = true;

    const std::vector<StarList>& stars() const { return m_listStars; }

protected:
    void enabled() override;
    void disabled() override;

private:
    std::optional<Ease> drawEase() const;
    std::vector<StarList> m_listStars;
    bool m_bCreate = false;
};

} // namespace tw
