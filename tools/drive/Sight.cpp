/*
 * Finds out what the cameras show of the world, where it lies in design pixels and what a touch
 * would reach. visibleObjects tries each active object first as part of an interface, then as a
 * drawn thing of the world, and findVisible searches that list. Nothing is kept between calls, so
 * each one walks the world anew, and the object pointers in a result do not keep their objects
 * alive.
 */
#include "Sight.h"

#include "engine/render/Drawable.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <map>

namespace tw::drive {
namespace {

bool cameraSees(const Camera& camera, const Object& object) {
    // Each layer is one bit of the mask: layer 5 is seen when bit 32 is set.
    return camera.isActiveAndEnabled() && (camera.cullingMask & (1u << object.layer())) != 0;
}

Rect screenToDesign(Rect screen) {
    // Screen y grows upwards and design y downwards, so the top edge is y + height: 150 for a
    // rectangle at 100 that is 50 high.
    const Vec2 topLeft = Canvas::screenToDesign({screen.x, screen.y + screen.height});
    const Vec2 bottomRight = Canvas::screenToDesign({screen.x + screen.width, screen.y});
    return Rect::fromCorners(topLeft, bottomRight);
}

bool overlapsScreen(Rect screen) {
    const Vec2 size = Camera::screenSize();
    // A rectangle that only touches an edge is outside: one that ends at x = 0 does not count.
    return screen.x < size.x && screen.y < size.y && screen.x + screen.width > 0 && screen.y + screen.height > 0;
}

/// The screen rectangle of an interface object, when a camera of its canvas sees it.
std::optional<Rect> interfaceRect(Object& object) {
    auto* rect = object.get<RectTransform>();
    const auto* canvas = object.getInParent<Canvas>();
    if (!rect || !canvas)
        return std::nullopt;
    const Camera* camera = canvas->worldCamera();
    if (!camera || !cameraSees(*camera, object))
        return std::nullopt;
    const Rect screen = rect->screenRect(*camera);
    if (!overlapsScreen(screen))
        return std::nullopt;
    return screen;
}

/// Where a camera sees a drawn object of the world: a point at its position.
std::optional<Rect> worldRect(const Object& object) {
    const auto* drawable = object.get<Drawable>();
    if (!drawable || !drawable->isActiveAndEnabled())
        return std::nullopt;
    const Vec2 position = object.transform().position();
    // The first camera that sees the position gives the answer, even when others see it too. The
    // size of the drawing plays no part.
    for (const Camera* camera : Camera::all()) {
        if (!cameraSees(*camera, object) || !camera->worldRect().contains(position))
            continue;
        const Vec2 screen = camera->worldToScreen(position);
        return Rect{screen.x, screen.y, 0, 0};
    }
    return std::nullopt;
}

} // namespace

std::vector<SeenObject> visibleObjects() {
    std::vector<SeenObject> seen;
    if (!World::exists())
        return seen;
    std::map<const Object*, int> depthOf;
    for (Object* object : World::current().allObjects()) {
        if (!object->activeInHierarchy())
            continue;
        auto screen = interfaceRect(*object);
        if (!screen)
            screen = worldRect(*object);
        if (!screen)
            continue;
        int depth = 0;
        // The nearest ancestor already in the map sets the depth, and unseen ones between are
        // passed over: below a seen object of depth 0, the child of an unseen child gets depth 1.
        for (const Object* parent = object->parent(); parent; parent = parent->parent())
            if (const auto found = depthOf.find(parent); found != depthOf.end()) {
                depth = found->second + 1;
                break;
            }
        depthOf[object] = depth;
        SeenObject one{object, object->name(), screenToDesign(*screen), {}, depth};
        if (auto* text = object->get<Text>(); text && text->isActiveAndEnabled())
            one.text = text->shownText();
        seen.push_back(std::move(one));
    }
    return seen;
}

std::optional<SeenObject> findVisible(std::string_view name) {
    // The temporary list lives until the loop ends, so the match can be moved out of it.
    for (SeenObject& seen : visibleObjects())
        if (seen.name == name)
            return std::move(seen);
    return std::nullopt;
}

const Object* touchTarget(Vec2 design) {
    if (!World::exists())
        return nullptr;
    return EventSystem::current().pressTargetAt(Canvas::designToScreen(design));
}

} // namespace tw::drive
