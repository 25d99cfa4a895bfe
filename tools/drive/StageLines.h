#pragma once

#include "Lines.h"

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace tw {
class Json;
}

namespace tw::drive {

class Driver;

/// `stage THEME N` (the game's own way into a stage) and `solve` (the stage's stored solution, played with real
/// input until the stage is won).
void addStageLines(LineTable& table);

/// How long a stage may take to start its play after it was asked for, and to be decided after its last step.
inline constexpr double kStagePlaySeconds = 10;
inline constexpr double kVerdictSeconds = 15;
/// How long the result screen may take after the verdict: the win's or the loss's delay and the camera's move.
inline constexpr double kResultSeconds = 4;

/// Plays the steps of a stored solution or losing line ("pull Pin1", "wait 2", ...) on the stage being played.
/// Empty when every step could be made, else why not.
std::string playSteps(Driver& driver, const Json& steps);
/// Runs until the stage is being played; empty when it is within `kStagePlaySeconds`.
std::string waitForPlay(Driver& driver);
/// Runs until the stage is won (or, with `won` false, lost), at most `kVerdictSeconds`, and then until its result
/// screen has come, at most `kResultSeconds` more; empty when both came and the verdict stood.
std::string waitForVerdict(Driver& driver, bool won);
/// Where a point of the stage's world shows in the design's coordinates; none without a stage camera.
std::optional<Vec2> toDesign(Vec2 world);
/// The current stage's root as the build packed it, with its "solution" and "lose" steps; empty without a stage.
Json currentStageRoot();

} // namespace tw::drive
