#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tw {

class World;

/// An orthographic camera at its object's position, looking at the layers of its mask. Cameras draw from the lowest
/// depth up; one that clears its background paints over those below it.
class Camera : public Component {
public:
    /// Half the height of the view, in world units.
    float orthographicSize = 6.4f;
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    bool clearsColor = false;
    Color backgroundColor{0.17f, 0.18f, 0.36f, 1};
    /// The part of the screen it draws into: fractions from the bottom left.
    Rect viewport{0, 0, 1, 1};

    /// The screen size in pixels, shared by every camera; the host sets it.
    static Vec2 screenSize();
    static void setScreenSize(Vec2 pixels);
    /// The part of the screen that no notch, rounded corner or system bar covers, in pixels from the bottom left;
    /// the whole screen unless the host sets it.
    static Rect safeArea();
    /// An empty rectangle gives the whole screen back.
    static void setSafeArea(Rect pixels);
    /// The first enabled camera tagged "MainCamera".
    static Camera* main();
    /// Enabled cameras on active objects, by depth, then creation order.
    static std::vector<Camera*> all();

    float aspect() const;
    /// The world rectangle it shows.
    Rect worldRect() const;
    /// Screen pixels from the bottom left.
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    /// World to its viewport's pixels.
    Affine worldToPixels() const;

    ~Camera() override;

protected:
    void awake() override;

private:
    /// The world whose list holds it, from its waking on.
    World* m_world = nullptr;
};

} // namespace tw
