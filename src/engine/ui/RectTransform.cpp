/*
 * Resolves anchors, pivot and size delta into a position on the transform and a cached size. A
 * typical setter reads the anchored position, changes its fields and passes the position to
 * place(), which measures the parent again; if the size changed, resized() tells the listeners and
 * refreshes the children. The anchored position is not stored: it is the transform's local
 * position minus m_reference, the anchor point of the last placing. That reference means nothing
 * until ensure() has run, so code that depends on it calls ensure() first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Camera.h"

#include <array>

namespace tw {

RectTransform& RectTransform::create(std::string_view name, Object* parent) {
    Object& object = Object::create(name, parent);
    if (parent)
        object.setLayer(parent->layer());
    return object.add<RectTransform>();
}

RectTransform& RectTransform::of(Object& object) {
    if (auto* found = object.get<RectTransform>())
        return *found;
    return object.add<RectTransform>();
}

void RectTransform::awake() {
    ensure();
}

void RectTransform::ensure() {
    if (m_ready) {
        // Moved under another parent: it stays where it is, measured from its new anchors.
        if (Object* parent = object().parent(); m_placedIn != Handle<Object>(parent)) {
            // m_placedRect keeps its old value here, so refreshIfMoved() still notices a new
            // parent with another rectangle and works out the size again.
            m_placedIn = parent;
            m_reference = anchorReference(parentRect());
        }
        return;
    }
    m_ready = true;
    // A new rectangle starts at its anchor point.
    const Rect parent = parentRect();
    m_placedIn = object().parent();
    m_placedRect = parent;
    m_reference = anchorReference(parent);
    // The size is set without telling the listeners; resized() runs only for later changes.
    m_size = (m_anchorMax - m_anchorMin) * parent.size() + m_sizeDelta;
    if (object().transform().localPosition() != m_reference)
        object().transform().setLocalPosition(m_reference);
}

Rect RectTransform::parentRect() const {
    if (Object* parent = object().parent())
        if (const auto* rect = parent->get<RectTransform>())
            return rect->rect();
    return {};
}

// The two anchors span a box in the parent, and the pivot picks a point in it. In a parent from
// -100 to 100, anchors at 0.25 and 0.75 give -50 and 50; a pivot of 0 measures from -50, one of
// 0.5 from 0.
Vec2 RectTransform::anchorReference(const Rect& parent) const {
    const Vec2 low = parent.min() + m_anchorMin * parent.size();
    const Vec2 high = parent.min() + m_anchorMax * parent.size();
    return low + (high - low) * m_pivot;
}

Vec2 RectTransform::anchoredPosition() const {
    // Even a read may be the first use, or the first since a change of parent, and needs a valid
    // reference.
    const_cast<RectTransform*>(this)->ensure();
    return object().transform().localPosition() - m_reference;
}

// With a pivot of 0.5, a size delta of 100 and an anchored position of 10, the offsets are -40
// here and 60 in offsetMax().
Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_sizeDelta * m_pivot;
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_sizeDelta * (Vec2{1, 1} - m_pivot);
}

// Takes the anchored position as an argument because it replaces m_reference, which the old
// position was measured from. The transform is written only when the position differs, and
// children follow such a move through their parent's transform without being placed again.
void RectTransform::place(Vec2 anchoredPosition) {
    ensure();
    const Rect parent = parentRect();
    m_placedIn = object().parent();
    m_placedRect = parent;
    m_reference = anchorReference(parent);
    const Vec2 size = (m_anchorMax - m_anchorMin) * parent.size() + m_sizeDelta;
    Transform& transform = object().transform();
    const Vec2 position = m_reference + anchoredPosition;
    if (transform.localPosition() != position)
        transform.setLocalPosition(position);
    if (size != m_size) {
        // Stored before resized(), because the children read this rectangle through parentRect().
        m_size = size;
        resized();
    }
}

// The listeners hear of the change before the children are placed. The recursion goes on below a
// child only if that child's own size changes, so children with both anchors at one point end it.
void RectTransform::resized() {
    for (const auto& component : object().components())
        if (auto* listener = dynamic_cast<RectListener*>(component.get()))
            listener->rectChanged();
    for (Object* child : object().children())
        if (auto* rect = child->get<RectTransform>())
            rect->refresh();
}

void RectTransform::refresh() {
    ensure();
    const Vec2 anchored = anchoredPosition();
    place(anchored);
}

void RectTransform::refreshIfMoved() {
    ensure();
    if (m_placedRect != parentRect())
        refresh();
}

void RectTransform::setAnchorMin(Vec2 anchor) {
    // Read before the anchor changes: ensure() may have to set the reference, and must do so from
    // the old anchors.
    const Vec2 anchored = anchoredPosition();
    m_anchorMin = anchor;
    place(anchored);
}

void RectTransform::setAnchorMax(Vec2 anchor) {
    const Vec2 anchored = anchoredPosition();
    m_anchorMax = anchor;
    place(anchored);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    const Vec2 anchored = anchoredPosition();
    m_anchorMin = min;
    m_anchorMax = max;
    place(anchored);
}

void RectTransform::setPivot(Vec2 pivot) {
    const Vec2 anchored = anchoredPosition();
    const bool changed = pivot != m_pivot;
    m_pivot = pivot;
    place(anchored);
    // Children hang from the rectangle, which moved round the pivot even when its size did not change.
    if (changed)
        resized();
}

void RectTransform::setSizeDelta(Vec2 sizeDelta) {
    const Vec2 anchored = anchoredPosition();
    m_sizeDelta = sizeDelta;
    place(anchored);
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    place(position);
}

void RectTransform::setOffsetMin(Vec2 offset) {
    // Moves the lower left corner and leaves the upper right one where it is. With a pivot of 0.5
    // and a change of 10, the size shrinks by 10 and the pivot moves by 5, so the upper right
    // corner stays put.
    const Vec2 change = offset - offsetMin();
    const Vec2 anchored = anchoredPosition() + change * (Vec2{1, 1} - m_pivot);
    m_sizeDelta -= change;
    place(anchored);
}

void RectTransform::setOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    // Here the lower left corner stays, so the pivot moves by its own fraction of the change.
    const Vec2 anchored = anchoredPosition() + change * m_pivot;
    m_sizeDelta += change;
    place(anchored);
}

void RectTransform::stretch(float inset) {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {-2 * inset, -2 * inset};
    place({});
}

void RectTransform::setSize(Vec2 size) {
    ensure();
    const Vec2 anchored = anchoredPosition();
    // Takes off what the anchors already span: in a parent 200 wide with anchors 0 and 1, a width
    // of 150 gives a size delta of -50. The width still follows the parent later: at 300 it
    // becomes 250.
    m_sizeDelta = size - (m_anchorMax - m_anchorMin) * parentRect().size();
    place(anchored);
}

Vec2 RectTransform::screenToLocal(Vec2 screen, const Camera& camera) const {
    return object().transform().inverseTransformPoint(camera.screenToWorld(screen));
}

Vec2 RectTransform::localToScreen(Vec2 local, const Camera& camera) const {
    return camera.worldToScreen(object().transform().transformPoint(local));
}

Rect RectTransform::screenRect(const Camera& camera) const {
    const Rect local = rect();
    // All four corners are needed, since under rotation any of them may be the outermost.
    const std::array corners{local.min(), Vec2{local.x + local.width, local.y}, local.max(),
                             Vec2{local.x, local.y + local.height}};
    Vec2 low = localToScreen(corners[0], camera), high = low;
    for (const Vec2& corner : corners) {
        const Vec2 at = localToScreen(corner, camera);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return Rect::fromCorners(low, high);
}

bool RectTransform::containsScreenPoint(Vec2 screen, const Camera& camera) const {
    // Tests in local units, so a rotated rectangle is hit by its real shape and not by its
    // screenRect() box.
    return rect().contains(screenToLocal(screen, camera));
}

} // namespace tw
