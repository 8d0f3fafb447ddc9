#pragma once
// Lays out one root canvas for the screen: walks its active objects in
// hierarchy order (parents before children, later siblings on top),
// computes each rectangle, lets layout groups place their children, and
// fills the canvas's 2D list, element list and raycast targets. Scratch
// storage is kept, so laying out an unchanged tree again allocates nothing.
// An element that only turned or scaled through its Transform (the HUD's
// guidance arrow, every frame) is redrawn in place by Retransform instead,
// and a graphic whose picture changed in the same rectangle (the bay inset,
// a timer's digits) is filled again in place by Repaint.
#include "platform/core/Math.h"

namespace cs {

class Canvas;

class CanvasBuilder {
public:
    static void Build(Canvas& canvas, Vector2 screenSize);
    // Applies the Transform rotation/scale changes since the last Build to the
    // changed elements and those under them: their toScreen and their own
    // vertices, nothing else. NeedsBuild when a changed Transform also moved
    // to another parent, or is the canvas itself.
    enum class Turn { Unchanged, Turned, NeedsBuild };
    static Turn Retransform(Canvas& canvas);
    // Fills the graphics that asked for it (Canvas::MarkRepaint) again in
    // place, after Retransform. False when one of them changed its shape
    // (vertex count, triangles, textures) or was not laid out: then the
    // canvas needs a Build. Clears the requests either way.
    static bool Repaint(Canvas& canvas);
};

}  // namespace cs
