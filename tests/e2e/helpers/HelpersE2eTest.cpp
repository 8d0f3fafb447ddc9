// The real game: the garage's character walks to the car shown while the
// player browses, and the cockpit view shows the driver's hands on the wheel.
// With CURBSIDE_SHOTS_DIR set, the window runs keep their pictures there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../E2eSupport.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

void KeepShot(const std::string& png, const char* name) {
    if (const char* keep = std::getenv("CURBSIDE_SHOTS_DIR"))
        fs::copy_file(png, fs::path(keep) / name, fs::copy_options::overwrite_existing);
}

TEST(HelpersE2e, TheGarageCharacterWalksToTheCarShown) {
    const std::string dir = MakeTempDir("walk");
    // Car 0 is shown at 0.5 s, car 1 from 1.0 s, long before the walk to car 0 ends.
    WriteFile(dir + "/script.txt", "0.5 click PlayButton\n1.0 click NextCarButton\n9.0 quit\n");
    const RunResult r = RunCurbside(
        {"--headless", "--offline", "--data-dir", dir, "--input-script", dir + "/script.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "NAV: navigation mesh of ")) << r.output;
    EXPECT_TRUE(Has(r.output, "NAV: GarageWalker arrived at Spot1")) << r.output;
    EXPECT_FALSE(Has(r.output, "arrived at Spot0")) << "car 0 was left before the walk ended";
    EXPECT_FALSE(Has(r.output, "HELPERS:")) << r.output;
}

TEST(HelpersE2e, WindowShowsTheCharacterAndTheHandsOnTheTurnedWheel) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("shots");
    const auto shoot = [&](const std::string& name, std::vector<std::string> args,
                           const std::string& script, const char* at) {
        WriteFile(dir + "/" + name + ".txt", script);
        const std::string png = dir + "/" + name + ".png";
        // Each shot a first launch: the view chosen in one is kept for the next.
        const std::string data = MakeTempDir("data-" + name);
        args.insert(args.end(),
                    {"--windowed", "--offline", "--size", "1280x720", "--data-dir", data,
                     "--input-script", dir + "/" + name + ".txt", "--screenshot", png, "--at", at});
        const RunResult r = RunCurbside(args, {{"DISPLAY", display.name()}});
        Picture pic = LoadPicture(png);
        EXPECT_TRUE(pic.ok()) << name << "\n" << r.output;
        if (pic.ok()) KeepShot(png, (name + ".png").c_str());
        return pic;
    };
    const Picture garage = shoot("garage-character", {},
                                 "0.5 click PlayButton\n1.0 click NextCarButton\n9 quit\n", "6");
    // Car 1 shown, the camera turned to it: the character's blue overalls stand
    // at the saloon's door, in the middle of the picture.
    EXPECT_GT(garage.ShareNear(640, 260, 740, 420, 22, 49, 95, 20) +
                  garage.ShareNear(640, 260, 740, 420, 21, 33, 61, 20),
              0.05);

    // The cockpit view (key C), the wheel at full lock: the hand on the wheel's
    // top grip goes with it, to the left of the picture or to the right.
    const char* const turns[][2] = {{"LeftArrow", "cockpit-left"}, {"RightArrow", "cockpit-right"}};
    double handLeft[2], handRight[2];
    for (int i = 0; i < 2; ++i) {
        const Picture p = shoot(
            turns[i][1], {"--scene", "Level1"},
            std::string("0.8 key down C\n0.9 key up C\n1.2 key down ") + turns[i][0] + "\n4 quit\n",
            "2.2");
        handLeft[i] = p.ShareNear(380, 360, 560, 520, 206, 157, 120, 25);
        handRight[i] = p.ShareNear(720, 360, 900, 520, 206, 157, 120, 25);
    }
    EXPECT_GT(handLeft[0], 0.03) << "turned left: the hand is up on the left";
    EXPECT_GT(handRight[1], 0.03) << "turned right: the hand is up on the right";
    EXPECT_GT(handLeft[0], handLeft[1] * 3);
    EXPECT_GT(handRight[1], handRight[0] * 3);
}

}  // namespace
}  // namespace cs::e2e
