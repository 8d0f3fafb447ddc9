#pragma once
// The banner strip at the bottom of the screen, in screen pixels: as wide as
// the screen's shorter side, in the 320 x 50 proportions of a banner.
namespace cs {

class MBanner {
public:
    static void resize();
    static float width() { return width_; }
    static float height() { return height_; }
    static void ResetForTests() { width_ = height_ = 0; }

private:
    static inline float width_ = 0;
    static inline float height_ = 0;
};

}  // namespace cs
