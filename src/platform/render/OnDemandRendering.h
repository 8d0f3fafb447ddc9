#pragma once
// A still screen (a menu over a parked backdrop) can ask the renderer to draw
// a frame again only when something it shows may have changed: a 2D list of
// the UI or the overlay pass, any transform, the screen size, or the cameras
// or renderers in the world. Other frames keep the picture on screen and only
// wait for the next tick, so sitting on the screen costs almost nothing.
// Off by default; whoever switches it on switches it off when leaving.
namespace cs {

class OnDemandRendering {
public:
    static bool redrawOnlyOnChange() { return redrawOnlyOnChange_; }
    static void setRedrawOnlyOnChange(bool on) { redrawOnlyOnChange_ = on; }

private:
    static inline bool redrawOnlyOnChange_ = false;
};

}  // namespace cs
