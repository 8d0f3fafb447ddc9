#pragma once
// Start-up and the main loop of the curbside binary.
#include "app/CommandLine.h"

namespace cs {

// Runs the game with the given options; returns the process exit status.
int RunGame(const CommandLine& options);
// Prints --help with the game's scenes and levels; returns the exit status.
int PrintHelp();

}  // namespace cs
