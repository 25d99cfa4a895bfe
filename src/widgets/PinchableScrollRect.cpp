/*
 * Zooms a scrollable content by pinch, wheel and double tap. The gestures mostly set
 * m_fTargetZoom, and update moves the real zoom towards it a part at a time. Before a zoom the
 * pivot is put on the point of interest, so that the content scales around it. While a pinch runs,
 * and until the fingers left from it are up, panning is refused. Each time the component is
 * enabled, fit measures the content and starts again from the smallest zoom.
 */
#include "widgets/PinchableScrollRect.h"

#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

void PinchableScrollRect::awake() {
    // The engine hands out every finger as its own pointer, the second as pointer 1: nothing to switch on.
}

void PinchableScrollRect::enabled() {
    ScrollRect::enabled();
    fit();
}

Vec2 PinchableScrollRect::contentSize() const {
    const RectTransform* shown = content.get();
    return shown ? shown->size() : Vec2{};
}

void PinchableScrollRect::fit() {
    m_vec2ContentSize = contentSize();
    m_vec2ContentHalfSize = m_vec2ContentSize * 0.5f;
    const float viewWidth = viewRect().size().x;
    // The smallest zoom makes the content as wide as the view: 2000 in a view of 1000 gives 0.5.
    // It must not exceed MaxZoom, as both are bounds of the clamps below.
    m_fMinZoom = m_vec2ContentSize.x > 0 ? viewWidth / m_vec2ContentSize.x : 1;
    setZoom(m_fMinZoom);
    m_fTargetZoom = m_fMinZoom;
    m_fDblClkTimer = 0;
    m_bMoveTarget = false;
    m_bPinch = false;
    _isPinching = false;
    blockPan = false;
}

void PinchableScrollRect::setZoom(float zoom) {
    m_fZoom = zoom;
    if (RectTransform* shown = content.get())
        shown->object().transform().setLocalScale({zoom, zoom});
}

// Changes the pivot without a visible jump by shifting the position to match. At scale 2 and width
// 1000, moving the pivot from 0.5 to 0.75 shifts x by 500. One scale serves both axes because
// setZoom keeps them equal.
void PinchableScrollRect::SetPivot(RectTransform* rect, Vec2 pivot) {
    if (!rect)
        return;
    Transform& transform = rect->object().transform();
    const Vec2 before = rect->pivot();
    const Vec2 size = rect->size();
    const float scale = transform.localScale().x;
    const Vec2 at = transform.localPosition();
    rect->setPivot(pivot);
    transform.setLocalPosition(
        {at.x - scale * size.x * (before.x - pivot.x), at.y - scale * size.y * (before.y - pivot.y)});
}

// Measured in the content's own units, so the same two screen points lie closer together as the
// zoom grows. Without a content or camera the result is 0, and pinchStep then does nothing.
float PinchableScrollRect::Distance(Vec2 a, Vec2 b) const {
    const RectTransform* shown = content.get();
    const Camera* camera = Camera::main();
    if (!shown || !camera)
        return 0;
    return length(shown->screenToLocal(a, *camera) - shown->screenToLocal(b, *camera));
}

void PinchableScrollRect::anchorAt(Vec2 screen) {
    RectTransform* shown = content.get();
    const Camera* camera = Camera::main();
    if (!shown || !camera || m_vec2ContentSize.x <= 0 || m_vec2ContentSize.y <= 0)
        return;
    // The point under the pointer in the content's normalised units becomes the pivot.
    const Vec2 local = shown->screenToLocal(screen, *camera);
    // The local point counts from the present pivot, so it is added to it: pivot 0.5 and 200 of a
    // width of 1000 give 0.7.
    const Vec2 pivot = shown->pivot();
    SetPivot(shown, {pivot.x + local.x / m_vec2ContentSize.x, pivot.y + local.y / m_vec2ContentSize.y});
}

void PinchableScrollRect::pinchStart(Vec2 a, Vec2 b) {
    const RectTransform* shown = content.get();
    // Starts from the scale that is really shown, as the zoom may still be on its way to an
    // earlier target.
    m_fZoom = shown ? shown->object().transform().localScale().x : m_fZoom;
    _startPinchDist = Distance(a, b) * m_fZoom;
    _startPinchZoom = m_fZoom;
    anchorAt((a + b) * 0.5f);
    blockPan = true;
}

void PinchableScrollRect::pinchStep(Vec2 a, Vec2 b) {
    if (_startPinchDist <= 0)
        return;
    const float d = Distance(a, b);
    // From zoom 0.5 and 200 units apart, _startPinchDist is 100; at 300 units the target is 0.5 *
    // (300 * 0.5) / 100 = 0.75.
    m_fTargetZoom = std::clamp(_startPinchZoom * (d * _startPinchZoom) / _startPinchDist, m_fMinZoom, MaxZoom);
}

