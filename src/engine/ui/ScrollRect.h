#pragma once

#include "engine/ui/Callbacks.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace tw {

/// A view that moves its content under a viewport by dragging and by the wheel, with inertia after a fling and an
/// elastic edge. It runs on unscaled time, so it works while the game is paused.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class Movement {
        Unrestricted, ///< The content goes anywhere.
        Elastic,      ///< It may be pulled past its edges and springs back.
        Clamped,      ///< It stays within its edges.
    };

    Handle<RectTransform> content;
    /// Null: the view's own rectangle.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Movement movementType = Movement::Elastic;
    /// Seconds the content takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed that the content keeps after a second of gliding.
    float decelerationRate = 0.135f;
    /// Design pixels one wheel step moves the content.
    float wheelStep = 60;
    /// The normalised position, after every change.
    Callbacks<Vec2> onValueChanged;

    /// Local units a second, in the viewport's space.
    Vec2 velocity() const { return m_velocity; }
    void setVelocity(Vec2 velocity) { m_velocity = velocity; }
    void stopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    /// 0 to 1 on each axis: 0 at the left and bottom ends, 1 at the right and top ends.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value) { setNormalized(0, value); }
    void setVerticalNormalizedPosition(float value) { setNormalized(1, value); }
    /// What a wheel event does: moves the content by that many steps (positive: towards the top).
    void scrollByWheel(float steps);

    RectTransform& viewRect() const;
    /// The content's rectangle in the viewport's local units.
    Rect contentBounds() const;
    /// The viewport's own rectangle.
    Rect viewBounds() const;

    bool handles(PointerEventKind kind) const override;
    void beginDrag(PointerData& data) override;
    void drag(PointerData& data) override;
    void endDrag(PointerData& data) override;
    void wheel(PointerData& data, float steps) override;

protected:
    /// Every move of the content goes through here.
    virtual void setContentAnchoredPosition(Vec2 position);
    void lateUpdate() override;
    void enabled() override;

    /// What it takes to bring the content, moved by `delta`, back within the view; zero for an unrestricted view.
    Vec2 offsetBack(Vec2 delta) const;

private:
    void setNormalized(int axis, float value);
    /// The content's bounds as the movement rules see them: no smaller than the view.
    Rect effectiveBounds() const;
    Vec2 localCursor(const PointerData& data) const;
    void reportChange();

    Vec2 m_velocity;
    bool m_dragging = false;
    int m_dragPointer = -1;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    Vec2 m_previousPosition;
    Rect m_previousContent;
    Rect m_previousView;
    bool m_reported = false;
};

} // namespace tw
