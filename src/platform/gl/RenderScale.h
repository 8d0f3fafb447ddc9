#pragma once
// The 3D pass drawn at a share of the window's size: into an offscreen
// colour + depth target that is then stretched onto the window (linear
// filter) before flat screens and the UI are drawn at full size. At scale 1
// it draws straight into the window and costs nothing.
#include <epoxy/gl.h>

#include "platform/core/Math.h"

namespace cs {

class RenderScale {
public:
    ~RenderScale();
    void Release();

    // Binds where the 3D pass draws this frame: the window at scale 1, else
    // the target of round(scale x window) pixels (made again when that size
    // changes). A target that cannot be made falls back to the window.
    void BeginScene(float scale, int windowWidth, int windowHeight);
    // A rectangle of window pixels in the pixels of what BeginScene bound.
    Rect ToTarget(const Rect& windowPixels) const;
    // Stretches the target onto the window (once a frame); leaves the
    // window bound, and what is drawn after it draws there at full size.
    // `depthNext`: a camera draws into the window after it, so the window's
    // depth is cleared too (the scene's stayed in the target). Without one it
    // stays as it is: screen layers never test depth, and clearing a
    // window's depth costs a software rasteriser as much as the stretch.
    void EndScene(bool depthNext);

    // What this frame's 3D pass was drawn at (1 when straight into the window).
    float scale() const { return active_ || drewScaled_ ? scale_ : 1.f; }
    int targetWidth() const { return width_; }
    int targetHeight() const { return height_; }

private:
    bool Make(int width, int height);
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;  // of the target
    int windowWidth_ = 0, windowHeight_ = 0;
    float scale_ = 1.f;
    bool active_ = false;      // what is drawn now goes into the target
    bool drewScaled_ = false;  // this frame's target is on the window already
    bool failed_ = false;      // the target could not be made: window only
};

}  // namespace cs
