#pragma once
// The device's display metrics under their Android names, filled from the
// platform's screen size and DPI (SDL's display DPI on the desktop, a
// default without a window). Density is DPI / 160.
namespace cs {

class AndroidScreenInfo {
public:
    static inline float Density = 0;
    static inline int DensityDPI = 0;
    static inline int HeightPixels = 0;
    static inline int WidthPixels = 0;
    static inline float ScaledDensity = 0;
    static inline float XDPI = 0;
    static inline float YDPI = 0;
    static inline bool isTablet = false;
    static inline float size = 0;  // screen diagonal, inches

    // Reads the platform's display metrics; a diagonal of 7 inches or more is a tablet.
    static void Fill();
    static constexpr float kTabletInches = 7;
};

}  // namespace cs
