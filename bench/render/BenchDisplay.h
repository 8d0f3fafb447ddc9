#pragma once
// A display for benches that open a real window: the one in DISPLAY, else a
// private Xvfb (kept until the program ends) with Mesa's software GL.
namespace cs {
// nullptr when a display is there; otherwise why there is none.
const char* EnsureBenchDisplay();
}  // namespace cs
