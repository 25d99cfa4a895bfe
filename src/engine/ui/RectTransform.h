#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace tw {

class Camera;

/// The rectangle of an interface object in its parent's rectangle, as anchors, pivot, size and offsets. Local units
/// are design pixels below a `Canvas`. Every setter places the object at once, and its children with it.
///
/// - The anchors are fractions of the parent's rectangle; the pivot is a fraction of this one.
/// - The anchored position is the pivot's offset from the anchor point (the anchors' point weighted by the pivot).
/// - The size delta is what the size adds to the span between the anchors.
///
/// The object's transform holds the position (so moving the transform moves the rectangle); its rotation and scale
/// stay the transform's own.
class RectTransform final : public Component {
public:
    /// A new object with a rectangle, on the parent's layer.
    static RectTransform& create(std::string_view name, Object* parent);
    /// The rectangle of the object, added when it has none.
    static RectTransform& of(Object& object);

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    Vec2 anchoredPosition() const;
    /// The lower left corner's offset from the lower left anchor, and the upper right corner's from the upper right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;

    void setAnchorMin(Vec2 anchor);
    void setAnchorMax(Vec2 anchor);
    void setAnchors(Vec2 min, Vec2 max);
    /// Keeps the anchored position, so the rectangle moves round the pivot.
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 sizeDelta);
    void setAnchoredPosition(Vec2 position);
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);
    /// Stretches it over the whole parent, `inset` design pixels in from each edge.
    void stretch(float inset = 0);
    /// Sets the size whatever the anchors.
    void setSize(Vec2 size);
    void setWidth(float width) { setSize({width, size().y}); }
    void setHeight(float height) { setSize({size().x, height}); }

    Vec2 size() const { return m_size; }
    float width() const { return m_size.x; }
    float height() const { return m_size.y; }
    /// In local units, with the pivot at the origin.
    Rect rect() const { return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y}; }
    /// The parent's rectangle in its local units; an empty one at the origin when the parent has none.
    Rect parentRect() const;

    /// A screen point (pixels from the bottom left) in local units, seen through the camera.
    Vec2 screenToLocal(Vec2 screen, const Camera& camera) const;
    Vec2 localToScreen(Vec2 local, const Camera& camera) const;
    /// The rectangle's upright bounding box on the screen, in pixels from the bottom left.
    Rect screenRect(const Camera& camera) const;
    bool containsScreenPoint(Vec2 screen, const Camera& camera) const;

    /// Places the object again in its parent's rectangle, keeping its anchored position: after the parent's rectangle
    /// changed. An object moved under another parent stays where it is, and its anchored position is measured from
    /// its new anchors from then on.
    void refresh();
    /// Refreshes it when the parent's rectangle is not the one it was last placed in. Canvases do this for their
    /// whole tree before they lay it out.
    void refreshIfMoved();

protected:
    void awake() override;

private:
    /// Takes in the parent as it is now: the first time the rectangle is used.
    void ensure();
    /// Where the anchored position is measured from, in the parent's local units.
    Vec2 anchorReference(const Rect& parent) const;
    void place(Vec2 anchoredPosition);
    void resized();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_size{100, 100};
    /// The anchor reference at the last placing, so that the anchored position follows moves of the transform.
    Vec2 m_reference;
    bool m_ready = false;
    /// The parent and the parent's rectangle at the last placing.
    Handle<Object> m_placedIn;
    Rect m_placedRect;
};

/// What an interface component hears of its rectangle.
class RectListener {
public:
    virtual ~RectListener() = default;
    /// The object's rectangle changed size or pivot.
    virtual void rectChanged() = 0;
};

} // namespace tw
