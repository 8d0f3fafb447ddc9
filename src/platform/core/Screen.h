#pragma once
// The drawable size of the screen in pixels (the window's, or --size when headless).
namespace cs {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    static void SetDpi(float d) { dpi_ = d; }
    static void SetFullScreen(bool on) { fullScreen_ = on; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.f;
    static inline bool fullScreen_ = false;
};

}  // namespace cs
