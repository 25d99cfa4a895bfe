#pragma once

#include "engine/render/LineRenderer.h"

#include <vector>

namespace tw {

/// A line along the path that its object has just taken: it starts at the object and ends at the oldest point.
/// Disabling it forgets the path.
class TrailRenderer final : public LineRenderer {
public:
    TrailRenderer();

    float time = 0.25f;        ///< Seconds for which a point stays.
    float minDistance = 0.05f; ///< World units between points.

    void clear();

protected:
    void lateUpdate() override;
    void disabled() override;

private:
    std::vector<float> m_ages;
};

} // namespace tw
