#pragma once
// The application singleton: made on first use of instance() and never
// replaced. Holds the player profile, the banner flag, the screen measures
// and the game's pause flag.
#include "platform/core/Math.h"
#include "progress/BaseProfile.h"

namespace cs {

class MApplication {
public:
    static MApplication& instance();

    BaseProfile profile;
    bool hasBanner = false;
    bool useStars = false;
    Rect viewArea{0, 0, 0, 0};       // usable screen area, screen pixels
    Rect worldViewArea{0, 0, 0, 0};  // the same in world units
    float appWidth = 0;
    float appHeight = 0;
    float scaleFactor = 1;
    bool pause = false;

    // Drops the singleton so the next instance() builds a fresh one (tests).
    static void ResetForTests();

private:
    MApplication();
    static bool GetBannerFromFile();
};

}  // namespace cs
