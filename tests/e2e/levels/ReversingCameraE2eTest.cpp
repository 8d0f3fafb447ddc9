// The reversing camera in a real window, on desktop OpenGL and on OpenGL ES
// 3.0: backing up at full lock, the inset shows in the HUD's top right with
// its frame and its guide lines; driving forward at full lock, it is not
// there and the level shows through; nor backing up with the camera switched
// off in the settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

// The inset's rectangle in a 1280x720 window, pixels from the top left.
constexpr int kLeft = 1000, kTop = 340, kRight = 1256, kBottom = 484;

TEST(ReversingCameraE2e, InsetWithGuideLinesOnlyWhileReversing) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    struct Case {
        const char* name;
        float throttle;
        bool gles;
        bool shown;
        bool switchedOff = false;
    };
    const Case cases[] = {{"reversing", -0.5f, false, true},
                          {"forward", 0.5f, false, false},
                          {"reversing-gles", -0.5f, true, true},
                          {"reversing-switched-off", -0.5f, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = MakeTempDir(std::string("rearcam-") + c.name);
        if (c.switchedOff) {
            SqliteStore store(dir);
            store.SetInt("rearCamera", 0);
            store.Save();
        }
        const std::string script = dir + "/drive.txt", png = dir + "/shot.png";
        WriteFile(script, "0.3 axis Horizontal 1.0\n1.0 axis Vertical " +
                              std::to_string(c.throttle) + "\n9.0 quit\n");
        std::vector<std::string> args = {"--level",        "3",    "--data-dir",   dir,
                                         "--input-script", script, "--screenshot", png,
                                         "--at",           "2.5"};
        if (c.gles) args.push_back("--gles");
        const RunResult run = RunCurbside(args, {{"DISPLAY", display.name()}});
        const Picture pic = LoadPicture(png);
        ASSERT_TRUE(pic.ok()) << run.output;
        // The dark frame along the inset's top edge.
        const double frame = pic.ShareNear(kLeft + 4, kTop - 3, kRight - 4, kTop, 20, 26, 41, 24);
        // The guide lines' green 2 m band and yellow path inside it.
        const double green = pic.ShareNear(kLeft, kTop, kRight, kBottom, 64, 230, 89, 40);
        const double yellow = pic.ShareNear(kLeft, kTop, kRight, kBottom, 255, 214, 38, 40);
        if (c.shown) {
            EXPECT_GT(frame, 0.8);
            EXPECT_GT(green, 0.0005);
            EXPECT_GT(yellow, 0.002);
        } else {
            EXPECT_LT(frame, 0.1);
            EXPECT_EQ(green, 0.0);
            EXPECT_LT(yellow, 0.0005);
        }
        // Kept for the README when CURBSIDE_SHOTS_DIR is set.
        const char* keep = std::getenv("CURBSIDE_SHOTS_DIR");
        if (keep && c.shown && !c.gles)
            std::filesystem::copy_file(png,
                                       std::filesystem::path(keep) / "level-reversing-camera.png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace cs::e2e
