#pragma once
// The curbside command line:
//   curbside [--windowed | --fullscreen] [--size WxH] [--data-dir DIR]
//            [--scene NAME] [--headless --frames N] [--input-script FILE]
//            [--screenshot FILE --at SECONDS] [--offline] [--level N] [--gles]
//            [--stats] [--quality auto|low|medium|high] [--debug-keys]
#include <optional>
#include <string>
#include <vector>

namespace cs {

struct CommandLine {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string dataDir;
    std::string scene;
    bool headless = false;
    long long frames = -1;  // -1: until quit
    std::string inputScript;
    std::string screenshot;
    double screenshotAt = -1;
    bool offline = false;
    int level = 0;  // --level N: start straight in level N (0: the scene list's first scene)
    bool help = false;
    bool gles = false;    // --gles: draw through an OpenGL ES 3.0 context
    bool stats = false;   // --stats: print the run's frame figures at the end
    std::string quality;  // --quality: "auto", "low", "medium" or "high"; empty: the stored setting
    bool debugKeys = false;  // --debug-keys: W and S in the menu raise and lower the energy
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the arguments are fine
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
// The short usage lines printed with an argument error.
const char* Usage();
// --help: what each option does, the controls, the scenes (the build list)
// and the range of --level (1 ... levels).
std::string Help(const std::vector<std::string>& scenes, int levels);

// The scenes of the build list that --scene may start: all but those that
// only carry out a step the player confirmed (the Reset scene deletes all
// progress the moment it starts).
std::vector<std::string> StartableScenes(const std::vector<std::string>& scenes);

// What the game's content allows of --scene and --level: an error naming the
// valid values, or empty. `scenes` is the whole build list.
std::string CheckStartChoice(const CommandLine& options, const std::vector<std::string>& scenes,
                             int levels);

}  // namespace cs
