#pragma once

namespace tw::Vel::Brambleslide {

/// The name of the sliding-block game's scene.
inline constexpr const char* kSceneName = "Brambleslide";

/// Registers the sliding-block game's scene and its object templates.
void addBlocksScene();

} // namespace tw::Vel::Brambleslide
