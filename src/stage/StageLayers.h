#pragma once

#include <cstdint>

namespace tw {

class Physics;

/// The physics layers of stage objects. Templates set them by number, so they hold before any name is given.
namespace StageLayer {
inline constexpr int Static = 8;     ///< walls, floors and slopes: they block sight
inline constexpr int Pin = 9;        ///< what the finger finds on a pin
inline constexpr int Enemy = 10;     ///< enemies and the villain: the gun's target
inline constexpr int Character = 11; ///< the hero and the woman
inline constexpr int Liquid = 12;    ///< "Magma": water and magma drops, which the liquid camera draws
inline constexpr int Gas = 13;       ///< the solid part of a gas puff: walls and pins hold it, figures walk through it
inline constexpr int Item = 14;      ///< items, jewels, rocks and balls
inline constexpr int Loot = 15;      ///< keys: they rest as items do, but figures walk into them to take them
inline constexpr int Shot = 16;      ///< bullets, lasers and shards: they pass each other and the liquids

/// Names the layers ("Static", "Pin", ...) for `Layers::byName` and the drawing masks; a name already given to
/// another layer stays there.
void nameLayers();
/// The layer of liquid drops: the one named "Magma", wherever it was named.
int liquid();
/// Which stage layers touch: gas puffs pass through figures (their trigger, on the item layer, still finds them),
/// and so do keys, which a figure takes from under its feet.
void setCollisions(Physics& physics);
} // namespace StageLayer

} // namespace tw
