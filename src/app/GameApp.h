#pragma once
// Start-up and the main loop of the curbside binary.
#include <memory>

#include "app/CommandLine.h"

namespace cs {

// A started run: its store, window, renderer, systems and scene.
struct GameRunState;
struct GameRunDeleter {
    void operator()(GameRunState* run) const;
};
using GameRunPtr = std::unique_ptr<GameRunState, GameRunDeleter>;

// Runs the game with the given options; returns the process exit status.
int RunGame(const CommandLine& options);
// The same run a frame at a time, for a loop that is not ours (the browser's):
// StartRun gives null, with the exit status set, when the run cannot start;
// StepRun runs one frame (at the real time since the last, or fixedSeconds of
// game time when given) and says false once the run is over; EndRun calls the
// quit listeners, saves and destroys the scene's objects (once).
GameRunPtr StartRun(const CommandLine& options, int& status);
bool StepRun(GameRunState& run, double fixedSeconds = 0);
void EndRun(GameRunState& run);
// Whether the run's --input-script has played all its events (false without one).
bool RunScriptFinished(const GameRunState& run);
// Prints --help with the game's scenes and levels; returns the exit status.
int PrintHelp();

}  // namespace cs
