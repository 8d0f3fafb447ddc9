// The real game binary on the demo scene: a headless drive, and a frame
// drawn in a real window on a private X display.
#include <gtest/gtest.h>

#include <regex>

#include "../E2eSupport.h"

namespace cs::e2e {
namespace {

const std::string kScript = std::string(DEMO_TEST_DIR) + "/drive.txt";

bool HasErrorLine(const std::string& output) {
    return std::regex_search(output, std::regex("(^|\n)error:"));
}

TEST(DemoE2e, HeadlessDriveRunsToTheScriptsQuit) {
    const std::string data = MakeTempDir("demo-headless");
    RunResult run = RunCurbside(
        {"--headless", "--scene", "Demo", "--input-script", kScript, "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(HasErrorLine(run.output)) << run.output;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(run.output, m, std::regex("ran scene 'Demo' headless for (\\d+) frames")))
        << run.output;
    const int frames = std::stoi(m[1]);
    EXPECT_GE(frames, 358);  // the script quits at 6 s
    EXPECT_LE(frames, 362);
}

TEST(DemoE2e, ABrokenScriptStopsTheRunNamingTheLine) {
    const std::string dir = MakeTempDir("demo-bad-script");
    WriteFile(dir + "/bad.txt", "0.5 axis Vertical 1\n0.7 axis Throttle 1\n");
    RunResult run = RunCurbside(
        {"--headless", "--scene", "Demo", "--input-script", dir + "/bad.txt", "--data-dir", dir});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.txt:2"), std::string::npos) << run.output;
}

// Colours of the demo frame at 1280x720, two seconds in, before any input:
// the red saloon in the middle, the asphalt round it, the yellow title.
struct Patch {
    const char* what;
    int x0, y0, x1, y1;  // pixels, y from the top
    int r, g, b, tolerance;
    double minShare;
};

TEST(DemoE2e, WindowShowsTheCarOnTheLotUnderTheTitle) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display(1280, 720);
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("demo-window");
    const std::string shot = dir + "/demo.png";
    RunResult run = RunCurbside({"--windowed", "--size", "1280x720", "--scene", "Demo",
                                 "--screenshot", shot, "--at", "2", "--data-dir", dir},
                                {{"DISPLAY", display.name()}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The line bench/menu_idle.sh reads its frame rate from.
    EXPECT_TRUE(std::regex_search(
        run.output,
        std::regex("ran scene 'Demo' in a window for \\d+ frames in [0-9.]+ s \\([0-9.]+ fps\\)")))
        << run.output;
    Picture pic = LoadPicture(shot);
    ASSERT_TRUE(pic.ok()) << run.output;
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    EXPECT_GT(pic.DistinctColours(), 200) << "a blank or flat frame";
    const Patch patches[] = {
        {"car paint", 540, 425, 740, 458, 223, 34, 41, 40, 0.6},
        {"asphalt", 80, 560, 420, 700, 69, 69, 69, 30, 0.5},
        {"title text", 320, 55, 960, 90, 255, 210, 63, 50, 0.08},
    };
    for (const Patch& p : patches)
        EXPECT_GE(pic.ShareNear(p.x0, p.y0, p.x1, p.y1, p.r, p.g, p.b, p.tolerance), p.minShare)
            << p.what;
}

// With no network adverts are off, and no banner may cover the lot's
// buttons: Play and Camera are drawn along the bottom edge.
TEST(DemoE2e, OfflineNoBannerCoversTheButtons) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display(1280, 720);
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("demo-offline");
    const std::string shot = dir + "/offline.png";
    RunResult run = RunCurbside({"--windowed", "--size", "1280x720", "--scene", "Demo", "--offline",
                                 "--screenshot", shot, "--at", "2", "--data-dir", dir},
                                {{"DISPLAY", display.name()}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Picture pic = LoadPicture(shot);
    ASSERT_TRUE(pic.ok()) << run.output;
    const Patch patches[] = {
        {"Play button", 50, 650, 230, 680, 60, 175, 57, 40, 0.6},
        {"Camera button", 1050, 650, 1220, 680, 42, 125, 208, 40, 0.6},
    };
    for (const Patch& p : patches)
        EXPECT_GE(pic.ShareNear(p.x0, p.y0, p.x1, p.y1, p.r, p.g, p.b, p.tolerance), p.minShare)
            << p.what;
    EXPECT_LT(pic.ShareNear(300, 620, 1000, 710, 27, 32, 47, 20), 0.2) << "the banner's dark strip";
}

}  // namespace
}  // namespace cs::e2e
