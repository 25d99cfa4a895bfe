/*
 * Smooths the unscaled frame time and shows its inverse, so the label starts high from 0 and
 * settles.
 */
#include "stage/ui/uiFps.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace tw {

void uiFps::update() {
    deltaTime += (Time::unscaledDelta() - deltaTime) * kSmoothing;
}

void uiFps::lateUpdate() {
    if (mFpsText && deltaTime > 0)
        mFpsText->text = fmt::format("{:.0f} fps", 1 / deltaTime);
}

} // namespace tw
