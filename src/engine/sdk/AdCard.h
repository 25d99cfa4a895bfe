#pragma once

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/sdk/Ads.h"

namespace tw {

/// The desktop's ads as the player sees them, drawn by the camera drawn last so that they cover the game. Layout is
/// in design pixels from the centre of that camera's view.
class AdView : public Drawable {
public:
    /// The design's height in pixels: the view's height maps to it.
    static constexpr float kDesignHeight = 1280;

protected:
    void awake() override;
    /// The rectangle of the camera's view and the size of a design pixel in it.
    struct Frame {
        Rect view;
        float pixel = 0;
        Rect at(Vec2 centrePixels, Vec2 sizePixels) const;
    };
    static Frame frame(const Rect& view);
    Handle<Camera> m_camera;
};

/// A full-screen card: it covers the game until it ends. Its close button and the back key leave it early; while it
/// is up, no other input reaches the game.
class AdCard final : public AdView {
public:
    AdCard(AdKind kind, float seconds) : m_kind(kind), m_seconds(seconds) {}
    AdKind kind() const { return m_kind; }
    /// Where the close button is, in the world.
    Rect closeButton() const;

    void draw(Painter& painter) override;

protected:
    void awake() override;
    void destroyed() override;

private:
    void tapped(Vec2 screen);
    AdKind m_kind;
    float m_seconds;
    int m_capture = 0;
};

/// A banner along the bottom, or a medium rectangle in the centre, while one is shown.
class AdBanner final : public AdView {
public:
    explicit AdBanner(AdKind kind) : m_kind(kind) {}
    AdKind kind() const { return m_kind; }
    void draw(Painter& painter) override;

private:
    AdKind m_kind;
};

} // namespace tw
