// The phone's controls play level 1: touches alone on the on-screen pedals
// win it, and so does a drive steered by tilting, chosen in the garage; the
// tilt really steers, as the bay seen off to one side mid-drive shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

const std::string kTouchScript = std::string(LEVELS_TEST_DIR) + "/Level01Touch.txt";
const std::string kTiltScript = std::string(LEVELS_TEST_DIR) + "/Level01Tilt.txt";

void ExpectLevelOneWon(const std::string& dataDir) {
    SqliteStore store(dataDir);
    EXPECT_EQ(store.GetInt("money", -1), 250);
    EXPECT_EQ(store.GetString("levelStatus2", ""), "true");
    EXPECT_EQ(store.GetInt("levelProgress1", -1), 3);
}

// Every line of the script holds nothing but touches (and the final quit).
TEST(TouchTiltE2e, TouchesAloneOnThePedalsWinLevelOne) {
    std::ifstream in(kTouchScript);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string time, verb;
        fields >> time >> verb;
        EXPECT_TRUE(verb == "touch" || verb == "quit") << line;
    }
    const std::string dir = MakeTempDir("touch-only");
    RunResult r = RunCurbside(
        {"--headless", "--level", "1", "--input-script", kTouchScript, "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectLevelOneWon(dir);
}

TEST(TouchTiltE2e, SteeringByTiltWinsLevelOne) {
    const std::string dir = MakeTempDir("tilt");
    RunResult r =
        RunCurbside({"--headless", "--offline", "--input-script", kTiltScript, "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find(": click "), std::string::npos) << r.output;
    ExpectLevelOneWon(dir);
}

// Mean column of the bay's green in the band of the screen where it lies.
double BayColumn(const Picture& pic) {
    double sum = 0;
    int count = 0;
    for (int y = 225; y < 295; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            int r, g, b;
            pic.At(x, y, r, g, b);
            if (g > r + 40 && g > b + 20) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 200 ? sum / count : -1;
}

// Mid-drive the tilted car has swung right, so the bay lies left of the
// middle; with the arrows chosen instead the tilt lines steer nothing and the
// bay stays ahead.
TEST(TouchTiltE2e, TheTiltLinesSteerTheCarOnlyInTiltMode) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    auto shot = [&](const char* button) {
        const std::string dir = MakeTempDir(std::string("tilt-shot-") + button);
        std::ifstream in(kTiltScript);
        std::stringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        script.replace(script.find("TiltButton"), 10, button);
        WriteFile(dir + "/script.txt", script);
        const std::string png = dir + "/shot.png";
        RunResult r = RunCurbside({"--offline", "--input-script", dir + "/script.txt", "--data-dir",
                                   dir, "--screenshot", png, "--at", "4.5"},
                                  {{"DISPLAY", display.name()}});
        Picture pic = LoadPicture(png);
        EXPECT_TRUE(pic.ok()) << r.output;
        return pic.ok() ? BayColumn(pic) : -1;
    };
    const double tilted = shot("TiltButton");
    const double straight = shot("PedalsButton");
    ASSERT_GT(tilted, 0);
    ASSERT_GT(straight, 0);
    EXPECT_NEAR(straight, 640, 30);
    EXPECT_LT(tilted, straight - 60);
}

}  // namespace
}  // namespace cs::e2e
