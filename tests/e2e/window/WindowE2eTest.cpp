// F11 in a real window: full screen and back, with the picture (the 3D view
// and the HUD) filling the window each time. Xvfb runs no window manager, so
// this is the case where the game sizes its window itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>

#include "../E2eSupport.h"

namespace cs::e2e {
namespace {

bool Blue(int r, int g, int b) {
    return b > r + 60 && b > g + 20;
}

struct Size {
    int width = 0, height = 0;
};

// "800 450" lines, one for each xwininfo read.
std::vector<Size> ReadSizes(const std::string& path) {
    std::vector<Size> sizes;
    std::ifstream in(path);
    Size s;
    while (in >> s.width >> s.height) sizes.push_back(s);
    return sizes;
}

TEST(WindowE2e, F11GoesFullScreenAndBackWithThePictureFillingTheWindowEachTime) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* tool : {"xdotool", "xwininfo", "import"}) {
        if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << tool << " is not installed";
    }
    XvfbDisplay display(1280, 1024);
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("window-f11");
    auto game = std::async(std::launch::async, [&] {
        return RunCurbside(
            {"--windowed", "--offline", "--size", "800x450", "--level", "1", "--data-dir", dir},
            {{"DISPLAY", display.name()}}, 120);
    });
    // Each step: the window's size as the X server has it, and the window's
    // own pixels as the server shows them.
    const std::string step =
        "xwininfo -id $W | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}'"
        " >> " +
        dir + "/sizes.txt; import -window $W " + dir + "/shot$N.png";
    WriteFile(dir + "/drive.sh",
              "set -e\nW=$(xdotool search --sync --onlyvisible --name Curbside | head -1)\n"
              "sleep 3\nN=0; " +
                  step +
                  "\n"
                  "xdotool key --window $W F11; sleep 3\nN=1; " +
                  step +
                  "\n"
                  "xdotool key --window $W F11; sleep 3\nN=2; " +
                  step +
                  "\n"
                  "xdotool windowclose $W\n");
    const std::string drive = "DISPLAY=" + display.name() + " timeout 90 sh " + dir + "/drive.sh";
    EXPECT_EQ(std::system(drive.c_str()), 0);
    RunResult run = game.get();
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const std::vector<Size> sizes = ReadSizes(dir + "/sizes.txt");
    ASSERT_EQ(sizes.size(), 3u);
    const Size expected[] = {{800, 450}, {1280, 1024}, {800, 450}};
    const char* names[] = {"windowed", "full screen", "windowed again"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(sizes[i].width, expected[i].width);
        EXPECT_EQ(sizes[i].height, expected[i].height);
        Picture shot = LoadPicture(dir + "/shot" + std::to_string(i) + ".png");
        ASSERT_TRUE(shot.ok());
        ASSERT_EQ(shot.width, expected[i].width);
        // The HUD's canvas scales with the window (1280x720 matched half
        // way): its pause button sits 66 x 62 units in from the top-right
        // corner. Drawn larger and cropped, the corner shows the lot instead.
        const float scale = std::sqrt(shot.width / 1280.f * shot.height / 720.f);
        int r = 0, g = 0, b = 0;
        shot.At(shot.width - static_cast<int>(66 * scale), static_cast<int>(62 * scale), r, g, b);
        EXPECT_TRUE(Blue(r, g, b))
            << "the pause button in the top-right corner: " << r << "," << g << "," << b;
        // The 3D view reaches the window's bottom edge too.
        shot.At(shot.width / 2, shot.height - 4, r, g, b);
        EXPECT_LT(r, 120) << "asphalt at the bottom";
    }
    EXPECT_NE(run.output.find("WINDOW: full screen 1280x1024"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("WINDOW: windowed 800x450"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace cs::e2e
