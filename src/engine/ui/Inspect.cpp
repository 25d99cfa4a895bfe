/*
 * Lists what is on the screen and tells what a touch would reach, in design pixels. visibleObjects
 * refreshes the canvases, then walks each scene's tree from its roots; walk takes the rectangle
 * from interfaceRect for a RectTransform under an enabled canvas and from worldRect otherwise.
 * Rectangles stay in screen pixels, y up, until toDesign converts them for the result. The touch
 * queries convert the other way and leave the hit testing to the EventSystem. Without a World
 * nothing is visible and no touch reaches anything.
 */
#include "engine/ui/Inspect.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <array>

namespace tw::inspect {
namespace {

std::string shownText(Text& text) {
    return text.style.rich ? RichText::parse(text.text, text.style.size).text : text.text;
}

// The input field comes first because its stored text has neither the caret nor the placeholder
// that its text components may show. A control without text of its own falls back to the first
// Text below it.
std::string textOf(Object& object) {
    if (auto* field = object.get<InputField>())
        return field->text();
    if (auto* text = object.get<Text>())
        return shownText(*text);
    if (object.get<Selectable>())
        if (auto* below = object.getInChildren<Text>())
            return shownText(*below);
    return {};
}

Rect intersect(const Rect& a, const Rect& b) {
    const Vec2 low{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 high{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
    // A size of -1 marks "no overlap", since 0 is a valid result: rectangles that only touch, or a
    // point inside an area, still count as overlapping.
    if (high.x < low.x || high.y < low.y)
        return {low.x, low.y, -1, -1};
    return Rect::fromCorners(low, high);
}

/// A screen rectangle in design pixels from the top left.
Rect toDesign(const Rect& screen) {
    // Screen y grows upwards and design y downwards, so the top edge is y + height: for y 100 and
    // height 50 the top is taken at 150.
    const Vec2 topLeft = Canvas::screenToDesign({screen.x, screen.y + screen.height});
    const Vec2 bottomRight = Canvas::screenToDesign({screen.x + screen.width, screen.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

Rect screenArea() {
    const Vec2 size = Camera::screenSize();
    return {0, 0, size.x, size.y};
}

bool seen(const Rect& onScreen) {
    const Rect shown = intersect(onScreen, screenArea());
    return shown.width >= 0 && shown.height >= 0;
}

std::optional<Rect> interfaceRect(Object& object, const RectTransform& rect, const Canvas& canvas) {
    const Camera* camera = canvas.worldCamera();
    if (!camera || !(camera->cullingMask & Layers::bit(object.layer())) || CanvasGroup::alphaOf(object) <= 0)
        return std::nullopt;
    Rect onScreen = rect.screenRect(*camera);
    // Starts at the parent, so a mask cuts what lies below it but not its own object. Nested masks
    // narrow the rectangle one after another.
    for (const Object* at = object.parent(); at; at = at->parent()) {
        const auto* mask = at->get<RectMask>();
        const auto* area = at->get<RectTransform>();
        if (mask && mask->isEnabled() && area) {
            onScreen = intersect(onScreen, area->screenRect(*camera));
            if (onScreen.width < 0)
                return std::nullopt;
        }
    }
    if (!seen(onScreen))
        return std::nullopt;
    return onScreen;
}

std::optional<Rect> worldRect(Object& object) {
    const Drawable* shown = nullptr;
    for (const Drawable* drawable : object.getAll<Drawable>())
        if (drawable->isEnabled() && !dynamic_cast<const SpriteMask*>(drawable)) {
            shown = drawable;
            break;
        }
    if (!shown)
        return std::nullopt;
    for (const Camera* camera : Camera::all()) {
        if (!(camera->cullingMask & Layers::bit(object.layer())))
            continue;
        Rect onScreen;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(shown)) {
            const Rect local = sprite->localBounds();
            const std::array corners{local.min(), Vec2{local.x + local.width, local.y}, local.max(),
                                     Vec2{local.x, local.y + local.height}};
            // A rotated sprite is not upright on the screen, so the box is grown around all four
            // transformed corners. It starts from the first corner, because starting from zero
            // would stretch it to the screen's origin.
            Vec2 low = camera->worldToScreen(object.transform().transformPoint(corners[0])), high = low;
            for (const Vec2& corner : corners) {
                const Vec2 at = camera->worldToScreen(object.transform().transformPoint(corner));
                low = {std::min(low.x, at.x), std::min(low.y, at.y)};
                high = {std::max(high.x, at.x), std::max(high.y, at.y)};
            }
            onScreen = Rect::fromCorners(low, high);
        } else {
            // Other drawables are reduced to a point, which `seen` accepts despite its zero size.
            const Vec2 at = camera->worldToScreen(object.transform().position());
            onScreen = {at.x, at.y, 0, 0};
        }
        if (seen(onScreen))
            return onScreen;
    }
    return std::nullopt;
}

void walk(Object& object, const std::string& parentPath, std::vector<VisibleObject>& out) {
    // An inactive or dying object hides its whole subtree, whereas one that is merely out of sight
    // is left out alone and its children are still visited.
    if (!object.activeSelf() || object.isDestroying())
        return;
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    std::optional<Rect> onScreen;
    bool interface = false;
    if (const auto* rect = object.get<RectTransform>())
        if (const Canvas* canvas = object.getInParent<Canvas>(); canvas && canvas->isEnabled()) {
            interface = true;
            onScreen = interfaceRect(object, *rect, *canvas);
        }
    if (!interface)
        onScreen = worldRect(object);
    if (onScreen)
        out.push_back({&object, path, toDesign(*onScreen), textOf(object), interface});
    for (Object* child : object.children())
        walk(*child, path, out);
}

} // namespace

std::vector<VisibleObject> visibleObjects() {
    std::vector<VisibleObject> out;
    if (!World::exists())
        return out;
    // Brings the layout up to date before any rectangle is read.
    Canvas::refreshAll();
    for (Scene* scene : World::current().scenes())
        for (Object* root : scene->roots())
            walk(*root, "", out);
    return out;
}

Object* findVisible(std::string_view name) {
    for (const VisibleObject& seen : visibleObjects())
        if (seen.object->name() == name)
            return seen.object;
    return nullptr;
}

Object* touchTarget(Vec2 designPoint) {
    if (!World::exists())
        return nullptr;
    return EventSystem::current().pressTargetAt(Canvas::designToScreen(designPoint));
}

bool touchReaches(const Object& target, Vec2 designPoint) {
    if (!World::exists())
        return false;
    const EventSystem::Hit hit = EventSystem::current().raycast(Canvas::designToScreen(designPoint));
    const bool interface = target.get<RectTransform>() && target.getInParent<Canvas>();
    // A world target counts as reached when no interface element is hit at the point; its own
    // position is not compared.
    if (!interface)
        return !hit;
    for (const Object* at = hit ? &hit.graphic->object() : nullptr; at; at = at->parent())
        if (at == &target)
            return true;
    return false;
}

Vec2 centreOf(const VisibleObject& seen) {
    Rect shown = seen.rect;
    // The part of it on the screen, so that a tap lands where it can be seen.
    const Vec2 screenTopLeft = Canvas::screenToDesign({0, Camera::screenSize().y});
    const Vec2 screenBottomRight = Canvas::screenToDesign({Camera::screenSize().x, 0});
    const Rect design{screenTopLeft.x, screenTopLeft.y, screenBottomRight.x - screenTopLeft.x,
                      screenBottomRight.y - screenTopLeft.y};
    const Rect part = intersect(shown, design);
    // An object wholly off the screen keeps its full rectangle. With the screen's left edge at 0,
    // x -100 and width 300 leave a part from 0 to 200, so the centre is at 100 instead of 50.
    if (part.width >= 0)
        shown = part;
    return {shown.x + shown.width / 2, shown.y + shown.height / 2};
}

} // namespace tw::inspect
