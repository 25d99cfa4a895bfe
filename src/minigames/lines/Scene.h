#pragma once

namespace tw::WL::Wickerlace {

/// The name of the line game's scene.
inline constexpr const char* kSceneName = "Wickerlace";

/// Registers the line game's scene and its object templates.
void addLinesScene();

} // namespace tw::WL::Wickerlace
