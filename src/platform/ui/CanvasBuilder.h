#pragma once
// Lays out one root canvas for the screen: walks its active objects in
// hierarchy order (parents before children, later siblings on top),
// computes each rectangle, lets layout groups place their children, and
// fills the canvas's 2D list, element list and raycast targets. Scratch
// storage is kept, so laying out an unchanged tree again allocates nothing.
#include "platform/core/Math.h"

namespace cs {

class Canvas;

class CanvasBuilder {
public:
    static void Build(Canvas& canvas, Vector2 screenSize);
};

}  // namespace cs
