// A fixed-size window scales down to fit an upright screen, never up.
#include <gtest/gtest.h>

#include "platform/ui/FitInside.h"

namespace cs {
namespace {

TEST(FitInside, ScalesDownToTheNarrowerSideAndNeverUp) {
    // The margin comes off both sides: 720 - 2 * 16 = 688 for a width of 960 gives about 0.717,
    // less than the 1248 / 440 of the height, so the width decides. A zero width must give 1, not
    // a division by zero.
    struct Case {
        const char* what;
        float width, height, roomWidth, roomHeight, margin, scale;
    } cases[] = {
        {"fits already: unchanged", 960, 440, 1280, 720, 16, 1.f},
        {"too wide for an upright phone", 960, 440, 720, 1280, 16, (720 - 32) / 960.f},
        {"too tall for a short window", 600, 500, 1280, 450, 10, (450 - 20) / 500.f},
        {"a degenerate size is left alone", 0, 440, 720, 1280, 16, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(FitInside::ScaleFor(c.width, c.height, c.roomWidth, c.roomHeight, c.margin),
                    c.scale, 1e-5f);
    }
}

}  // namespace
}  // namespace cs
