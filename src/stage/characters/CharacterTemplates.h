#pragma once

namespace tw {

/// Registers the characters' object templates under the character pool's folder: "Prefabs/InGame/spy/spy" (the
/// hero), "Prefabs/InGame/spy/spy_villain" and "Prefabs/InGame/spy/female" (the woman; "female_beach" uses it
/// too). Calling it again changes nothing.
void addCharacterTemplates();

} // namespace tw
