#pragma once

#include "engine/ui/ScrollRect.h"

#include <optional>

namespace tw {

/// A scroll view that also zooms its content: a pinch of two fingers, the mouse wheel, and a zoom to a chosen point
/// that a double tap arms. The zoom is the content's uniform scale and always eases towards a target; moving the
/// zoom's centre moves the content's pivot without moving the content on the screen. The content hangs from the
/// viewport's centre (point anchors there), and the viewport's pivot is its centre.
class PinchableScrollRect : public ScrollRect {
public:
    /// The largest zoom, set with the scene; the smallest fits the content to the viewport's width.
    float MaxZoom = 1;
    float _mouseWheelSensitivity = 1;

    /// Zooms to a point of the content, given from its horizontal centre and its bottom edge in its own units, once
    /// a double tap has armed it: to `MaxZoom` when the zoom is low, and in either case the point comes to the
    /// view's centre.
    void SetMaxZoom(float x, float y);
    /// Moves a rectangle's pivot and keeps the rectangle where it is.
    static void SetPivot(RectTransform* rect, Vec2 pivot);
    /// The distance of two screen points in the content's own units.
    float Distance(Vec2 a, Vec2 b) const;

    float zoom() const { return m_fZoom; }
    float targetZoom() const { return m_fTargetZoom; }
    float minZoom() const { return m_fMinZoom; }
    /// Below this zoom a room's tap zooms in; at or above it, it only centres.
    float roomZoomThreshold() const { return m_fMinZoom + kRoomZoomShare * (MaxZoom - m_fMinZoom); }
    bool zoomArmed() const { return m_bMaxZoom; }
    bool pinching() const { return m_bPinch; }
    bool panBlocked() const { return blockPan; }
    bool centring() const { return m_bMoveTarget; }

    static constexpr float kRoomZoomShare = 0.3f;
    /// A second press within this many seconds and design pixels of the first is a double tap.
    static constexpr float kDoubleTapSeconds = 0.3f;
    static constexpr float kDoubleTapDistance = 10;
    /// Each frame the zoom goes this share of the way to its target, and the centring this share to the centre.
    static constexpr float kZoomFollow = 0.18f;
    static constexpr float kCentreFollow = 0.12f;
    /// The zoom rests within this of its target; the centring snaps within this many units of the centre.
    static constexpr float kZoomRest = 0.01f;
    static constexpr float kCentreSnap = 3;
    /// The wheel axis that one step of the wheel makes.
    static constexpr float kWheelAxisPerStep = 0.1f;

    void wheel(PointerData& data, float steps) override;

protected:
    void awake() override;
    void enabled() override;
    void update() override;
    void setContentAnchoredPosition(Vec2 position) override;

private:
    void fit();
    /// Moves the content's pivot under a screen point, so that the zoom grows around it.
    void anchorAt(Vec2 screen);
    void pinchStart(Vec2 a, Vec2 b);
    void pinchStep(Vec2 a, Vec2 b);
    void pinchFrame();
    void setZoom(float zoom);
    Vec2 contentSize() const;

    float m_fMinZoom = 1;
    Vec2 m_vec2ContentSize;
    Vec2 m_vec2ContentHalfSize;
    float m_fZoom = 1;
    float m_fTargetZoom = 1;
    float m_fDblClkTimer = 0;
    Vec2 m_vecDblClkPos;
    bool m_bMaxZoom = false;
    bool m_bMoveTarget = false;
    bool m_bPinch = false;
    bool _isPinching = false;
    bool blockPan = false;
    float _startPinchDist = 1;
    float _startPinchZoom = 1;
    /// The wheel's steps since the last frame, and where the pointer was.
    float m_wheelSteps = 0;
    std::optional<Vec2> m_wheelAt;
};

} // namespace tw
