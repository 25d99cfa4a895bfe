#pragma once

#include <optional>
#include <string>

namespace tw {

/// How the in-stage screens reach the home screen, through the controller.
namespace screenLinks {

/// Opens the home screen after a stage: `interstitial` asks for its curtain and an ad; `referrer` says from where.
/// Without a home screen, the next stage to play starts.
void openHome(bool interstitial, const std::optional<std::string>& referrer);
/// Developer test mode: the scene's test panel, or the home screen's hidden switch.
bool developerTestMode();

} // namespace screenLinks
} // namespace tw
