#include "BenchDisplay.h"

#include <cstdlib>
#include <memory>

#include "support/XvfbDisplay.h"

namespace cs {

const char* EnsureBenchDisplay() {
    static std::unique_ptr<XvfbDisplay> display;
    if (std::getenv("DISPLAY")) return nullptr;
    if (!XvfbDisplay::Installed()) return "no DISPLAY and no Xvfb";
    display = std::make_unique<XvfbDisplay>();
    if (!display->running()) return "Xvfb did not start";
    display->Export();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return nullptr;
}

}  // namespace cs
