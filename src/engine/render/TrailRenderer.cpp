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
    while (!m_ages.empty() && m_ages.back() > time) {
        m_ages.pop_back();
        points.pop_back();
    }
    // The first point is the object itself; it is kept as a corner once it is far enough from the one before.
    if (!points.empty() && Vec2::distance(points.size() >= 2 ? points[1] : points[0], here) < minDistance) {
        if (points.size() >= 2)
            points[0] = here;
        m_ages[0] = 0;
        return;
    }
    points.insert(points.begin(), here);
    m_ages.insert(m_ages.begin(), 0);
}

} // namespace tw
