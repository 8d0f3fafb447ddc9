#pragma once
// Writes down the inputs the autopilot gives as input-script lines, so that
// the game replays the same drive with --input-script: an "axis" line for
// each change of an axis, "key down/up Space" for the handbrake.
#include <string>
#include <vector>

#include "autopilot/driver/PathTracker.h"

namespace cs {

class InputRecorder {
public:
    // The inputs given at `now` (seconds of unscaled time since the start).
    void Note(double now, const autopilot::DriveCommand& command);
    // The lines so far and a quit at `quitAt`, under a comment `header`.
    std::string Script(const std::string& header, double quitAt) const;

private:
    autopilot::DriveCommand last_;
    std::vector<std::string> lines_;
};

}  // namespace cs
