#pragma once

namespace tw {

class Object;
class Stage;

/// The stage's own objects under one root kept across scenes: the stage camera (depth -1, below the interface's
/// camera), the liquid camera, the groups that built bodies, characters and ropes go under, the background, the
/// inner background with its polygon capture, and the item-mount flight. The screens are set by the caller.
Stage& buildStage();

/// The object layer of the inner polygon, which only its capture camera sees.
inline constexpr int kInBackLayer = 30;

} // namespace tw
