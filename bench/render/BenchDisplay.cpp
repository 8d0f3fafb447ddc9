/*
 * Settles which X display a bench draws on and reads its on/off environment switches.
 */
#include "BenchDisplay.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "support/XvfbDisplay.h"

namespace cs {

const char* EnsureBenchDisplay() {
    static std::unique_ptr<XvfbDisplay> display;
    if (std::getenv("DISPLAY")) return nullptr;
    if (!XvfbDisplay::Installed()) return "no DISPLAY and no Xvfb";
    display = std::make_unique<XvfbDisplay>(1920, 1080);  // room for the largest window
    if (!display->running()) return "Xvfb did not start";
    display->Export();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return nullptr;
}

bool BenchFlag(const char* name) {
    const char* v = std::getenv(name);
    // The order matters: v may be null, so it is tested before *v. "0" is off, "00" is on.
    return v && *v && std::string(v) != "0";
}

}  // namespace cs
