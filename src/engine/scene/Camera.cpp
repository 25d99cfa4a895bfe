/*
 * Turns world units into screen pixels and back for an orthographic view, and finds the cameras in
 * use. The screen size and safe area are shared by all cameras, and nothing derived from them is
 * stored, so a resize shows at the next call. A camera joins its world's list on waking and leaves
 * it on destruction; `all` filters and sorts what that list holds, and `main` takes its first
 * match from the result.
 */
#include "engine/scene/Camera.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace tw {
namespace {

Vec2 s_screenSize{720, 1280};
Rect s_safeArea;

} // namespace

Vec2 Camera::screenSize() {
    return s_screenSize;
}

void Camera::setScreenSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0)
        s_screenSize = pixels;
}

Rect Camera::safeArea() {
    if (s_safeArea.width <= 0 || s_safeArea.height <= 0)
        return {0, 0, s_screenSize.x, s_screenSize.y};
    return s_safeArea;
}

void Camera::setSafeArea(Rect pixels) {
    s_safeArea = pixels;
}

std::vector<Camera*> Camera::all() {
    std::vector<Camera*> cameras;
    if (!World::exists())
        return cameras;
    for (Camera* camera : World::current().cameras())
        if (camera->isActiveAndEnabled())
            cameras.push_back(camera);
    // Stable, so that cameras of equal depth keep the order of the world's list.
    std::ranges::stable_sort(cameras, {}, [](const Camera* camera) { return camera->depth; });
    return cameras;
}

Camera::~Camera() {
    if (m_world)
        m_world->forgetCamera(*this);
}

void Camera::awake() {
    m_world = &World::current();
    m_world->addCamera(*this);
}

Camera* Camera::main() {
    for (Camera* camera : all())
        if (camera->object().tag() == "MainCamera")
            return camera;
    return nullptr;
}

float Camera::aspect() const {
    const Vec2 screen = screenSize();
    const float height = screen.y * viewport.height;
    return height > 0 ? screen.x * viewport.width / height : 1;
}

Rect Camera::worldRect() const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    return Rect::centred(transform().position(), {2 * halfWidth, 2 * halfHeight});
}

Affine Camera::worldToPixels() const {
    const Vec2 screen = screenSize();
    // At 1280 pixels, a full viewport and size 6.4 this is 1280 / 12.8 = 100 pixels a unit.
    const float pixelsPerUnit = orthographicSize > 0 ? screen.y * viewport.height / (2 * orthographicSize) : 1;
    const Rect view = worldRect();
    // Turning the camera turns the view the other way.
    const Affine toCamera = Affine::rotation(-transform().rotation()) * Affine::translation(-transform().position());
    // Scales first, then shifts by half the view, which puts the camera's position at the
    // viewport's centre: 360, 640 on a 720 by 1280 screen.
    const Affine toPixels = Affine::translation({view.width * pixelsPerUnit / 2, view.height * pixelsPerUnit / 2}) *
                            Affine::scaling({pixelsPerUnit, pixelsPerUnit});
    return toPixels * toCamera;
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    const Vec2 screen = screenSize();
    return worldToPixels().apply(world) + Vec2{viewport.x * screen.x, viewport.y * screen.y};
}

Vec2 Camera::screenToWorld(Vec2 point) const {
    const Vec2 screen = screenSize();
    return worldToPixels().inverse().apply(point - Vec2{viewport.x * screen.x, viewport.y * screen.y});
}

} // namespace tw
