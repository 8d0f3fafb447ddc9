#pragma once
// curbside_levelcheck prove --human: every level played with every car many
// times by the model of a person on the arrow keys (HumanDriver), each run
// with its own seed. It prints a table of the share won, the time used and
// the hits, checks each level against its floor (the share of runs its worst
// car must win, read from a floors file), and can suggest the time limits a
// person needs.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HumanDriver.h"

namespace cs::levelcheck {

struct HumanOptions {
    std::vector<int> levels;    // empty: every level
    std::vector<int> cars;      // empty: every car
    int runs = 20;              // runs of each level with each car
    uint64_t seed = 1;          // run r of level l with car c gets a seed made of all four
    int jobs = 0;               // worker processes; 0: the cores, at most 4
    std::string floorsPath;     // empty: the design's floors (90 % on levels 1-10, else 60 %)
    double suggestMargin = -1;  // 0 or more: suggest time limits with this margin
    double share = 0.9;         // the share of winning runs a suggested limit covers
    std::string scriptDir;      // not empty: the hatchback's first run of each level as
                                // an input script DIR/LevelNN-human.txt, to watch in the game
    std::string assetDir;
    std::string generatedDir;
};

// How one run ended.
enum class HumanEnd { Won, Time, Wrecked, Stuck };
const char* HumanEndName(HumanEnd end);

struct HumanRun {
    int level = 0, car = 0, run = 0;
    HumanEnd end = HumanEnd::Time;
    double seconds = 0;  // game seconds from the level's start to its end
    int limit = 0;       // the countdown it ran under
    int hits = 0;
    int plans = 0;  // the first, and one for each correction and later target
};

// One run of `level` with `car` by the model with `seed`. `limit` above 0
// replaces the level's countdown (seconds), to see how long a person takes
// when time does not stop them. `afterFrame` (may be empty) sees the driver
// after each frame it drives.
HumanRun PlayHuman(int level, int car, uint64_t seed, const std::string& assetDir,
                   const std::string& generatedDir, int limit = 0,
                   const std::function<void(const HumanDriver&)>& afterFrame = {});
uint64_t HumanSeed(uint64_t seed, int level, int car, int run);
// The keys of a run as an input script that replays it in the game
// (--level N with the same car).
std::string HumanScript(const HumanRun& run, uint64_t seed,
                        const std::vector<HumanDriver::KeyEvent>& keys);

// Floors in percent by level: "LEVEL PERCENT" a line, '#' comments. A
// level the file does not name has the design's floor.
struct HumanFloors {
    std::map<int, int> percent;
    std::string error;  // "FILE:LINE: reason"
    int For(int level) const;
};
HumanFloors ParseHumanFloors(const std::string& text, const std::string& fileName);
HumanFloors ReadHumanFloors(const std::string& path);

// The nearest-rank quantile of `values` (share 0 … 1); 0 when empty.
double Quantile(std::vector<double> values, double share);
// A time limit: `seconds` × (1 + margin), rounded up to whole 5 s.
int SuggestedLimit(double seconds, double margin);

// Plays them all and prints the table (and the suggested limits when asked);
// 0 when every level reaches its floor, 1 when one does not, 2 on bad input.
int RunHumanProve(const HumanOptions& options);

}  // namespace cs::levelcheck
