#pragma once

#include "engine/anim/Ease.h"

#include <string>
#include <utility>
#include <vector>

namespace tw {

/// What the in-stage screens take from "catalog/stage_screens.json": the mission icons and the banner's timing.
struct StageScreensCatalog {
    /// Mission icon name to sprite, in the file's order.
    std::vector<std::pair<std::string, std::string>> missionIcons;
    float bannerStartSeconds = 0.5f;
    Ease bannerStartEase = Ease::OutBack;
    float bannerStopSeconds = 0.5f;
    float bannerEndSeconds = 0.3f;
    Ease bannerEndEase = Ease::InBack;
    /// The coin that flies to the Gold counters.
    std::string coinSprite = "icon_gold";

    /// Read once; a missing or damaged file leaves the defaults.
    static const StageScreensCatalog& get();
};

} // namespace tw
