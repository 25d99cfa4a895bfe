/*
 * Keeps each canvas matched to its camera and hands its settings down the tree. A refresh sizes
 * and scales the root, re-places elements whose parent changed, runs the layout, then stamps the
 * sorting on the graphics. The coordinate conversions use the same visible size as the fitting, so
 * points and elements agree. The group queries stand apart: they climb from an object through its
 * parents and combine the enabled groups they meet.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace tw {
namespace {

/// Places again what moved to another parent, or whose parent changed its rectangle without telling it.
void replace(Object& object) {
    // A parent is refreshed before its children, since their rectangles depend on its own.
    // Inactive branches are skipped whole.
    for (Object* child : object.children()) {
        if (!child->activeSelf())
            continue;
        if (auto* rect = child->get<RectTransform>())
            rect->refreshIfMoved();
        replace(*child);
    }
}

void stampSorting(Object& object, const Canvas& canvas) {
    for (Graphic* graphic : object.getAll<Graphic>()) {
        graphic->sortingLayer = canvas.sortingLayer;
        graphic->sortingOrder = canvas.sortingOrder;
    }
    // A nested canvas ends the walk, so its branch keeps that canvas's own sorting.
    for (Object* child : object.children())
        if (child->activeSelf() && !child->get<Canvas>())
            stampSorting(*child, canvas);
}

} // namespace

Camera* Canvas::worldCamera() const {
    if (Camera* chosen = camera.get())
        return chosen;
    return Camera::main();
}

Vec2 Canvas::visibleSize(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0)
        return kDesignSize;
    const float aspect = screen.x / screen.y;
    // One side stays at the design size while the other may grow: a 1000 x 1000 screen has aspect
    // 1 and gives 1280 x 1280, an extra 280 on the left and right.
    return {std::max(kDesignSize.x, kDesignSize.y * aspect), std::max(kDesignSize.y, kDesignSize.x / aspect)};
}

float Canvas::scaleFactor() {
    const Vec2 screen = Camera::screenSize();
    if (screen.x <= 0 || screen.y <= 0)
        return 1;
    return screen.y / visibleSize(screen).y;
}

Vec2 Canvas::designToScreen(Vec2 design) {
    const Vec2 screen = Camera::screenSize();
    const float scale = scaleFactor();
    // Design y grows downwards and screen y upwards, hence the minus. On 1080 x 1920 the scale is
    // 1.5 and design (0, 0) lands on (0, 1920).
    return {screen.x / 2 + (design.x - kDesignSize.x / 2) * scale,
            screen.y / 2 - (design.y - kDesignSize.y / 2) * scale};
}

Vec2 Canvas::screenToDesign(Vec2 screen) {
    const Vec2 size = Camera::screenSize();
    const float scale = scaleFactor();
    return {kDesignSize.x / 2 + (screen.x - size.x / 2) / scale, kDesignSize.y / 2 - (screen.y - size.y / 2) / scale};
}

void Canvas::awake() {
    RectTransform::of(object());
    World::current().system<EventSystem>();
    fit();
}

void Canvas::lateUpdate() {
    refresh();
}

void Canvas::fit() {
    const Camera* view = worldCamera();
    RectTransform& rect = RectTransform::of(object());
    const Vec2 visible = visibleSize(Camera::screenSize());
    if (rect.size() != visible)
        rect.setSize(visible);
    if (!view)
        return;
    Transform& transform = object().transform();
    // The orthographic size is half the view's height: at 5, 10 units over 1280 pixels give
    // 0.0078125 units a pixel.
    const float unitsPerPixel = 2 * view->orthographicSize / visible.y;
    const Transform& eye = view->transform();
    if (transform.position() != eye.position())
        transform.setPosition(eye.position());
    if (transform.rotation() != eye.rotation())
        transform.setRotation(eye.rotation());
    if (transform.lossyScale() != Vec2{unitsPerPixel, unitsPerPixel}) {
        // The wanted scale is in world units but the local one is set, so the parent's scale is
        // divided out.
        const Vec2 parentScale = object().parent() ? object().parent()->transform().lossyScale() : Vec2{1, 1};
        transform.setLocalScale(Vec2{unitsPerPixel / parentScale.x, unitsPerPixel / parentScale.y});
    }
}

void Canvas::refresh() {
    fit();
    replace(object());
    Layout::update(object());
    stampSorting(object(), *this);
}

void Canvas::refreshAll() {
    if (!World::exists())
        return;
    for (Canvas* canvas : World::current().findAll<Canvas>())
        if (canvas->isEnabled())
            canvas->refresh();
}

float CanvasGroup::alphaOf(const Object& object) {
    float alpha = 1;
    for (const Object* at = &object; at; at = at->parent())
        if (const auto* group = at->get<CanvasGroup>(); group && group->isEnabled()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. If the inner one ignores its
            // parents, its own alpha still counts and the result is 0.5.
            alpha *= group->alpha;
            if (group->ignoreParentGroups)
                break;
        }
    return alpha;
}

bool CanvasGroup::interactableAt(const Object& object) {
    for (const Object* at = &object; at; at = at->parent())
        if (const auto* group = at->get<CanvasGroup>(); group && group->isEnabled()) {
            // The group's own flag is read before the climb may stop, so ignoring the parents does
            // not unlock a locked group.
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                break;
        }
    return true;
}

bool CanvasGroup::blocksRaycastsAt(const Object& object) {
    for (const Object* at = &object; at; at = at->parent())
        if (const auto* group = at->get<CanvasGroup>(); group && group->isEnabled()) {
            if (!group->blocksRaycasts)
                return false;
            if (group->ignoreParentGroups)
                break;
        }
    return true;
}

} // namespace tw
