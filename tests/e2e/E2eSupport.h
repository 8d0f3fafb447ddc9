#pragma once
// Running the real curbside binary from tests: headless, or in a real window
// on a private Xvfb display that the test starts and stops itself.
#include <map>
#include <string>
#include <vector>

#include "support/XvfbDisplay.h"

namespace cs::e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// A signal sent to the running program `afterSeconds` (of real time) after it starts.
struct SignalAt {
    int signal = 0;  // 0: none
    double afterSeconds = 0;
    // When set, the seconds count from the moment the program's output first
    // holds this text, so that a loaded machine cannot send the signal early.
    std::string afterOutput;
};

// Runs a program with arguments and extra environment; gives up after
// timeoutSeconds.
RunResult RunProgram(const std::string& binary, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env = {}, int timeoutSeconds = 120,
                     SignalAt signal = {});
// The same with the game's binary of this build (CURBSIDE_BINARY).
RunResult RunCurbside(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}, int timeoutSeconds = 120,
                      SignalAt signal = {});

// Whether the program's output holds the text.
inline bool Has(const std::string& output, const std::string& text) {
    return output.find(text) != std::string::npos;
}

// A fresh, empty folder under the test's temporary directory.
std::string MakeTempDir(const std::string& name);
void WriteFile(const std::string& path, const std::string& text);
// A fresh content folder: the shipped assets, the main menu scene with the
// first `from` replaced by `to` (the rest linked); empty when `from` is not there.
std::string AssetsWithMenuChange(const std::string& name, const std::string& from,
                                 const std::string& to);

// RGBA pixels of a PNG file, rows top to bottom (as stored).
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool ok() const { return width > 0; }
    // The colour at (x, y) with y from the top; 0 ... 255 per channel.
    void At(int x, int y, int& r, int& g, int& b) const;
    // Share of pixels within `tolerance` of the colour inside a rectangle.
    double ShareNear(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance) const;
    // Number of distinct colours (quantised), to tell a real frame from a blank one.
    int DistinctColours() const;
};
Picture LoadPicture(const std::string& pngPath);

}  // namespace cs::e2e
