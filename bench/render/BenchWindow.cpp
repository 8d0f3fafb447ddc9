/*
 * Brings up the display, then the window, then the renderer, stopping at the first failure with
 * its reason in error_.
 */
#include "BenchWindow.h"

#include "BenchDisplay.h"
#include "platform/core/Screen.h"

namespace cs {

BenchWindow::BenchWindow(const char* title, std::optional<QualitySetting> quality)
    : window(WindowOptions{1280, 720, false, title, false}), gl(window) {
    if ((error_ = EnsureBenchDisplay())) return;
    Screen::SetSize(1280, 720);
    if (!window.Open()) {
        error_ = "no window";
        return;
    }
    window.setFramePacing(false);
    if (quality) gl.setQualitySetting(*quality);
    if (!gl.Init()) {
        error_ = "no GL";
        return;
    }
    // Reached only when every step succeeded, so check error() before dereferencing rig.
    rig.emplace(&window);
    rig->engine.AddSubsystem(&gl);
}

}  // namespace cs
