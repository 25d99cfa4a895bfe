#pragma once

#include "Lines.h"
#include "Script.h"

#include <string>

namespace tw::drive {

class Driver;

/// Runs the script's lines in order, then quits the game. It stops at the first line that fails, at the first
/// exception that the game logs, and at the first sprite, template, figure, skin, animation or sound that the game
/// asks for and the build lacks. Returns why, beginning with the line's number ("12: tap Play: ..."), or empty
/// when the whole script ran and the game quit.
std::string play(Driver& driver, const LineTable& lines, const Script& script);

} // namespace tw::drive
