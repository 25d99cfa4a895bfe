#pragma once

namespace tw {

class Character;
class Object;
enum class CharName;

/// Registers the characters' object templates under the character pool's folder: "Prefabs/InGame/spy/spy" (the
/// hero), "Prefabs/InGame/spy/spy_villain" and "Prefabs/InGame/spy/female" (the woman; "female_beach" uses it
/// too). Calling it again changes nothing.
void addCharacterTemplates();

/// What every character template holds: a rigid body of a character's mass, the hull and the round feet.
void addCharacterBody(Object& root);
/// The figure "figures/" + `figure` in that skin on the child "Anim", the flames "FireAnim" and the feet "pos_bottom",
/// wired into the character part `self` of that kind. The figure stands about 1.6 world units tall.
void addCharacterFigure(Object& root, Character& self, const char* figure, const char* skin, CharName kind);

} // namespace tw
