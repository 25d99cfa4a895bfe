#pragma once

#include "app/ProgramOptions.h"

#include <string>

namespace tw {

class World;

/// What a program that runs the game sets up before its first frame and releases after its last: the resource
/// folders, the settings, the network switch and the player's data folder with its lock.
class Session {
public:
    /// False with one line for the player in `error` when the game cannot run with these options.
    static bool open(const ProgramOptions& options, std::string* error);
    /// Gives the world the systems every run needs: the preferences store's writer.
    static void prepare(World& world);
    /// Lets pending web requests finish for a moment, then saves and releases what `open` took.
    static void close(World* world);
};

} // namespace tw
