// The game's own run makes no heap allocation in a steady frame: the main
// menu standing, and level 1 with the car driving a circle, headless and in
// a real window (the renderer, window and frame meter included).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "AllocationCounter.h"
#include "app/GameRun.h"
#include "platform/input/Input.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Starts, first layouts and uploads; in a level also the car rolling off, the
// camera settling and every digit of the countdown drawn once (a glyph is
// cached when first drawn at a size).
constexpr int kMenuSettleFrames = 120, kLevelSettleFrames = 11 * 60;
constexpr int kCountedFrames = 120;

TEST(SteadyRunAllocationTest, ASteadyFrameOfTheMenuOrOfADriveAllocatesNothing) {
    std::optional<XvfbDisplay> display;
    if (XvfbDisplay::Installed()) {
        display.emplace(640, 360);
        ASSERT_TRUE(display->running()) << display->error();
        display->Export();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    const struct {
        const char* name;
        bool window;
        int level;  // 0: the main menu
    } cases[] = {{"menu, headless", false, 0},
                 {"level 1, headless", false, 1},
                 {"menu, in a window", true, 0},
                 {"level 1, in a window", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.window && !display) continue;  // no display: the headless cases only
        // As the game runs: whole fixed-step frames and the frame meter.
        GameRun run({.headless = !c.window,
                     .width = 640,
                     .height = 360,
                     .stats = true,
                     .level = c.level,
                     .report = true});
        ASSERT_TRUE(run.started());
        if (c.level) {
            Input::SetAxis("Vertical", 0.5f);
            Input::SetAxis("Horizontal", 0.7f);
        }
        const int settle = c.level ? kLevelSettleFrames : kMenuSettleFrames;
        for (int i = 0; i < settle; ++i) run.Step(kFrame);
        const long long before = AllocationCount();
        for (int i = 0; i < kCountedFrames; ++i) run.Step(kFrame);
        const long long allocations = AllocationCount() - before;
        Input::SetAxis("Vertical", 0);
        Input::SetAxis("Horizontal", 0);
        EXPECT_EQ(allocations, 0) << "over " << kCountedFrames << " frames";
        EXPECT_EQ(run.frames(), settle + kCountedFrames);
    }
}

}  // namespace
}  // namespace cs
