// A phone held upright: at 720x1280 the main menu, the garage, the level grid, the
// level's HUD and its pause menu, and the HUD at 1080x1920, are laid out for
// the tall screen, each piece where a thumb finds it. Kept for the README as portrait-*.png when
// CURBSIDE_SHOTS_DIR is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../E2eSupport.h"

namespace cs::e2e {
namespace {

// Runs the game once per case on a virtual display, takes a screenshot two seconds in, and checks
// single pixels of it by colour. Each case pairs start arguments and an optional input script with
// spots, and each spot carries a pixel, a label for the failure message and the colour test it
// must pass. The runs have data directories of their own, so no case depends on what another one
// stored.
struct Spot {
    int x, y;  // pixels from the top-left
    const char* what;
    bool (*looks)(int r, int g, int b);
};

// The colour tests compare channels by margins instead of exact values, so a slightly different
// shade still passes: (60, 180, 70) is green because 180 exceeds both 60 + 40 and 70 + 40.
bool Green(int r, int g, int b) {
    return g > r + 40 && g > b + 40;
}
bool Blue(int r, int g, int b) {
    return b > r + 60 && b > g + 20;
}
// Red and green are not compared with each other, so an orange such as (230, 140, 50) passes here
// too, whereas a yellow of (255, 220, 40) fails Orange, which wants red more than 50 above green.
bool Yellow(int r, int g, int b) {
    return r > b + 80 && g > b + 50;
}
// Only the spread between the channels counts, not the brightness, so black and white pass as
// well.
bool Grey(int r, int g, int b) {
    return std::abs(r - g) < 30 && std::abs(r - b) < 30 && std::abs(g - b) < 30;
}

bool Orange(int r, int g, int b) {
    return r > g + 50 && g > b + 50;
}

TEST(PortraitE2e, MenuGridAndLevelAreLaidOutUpright) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    // The spots hold for one picture size only. The last case is 1.5 times as large as the default
    // 720x1280, so the pause button at (625, 58) is looked for at (937, 87).
    const struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* script;
        std::vector<Spot> spots;
    } cases[] = {
        {"menu", {}, "", {{360, 556, "the Play button mid-screen", Green}}},
        {"grid",
         {},
         "0.5 click LevelsButton\n",
         {{130, 370, "level 1's tile, top left of five columns", Blue},
          {572, 940, "level 30's padlock, bottom right", Yellow}}},
        {"garage",
         {},
         "0.5 click PlayButton\n",
         {{360, 640, "the hatchback the player drives, mid-screen", Yellow},
          {150, 640, "the floor left of it: the car fits across", Grey},
          {600, 640, "and right of it", Grey}}},
        {"level",
         {"--level", "1"},
         "",
         {{625, 58, "the pause button, top right", Blue},
          {360, 444, "the bay's sign above the car", Blue}}},
        {"pause",
         {"--level", "1"},
         "0.5 key down Escape\n0.55 key up Escape\n",
         {{300, 540, "Resume, mid-screen", Green}, {360, 628, "Restart below it", Orange}}},
        {"level-1080x1920",
         {"--level", "1", "--size", "1080x1920"},
         "",
         {{937, 87, "the pause button, top right", Blue},
          {540, 680, "the bay's sign above the car", Blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = MakeTempDir(std::string("portrait-") + c.name);
        // 720x1280 unless the case names another size (a later --size wins).
        std::vector<std::string> args = {"--offline", "--data-dir", dir};
        const bool sized = std::find(c.args.begin(), c.args.end(), "--size") != c.args.end();
        if (!sized) args.insert(args.end(), {"--size", "720x1280"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (*c.script) {
            WriteFile(dir + "/script.txt", c.script);
            args.insert(args.end(), {"--input-script", dir + "/script.txt"});
        }
        const std::string png = dir + "/shot.png";
        // The scripts send their last input at 0.55 s at the latest, which leaves the screen over
        // a second to change before the shot.
        args.insert(args.end(), {"--screenshot", png, "--at", "2"});
        RunResult r = RunCurbside(args, {{"DISPLAY", display.name()}});
        Picture pic = LoadPicture(png);
        ASSERT_TRUE(pic.ok()) << r.output;
        if (const char* keep = std::getenv("CURBSIDE_SHOTS_DIR"))
            std::filesystem::copy_file(
                png, std::filesystem::path(keep) / (std::string("portrait-") + c.name + ".png"),
                std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(pic.width, sized ? 1080 : 720);
        EXPECT_EQ(pic.height, sized ? 1920 : 1280);
        EXPECT_GT(pic.DistinctColours(), 40);
        for (const Spot& s : c.spots) {
            int red, green, blue;
            pic.At(s.x, s.y, red, green, blue);
            EXPECT_TRUE(s.looks(red, green, blue)) << s.what << " at " << s.x << "," << s.y << ": "
                                                   << red << " " << green << " " << blue;
        }
    }
}

}  // namespace
}  // namespace cs::e2e
