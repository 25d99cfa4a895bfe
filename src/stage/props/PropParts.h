#pragma once

#include "engine/core/Math.h"

namespace tw {

class Object;

/// Small helpers over the parts of a prop's template: its looks and its effects.
namespace PropParts {
/// Tints every sprite of the object and of its children; nothing for no object.
void tint(Object* look, Color color);
/// Shows the object and plays the particle systems in it.
void playParticles(Object* effect);
/// Stops the particle systems in the object; those already out live on.
void stopParticles(Object* effect);
void setActive(Object* object, bool active);
/// The dark tint of something burnt.
inline constexpr Color kBurnt{0.2f, 0.2f, 0.2f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
} // namespace PropParts

} // namespace tw
