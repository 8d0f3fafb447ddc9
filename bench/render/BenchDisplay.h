#pragma once
// A display for benches that open a real window: the one in DISPLAY, else a
// private Xvfb (kept until the program ends) with Mesa's software GL.
namespace cs {
// nullptr when a display is there; otherwise why there is none.
const char* EnsureBenchDisplay();
// True when the environment variable is set to something other than "" or "0".
bool BenchFlag(const char* name);
}  // namespace cs