// A pinch takes two frames to begin: the first only sets m_bPinch, the next records the starting
// distance and zoom.
void PinchableScrollRect::pinchFrame() {
    const std::vector<PointerEvent> down = Input::pointersDown();
    const bool two = down.size() >= 2;
    if (m_bPinch) {
        // The pinch ends with the second finger; it also ends when fewer than two remain, since it reads two.
        if (Input::releasedThisFrame(1) || !two) {
            m_bPinch = false;
            blockPan = false;
            _isPinching = false;
            if (two) {
                // With two fingers still down the measure starts afresh from them. A step right
                // after the start gives back the current zoom, so the target does not jump.
                pinchStart(down[0].position, down[1].position);
                pinchStep(down[0].position, down[1].position);
            } else {
                // The zoom stops where it is; the finger left behind may not pan until every finger is up.
                m_fTargetZoom = m_fZoom;
                blockPan = !down.empty();
            }
            // Still counts as pinching for the rest of this frame, so a pan in the same frame is
            // refused; the next frame clears it.
            _isPinching = true;
            return;
        }
        if (!_isPinching) {
            pinchStart(down[0].position, down[1].position);
            _isPinching = true;
        }
        pinchStep(down[0].position, down[1].position);
        return;
    }
    if (down.size() == 2 || Input::pressedThisFrame(1))
        m_bPinch = true;
    _isPinching = false;
    if (down.empty())
        blockPan = false;
}

void PinchableScrollRect::update() {
    pinchFrame();

    // A double tap arms the zoom to a point, or disarms it at a high zoom.
    m_fDblClkTimer -= Time::unscaledDelta();
    if (const auto pressed = Input::pressedThisFrame(0)) {
        // Compared in design units, so the allowed distance between taps does not depend on the
        // screen's resolution.
        const Vec2 at = Canvas::screenToDesign(*pressed);
        if (m_fDblClkTimer > 0) {
            // The second press uses up the timer whether or not it lands close enough, so a third
            // press begins a new pair.
            m_fDblClkTimer = 0;
            if (length(at - m_vecDblClkPos) < kDoubleTapDistance) {
                if (m_fZoom < roomZoomThreshold()) {
                    // This only gives permission: the zoom starts when SetMaxZoom is called with a
                    // point.
                    m_bMaxZoom = true;
                } else {
                    m_bMaxZoom = false;
                    m_bMoveTarget = false;
                }
            }
        } else {
            m_fDblClkTimer = kDoubleTapSeconds;
            m_vecDblClkPos = at;
        }
    }

    if (m_bMoveTarget) {
        if (RectTransform* shown = content.get()) {
            Transform& transform = shown->object().transform();
            const Vec2 at = transform.localPosition();
            // Each update covers only a part of the way left and would never quite arrive, so a
            // small rest is snapped to the centre.
            if (std::abs(at.x) <= kCentreSnap && std::abs(at.y) <= kCentreSnap) {
                transform.setLocalPosition({0, 0});
                m_bMoveTarget = false;
            } else {
                transform.setLocalPosition(at * (1 - kCentreFollow));
            }
        }
    }

    if (m_wheelSteps != 0) {
        const float axis = m_wheelSteps * kWheelAxisPerStep;
        // The steps gathered since the last update are used once, then cleared, or the zoom would
        // go on without the wheel.
        m_wheelSteps = 0;
        m_fTargetZoom = std::clamp(m_fTargetZoom * (1 + axis * _mouseWheelSensitivity), m_fMinZoom, MaxZoom);
        if (m_wheelAt)
            anchorAt(*m_wheelAt);
    }

    if (std::abs(m_fTargetZoom - m_fZoom) >= kZoomRest)
        setZoom(m_fZoom + (m_fTargetZoom - m_fZoom) * kZoomFollow);
}

void PinchableScrollRect::wheel(PointerData& data, float steps) {
    // The wheel zooms here rather than scrolls; the frame step takes it up.
    m_wheelSteps += steps;
    m_wheelAt = data.position;
}

void PinchableScrollRect::setContentAnchoredPosition(Vec2 position) {
    if (_isPinching || blockPan)
        return;
    ScrollRect::setContentAnchoredPosition(position);
}

// Takes a point with x from the content's centre and y from its lower edge. With a content of 2000
// by 1000, (500, 250) gives the pivot (0.75, 0.25), which update then brings to the centre.
// Without a double tap before it, the call does nothing.
void PinchableScrollRect::SetMaxZoom(float x, float y) {
    if (!m_bMaxZoom || m_vec2ContentSize.x <= 0 || m_vec2ContentSize.y <= 0)
        return;
    if (m_fZoom <= roomZoomThreshold())
        m_fTargetZoom = MaxZoom;
    SetPivot(content.get(), {(x + m_vec2ContentHalfSize.x) / m_vec2ContentSize.x, y / m_vec2ContentSize.y});
    m_bMoveTarget = true;
}

} // namespace tw
