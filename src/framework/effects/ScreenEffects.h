#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace tw {

class Text;
class Toggle;

/// The frame time and rate, with the worst rate of the last 15 s, in a line at the top left of the screen.
class zFrameChecker : public Component {
public:
    /// The line's height as a share of the screen's, in hundredths.
    static constexpr int kHeightPercent = 4;
    static constexpr float kWorstResetSeconds = 15;

    static std::string Line(float smoothedSeconds, float worstRate);
    float worst() const { return m_worst; }

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;

private:
    Routine resetWorst();
    Text* m_text = nullptr;
    float m_smoothed = 0;
    float m_worst = 100;
};

enum class zPerfectImageAlign { Top = 0, Middle = 1, Bottom = 2, None = 3 };

/// Scales a 720 x 1280 picture to cover the whole screen, and keeps it so when the screen changes.
class zPerfectImageSize : public Component {
public:
    zPerfectImageAlign ImageAlign = zPerfectImageAlign::Middle;

    /// The uniform scale that covers a screen of that many pixels.
    static float CoverScale(Vec2 screen);

protected:
    void awake() override;
    void update() override;

private:
    void refit(Vec2 screen);
    Vec2 m_vec2Res;
    float m_fOrgY = 0;
};

/// A scroll view whose wheel glides to where a step would take it.
class zSmoothScroll : public ScrollRect {
public:
    bool SmoothScrolling = true;
    /// Seconds.
    float SmoothScrollTime = 0.08f;
    void wheel(PointerData& data, float steps) override;

private:
    Tween m_tween;
};

/// Shows each toggle's "on" group while it is on and its "off" group while it is off.
class vqTabOnOffController : public Component {
public:
    struct ToggleInfo {
        Handle<Component> ToggleObject;
        Handle<Object> OnGroup, OffGroup;
    };
    std::string OnGroup = "OnGroup";
    std::string OffGroup = "OffGroup";

protected:
    void enabled() override;
    void destroyed() override;

private:
    void refresh();
    std::vector<ToggleInfo> m_listToggle;
    std::vector<int> m_listeners;
    bool m_bCreate = false;
};

/// An image drawn only outside the interface mask that covers it.
class zOutSideMask : public Component {
protected:
    void awake() override;
};

/// An outline of eight shifted copies under a graphic, in the effect colour.
class zOutline : public MeshEffect {
public:
    Color effectColor = Color::black().withAlpha(0.5f);
    Vec2 effectDistance{1, -1};
    void modifyMesh(UiMesh& mesh) override;
};

} // namespace tw
