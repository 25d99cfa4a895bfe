/*
 * Queues the primary pointer's presses and releases as they arrive, from listen() until stop(),
 * for take() to hand over and empty in one go.
 */
#include "stage/pins/PinPointer.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "framework/G.h"

namespace tw {
namespace {

Vec2 toStage(Vec2 screen) {
    return G::StageCamera ? G::StageCamera->screenToWorld(screen) : Vec2{};
}

} // namespace

void PinPointer::listen() {
    // A second listen() would otherwise leave the first listener registered with no handle to
    // remove it.
    stop();
    m_events.clear();
    Input::Listener listener;
    listener.pointer = [this](const PointerEvent& event) {
        if (event.id != 0)
            return;
        // A cancelled touch counts as a release, so a press is not left open.
        if (event.kind == PointerEvent::Kind::Down)
            m_events.push_back({Kind::Down, toStage(event.position)});
        else if (event.kind == PointerEvent::Kind::Up || event.kind == PointerEvent::Kind::Cancel)
            m_events.push_back({Kind::Up, toStage(event.position)});
    };
    m_listener = Input::addListener(std::move(listener));
}

void PinPointer::stop() {
    if (m_listener)
        Input::removeListener(m_listener);
    m_listener = 0;
}

std::vector<PinPointer::Event> PinPointer::take() {
    return std::exchange(m_events, {});
}

Vec2 PinPointer::position() {
    return G::getMousePos();
}

} // namespace tw
