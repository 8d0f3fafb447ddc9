#pragma once
// The application singleton: made on first use of instance() and never
// replaced. Holds the player profile, the banner flag, the screen measures
// and the game's pause flag.
#include "platform/core/Math.h"
#include "progress/BaseProfile.h"
#include "services/GamePause.h"

namespace cs {

class Camera;

class MApplication {
public:
    static MApplication& instance();

    // Measures the current screen: banner strip, viewArea, design size,
    // scaleFactor, the 2D camera's placement and worldViewArea. Flat screens
    // run it on start and whenever the screen size changes.
    void resize();
    // The camera the flat screens are laid out for: the one on "UICamera"
    // when the scene has it (a 3D scene draws its flat screens through it,
    // over the main camera's view), else the main camera. nullptr when none.
    static Camera* camera();

    BaseProfile profile;
    bool hasBanner = false;
    bool useStars = false;
    Rect viewArea{0, 0, 0, 0};       // usable screen area, screen pixels
    Rect worldViewArea{0, 0, 0, 0};  // the same in world units
    float appWidth = 0;
    float appHeight = 0;
    float scaleFactor = 1;
    bool& pause = GamePause::paused;  // the game's pause flag; a new singleton starts unpaused

    // Drops the singleton so the next instance() builds a fresh one (tests).
    static void ResetForTests();

private:
    MApplication();
    static bool GetBannerFromFile();
};

}  // namespace cs
