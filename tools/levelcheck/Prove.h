#pragma once
// curbside_levelcheck prove: every level played with every car headless,
// the autopilot driving from the first frame, the way a player would (the
// same inputs, the game's own physics and rules).
#include <string>
#include <vector>

namespace cs::levelcheck {

struct ProveOptions {
    std::vector<int> levels;  // empty: every level of the level scene
    std::vector<int> cars;    // empty: every car of the garage
    std::string scriptDir;    // not empty: write LevelNN.txt there (hatchback drives)
    std::string assetDir;
    std::string generatedDir;
};

// One level with one car.
struct ProveRow {
    int level = 0;
    int car = 0;
    std::string carName;
    bool won = false;
    double timeUsed = 0;  // seconds of the countdown used
    int timeLimit = 0;    // seconds the countdown starts at
    int hits = 0;
    int plans = 0;
    int directionChanges = 0;  // as driven: forwards to backwards or back
    double planMs = 0;         // the longest single plan, milliseconds
    std::string why;           // when not won: "no path: …", "out of time", "wrecked", …
};

ProveRow ProveLevel(int level, int car, const ProveOptions& options);

// Plays them all, prints the table and one line per level not won; 0 when
// every one was won, 1 otherwise.
int RunProve(const ProveOptions& options);

}  // namespace cs::levelcheck
