#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace tw {

TrailRenderer::TrailRenderer() {
    setSorting(SortingLayer::Effect);
}

void TrailRenderer::clear() {
    points.clear();
    m_ages.clear();
}

void TrailRenderer::disabled() {
    clear();
}

void TrailRenderer::lateUpdate() {
    const Vec2 here = transform().position();
    const float seconds = Time::delta();
    for (float& age : m_ages)
        age += seconds;
    // The first point is the object itself and never ages out; behind it lie the corners of its path.
    while (m_ages.size() > 1 && m_ages.back() > time) {
        m_ages.pop_back();
        points.pop_back();
    }
    if (points.empty()) {
        points = {here};
        m_ages = {0};
    }
    points[0] = here;
    m_ages[0] = 0;
    if (points.size() < 2 || Vec2::distance(points[1], here) >= minDistance) {
        points.insert(points.begin() + 1, here);
        m_ages.insert(m_ages.begin() + 1, 0);
    }
}

} // namespace tw
