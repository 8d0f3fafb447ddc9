/*
 * Compares each command with the last one written down and adds script lines only for what
 * changed, so a steady input costs no further lines. Script() joins the lines without clearing
 * them.
 */
#include "autopilot/driver/InputRecorder.h"

#include <algorithm>
#include <cstdio>

namespace cs {

void InputRecorder::Note(double now, const autopilot::DriveCommand& command) {
    // Just before this frame's time, so the replay applies it in the same frame.
    const double at = std::max(0.0, now - 0.0005);
    char line[64];
    // Exact comparison is enough because the autopilot rounds its axes to steps of 0.05, which two
    // decimals also print in full. A first command equal to the starting last_ writes nothing.
    auto axis = [&](const char* name, float value, float& last) {
        if (value == last) return;
        last = value;
        std::snprintf(line, sizeof line, "%.4f axis %s %.2f", at, name, value);
        lines_.emplace_back(line);
    };
    axis("Horizontal", command.steer, last_.steer);
    axis("Vertical", command.throttle, last_.throttle);
    if (command.handbrake != last_.handbrake) {
        last_.handbrake = command.handbrake;
        std::snprintf(line, sizeof line, "%.4f key %s Space", at,
                      command.handbrake ? "down" : "up");
        lines_.emplace_back(line);
    }
}

std::string InputRecorder::Script(const std::string& header, double quitAt) const {
    std::string out = "# " + header + "\n";
    for (const std::string& l : lines_) out += l + "\n";
    char quit[32];
    std::snprintf(quit, sizeof quit, "%.2f quit\n", quitAt);
    return out + quit;
}

}  // namespace cs
