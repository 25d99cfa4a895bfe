/*
 * Moves a content rectangle behind a view by drag, wheel, inertia and spring. Every way of moving
 * works on the content's anchored position, and offsetBack() says how far a trial move must be
 * corrected to leave no gap at an edge. Dragging sets the position directly while lateUpdate()
 * measures its velocity; after release, lateUpdate() carries that velocity on or springs the
 * content back. reportChange() ends each frame's update by comparing position and bounds with the
 * last reported ones and calling onValueChanged when they differ.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

#include <array>
#include <cmath>
#include <limits>

namespace tw {
namespace {

/// A velocity below this (local units a second) is taken as rest.
constexpr float kRestSpeed = 1;
/// How fast the measured velocity of a drag follows the pointer: a share a second.
constexpr float kVelocityFollow = 10;
/// Offsets below this many local units count as none.
constexpr float kOffsetTolerance = 0.001f;

float component(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void setComponent(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

/// How far the content goes when pulled `overStretch` past its edge: less and less the further it is pulled.
float rubberDelta(float overStretch, float viewSize) {
    // In a view of 550, a pull of 100 gives 1 - 1 / 1.1 of the view, which is 50. The result
    // approaches the size of the view but never reaches it, and keeps the sign of the pull.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target`, as in the usual game maths.
float smoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // `speed` carries the motion from one call to the next, so the caller must keep it; deltaTime
    // must be above zero, as it is divided by below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side: it then ends exactly
    // there, with no speed left to swing back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = (result - target) / deltaTime;
    }
    return result;
}

} // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* chosen = viewport.get())
        return *chosen;
    return RectTransform::of(object());
}

Rect ScrollRect::viewBounds() const {
    return viewRect().rect();
}

Rect ScrollRect::contentBounds() const {
    const RectTransform* shown = content.get();
    if (!shown)
        return {};
    const Rect local = shown->rect();
    // Goes through world space, so the scale and rotation of the content, and of any objects
    // between it and the view, are taken in.
    const Affine toView = viewRect().object().transform().worldToLocal() * shown->object().transform().localToWorld();
    const std::array corners{local.min(), Vec2{local.x + local.width, local.y}, local.max(),
                             Vec2{local.x, local.y + local.height}};
    Vec2 low = toView.apply(corners[0]), high = low;
    for (const Vec2& corner : corners) {
        const Vec2 at = toView.apply(corner);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return Rect::fromCorners(low, high);
}

Rect ScrollRect::effectiveBounds() const {
    Rect bounds = contentBounds();
    const Rect view = viewBounds();
    const Vec2 pivot = content ? content->pivot() : Vec2{0.5f, 0.5f};
    // Content smaller than the view is treated as filling it, placed by its pivot.
    if (bounds.width < view.width) {
        // In a view from -400 to 0, content 100 tall at the top with its pivot at 1 becomes -400
        // to 0, the view itself. It therefore rests at the top and needs no correction there.
        bounds.x -= (view.width - bounds.width) * pivot.x;
        bounds.width = view.width;
    }
    if (bounds.height < view.height) {
        bounds.y -= (view.height - bounds.height) * pivot.y;
        bounds.height = view.height;
    }
    return bounds;
}

// `delta` is a move not yet made, measured from the content's present position; pass zero to test
// where it stands. The result is to be added to that move. In a view from 0 to 400, content from
// -50 to 950 moved by 80 would leave a gap of 30 at the low edge, so the answer is -30.
Vec2 ScrollRect::offsetBack(Vec2 delta) const {
    Vec2 offset;
    if (movementType == Movement::Unrestricted || !content)
        return offset;
    const Rect bounds = effectiveBounds();
    const Rect view = viewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical))
            continue;
        const float low = component(bounds.min(), axis) + component(delta, axis);
        const float high = component(bounds.max(), axis) + component(delta, axis);
        const float belowLow = component(view.min(), axis) - low;
        const float aboveHigh = component(view.max(), axis) - high;
        // Only one edge can show a gap, because effectiveBounds() is at least as large as the
        // view.
        if (belowLow < -kOffsetTolerance)
            setComponent(offset, axis, belowLow);
        else if (aboveHigh > kOffsetTolerance)
            setComponent(offset, axis, aboveHigh);
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 position) {
    if (!content)
        return;
    // An axis that is switched off keeps its present value, whatever the caller worked out for it.
    Vec2 current = content->anchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current)
        content->setAnchoredPosition(position);
}

Vec2 ScrollRect::normalizedPosition() {
    const Rect bounds = effectiveBounds();
    const Rect view = viewBounds();
    Vec2 position;
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. With content of 1000 in a view of 400 it is
        // 600, and a low edge 150 below the view's gives 0.25. When nothing is hidden there is no
        // range to divide by, so the result is 0 or 1.
        const float hidden = component(bounds.size(), axis) - component(view.size(), axis);
        const float shown = component(view.min(), axis) - component(bounds.min(), axis);
        setComponent(position, axis, hidden > kOffsetTolerance ? shown / hidden : (shown > 0 ? 1.0f : 0.0f));
    }
    return position;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalized(0, position.x);
    setNormalized(1, position.y);
}

void ScrollRect::setNormalized(int axis, float value) {
    if (!content)
        return;
    const Rect bounds = effectiveBounds();
    const Rect view = viewBounds();
    const float hidden = component(bounds.size(), axis) - component(view.size(), axis);
    // The reverse of normalizedPosition(): 0.25 of a hidden 600 puts the content's low edge 150
    // below the view's.
    const float wantedMin = component(view.min(), axis) - value * hidden;
    Vec2 anchored = content->anchoredPosition();
    const float shift = wantedMin - component(bounds.min(), axis);
    if (std::abs(shift) <= kOffsetTolerance)
        return;
    setComponent(anchored, axis, component(anchored, axis) + shift);
    // Written straight to the content, so this also moves an axis that is switched off for
    // dragging.
    content->setAnchoredPosition(anchored);
    m_velocity = {};
    reportChange();
}

void ScrollRect::scrollByWheel(float steps) {
    if (!content)
        return;
    // Wheel up lowers the content to show what lies above. A view that scrolls only sideways takes
    // the same steps along x.
    Vec2 delta{0, -steps * wheelStep};
    if (horizontal && !vertical)
        delta = {steps * wheelStep, 0};
    Vec2 position = content->anchoredPosition() + delta;
    // Clamped content stops at the edge at once; elastic content may pass it, and lateUpdate()
    // springs it back.
    if (movementType == Movement::Clamped)
        position += offsetBack(position - content->anchoredPosition());
    setContentAnchoredPosition(position);
    reportChange();
}

bool ScrollRect::handles(PointerEventKind kind) const {
    // Presses and clicks are not taken, so they go on to the parents.
    return kind == PointerEventKind::Drag || kind == PointerEventKind::Wheel;
}

Vec2 ScrollRect::localCursor(const PointerData& data) const {
    const Camera* camera = data.camera.get();
    if (!camera)
        if (const Canvas* canvas = object().getInParent<Canvas>())
            camera = canvas->worldCamera();
    if (!camera)
        camera = Camera::main();
    // Measured in the view, which stays still: in the content's own units the result would shift
    // as the content moved. With no camera the answer is the same each time, so a drag moves
    // nothing.
    return camera ? viewRect().screenToLocal(data.position, *camera) : Vec2{};
}

void ScrollRect::beginDrag(PointerData& data) {
    // One pointer drags at a time; a second is ignored until the first ends.
    if (m_dragging || !content)
        return;
    m_dragging = true;
    m_dragPointer = data.id;
    m_velocity = {};
    m_pointerStart = localCursor(data);
    m_contentStart = content->anchoredPosition();
}

void ScrollRect::drag(PointerData& data) {
    if (!m_dragging || data.id != m_dragPointer || !content)
        return;
    // Worked out from the start of the drag and not from the last event, so corrections at an edge
    // do not add up and the content meets the pointer again on the way back.
    Vec2 position = m_contentStart + (localCursor(data) - m_pointerStart);
    const Vec2 offset = offsetBack(position - content->anchoredPosition());
    // Brings the content back to the edge; an elastic view then lets it out again by the softened
    // amount. In a view 550 wide, an offset of -100 leaves it 50 past the edge.
    position += offset;
    if (movementType == Movement::Elastic) {
        const Rect view = viewBounds();
        if (offset.x != 0)
            position.x -= rubberDelta(offset.x, view.width);
        if (offset.y != 0)
            position.y -= rubberDelta(offset.y, view.height);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::endDrag(PointerData& data) {
    if (data.id == m_dragPointer) {
        // The velocity is kept, for lateUpdate() to carry on with.
        m_dragging = false;
        m_dragPointer = -1;
    }
}

void ScrollRect::wheel(PointerData&, float steps) {
    scrollByWheel(steps);
}

void ScrollRect::enabled() {
    m_dragging = false;
    m_dragPointer = -1;
    m_velocity = {};
    // Makes the next update report even if nothing has moved.
    m_reported = false;
}

void ScrollRect::lateUpdate() {
    if (!content)
        return;
    const float dt = Time::unscaledDelta();
    const Vec2 offset = offsetBack({});
    if (!m_dragging && dt > 0 && (offset != Vec2{} || m_velocity != Vec2{})) {
        Vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = component(m_velocity, axis);
            if (movementType == Movement::Elastic && component(offset, axis) != 0) {
                const float from = component(position, axis);
                // The velocity of the release goes into the spring, so content let go at speed
                // past the edge runs on a little before it returns.
                setComponent(position, axis, smoothDamp(from, from + component(offset, axis), speed, elasticity, dt));
                if (std::abs(speed) < kRestSpeed)
                    speed = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, two steps of half a second each halve it.
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < kRestSpeed)
                    speed = 0;
                setComponent(position, axis, component(position, axis) + speed * dt);
            } else {
                speed = 0;
            }
            setComponent(m_velocity, axis, speed);
        }
        if (movementType == Movement::Clamped)
            position += offsetBack(position - content->anchoredPosition());
        setContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0) {
        // m_previousPosition is the last reported position, so this must come before
        // reportChange(), which overwrites it. The velocity follows gradually: one uneven frame
        // hardly changes it, and holding the pointer still before release lets it die away.
        const Vec2 measured = (content->anchoredPosition() - m_previousPosition) / dt;
        m_velocity = Vec2::lerp(m_velocity, measured, std::min(1.0f, dt * kVelocityFollow));
    }
    reportChange();
}

void ScrollRect::reportChange() {
    if (!content)
        return;
    const Vec2 position = content->anchoredPosition();
    const Rect bounds = contentBounds();
    const Rect view = viewBounds();
    if (m_reported && position == m_previousPosition && bounds == m_previousContent && view == m_previousView)
        return;
    m_reported = true;
    // Stored before the callback, so that a listener which scrolls again is compared with this
    // state and the calls end once nothing changes.
    m_previousPosition = position;
    m_previousContent = bounds;
    m_previousView = view;
    onValueChanged(normalizedPosition());
}

} // namespace tw
