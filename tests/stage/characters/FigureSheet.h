#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/World.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

/// Whether the animation raises the event before its end.
inline bool hasEvent(const Animation& animation, std::string_view name) {
    for (const Timeline& timeline : animation.timelines)
        if (timeline.kind == Timeline::Kind::Event)
            for (const Timeline::Key& key : timeline.keys)
                if (key.event.name == name && key.time < animation.duration)
                    return true;
    return false;
}

/// A sheet of figures in four rows of four cells on the design's screen, drawn offscreen for the eye and for a pixel
/// or two. Without a GL context it is not ready, and its error says why.
class FigureSheet {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 4;

    FigureSheet() : m_gl(OffscreenGl::create(m_error)) {
        if (!m_gl)
            return;
        m_world = std::make_unique<World>();
        m_renderer = std::make_unique<Renderer>();
        Camera::setScreenSize({720, 1280});
        Camera& camera = Object::create("Camera").add<Camera>();
        camera.orthographicSize = 6.4f;
        camera.clearsColor = true;
        camera.backgroundColor = Color::hex(0x46489a);
    }

    bool ready() const { return m_gl != nullptr; }
    const std::string& error() const { return m_error; }

    /// Stands the figure of each pose of the grid in its cell, in its skin, dressed by `dress(view, pose)`, and holds
    /// it `time` seconds into its animation. Returns the first pose whose figure lacks its animation, or nothing.
    template <class Pose, class Dress>
    std::string fill(const Pose (&rows)[kRows][kColumns], Dress dress) {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const Pose& pose = rows[row][column];
                Object& figure = Object::create(pose.animation);
                figure.transform().setLocalPosition({-2.7f + 1.8f * static_cast<float>(column), 3.2f - 2.9f * row});
                auto& view =
                    figure.add<SkeletonRenderer>(SkeletonData::load(fmt::format("figures/{}.figure", pose.figure)));
                view.initialSkin = pose.skin;
                view.initialise();
                dress(view, pose);
                if (!view.setAnimation(0, pose.animation, false))
                    return fmt::format("{} {}", pose.figure, pose.animation);
                view.advance(pose.time);
            }
        return {};
    }

    /// The sheet as drawn; with TARROWICK_SHOTS set it is written into that folder as `file` too.
    Bitmap draw(std::string_view file) const {
        Bitmap shot = m_renderer->screenshot(720, 1280);
        if (const char* folder = std::getenv("TARROWICK_SHOTS"))
            std::ofstream(std::string(folder) + "/" + std::string(file), std::ios::binary) << shot.encodePng();
        return shot;
    }

private:
    std::string m_error;
    std::unique_ptr<OffscreenGl> m_gl;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Renderer> m_renderer;
};

} // namespace tw
