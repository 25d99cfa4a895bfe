#pragma once

namespace tw {

class Object;

/// Registers the rope "trap/rope", the rail "trap/rail", and the hinge parts "joint/joint_bolt" (a fixed bolt) and
/// "joint/joint_plank" (a board hinged at its left end to the body under it).
void addRopeTemplates();

/// The cutting trail that follows the finger over the stage, under `parent`; inactive until a stage shows it.
Object& buildBlade(Object& parent);

} // namespace tw
