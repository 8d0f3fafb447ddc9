// The phone's renderer, proven on this machine: level 1 drawn through an
// OpenGL ES 3.0 context (SDL's ES profile on Mesa) looks as it does on
// desktop OpenGL 3.3, HUD, car and sky alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../E2eSupport.h"

namespace cs::e2e {
namespace {

struct Shot {
    RunResult run;
    Picture picture;
};

Shot LevelOneShot(XvfbDisplay& display, const std::string& name, bool gles) {
    const std::string dir = MakeTempDir(name);
    const std::string png = dir + "/level1.png";
    std::vector<std::string> args = {"--level",      "1", "--data-dir", dir,
                                     "--screenshot", png, "--at",       "2"};
    if (gles) args.push_back("--gles");
    Shot shot;
    shot.run = RunCurbside(args, {{"DISPLAY", display.name()}});
    shot.picture = LoadPicture(png);
    // Kept for the README when CURBSIDE_SHOTS_DIR is set.
    const char* keep = std::getenv("CURBSIDE_SHOTS_DIR");
    if (keep && gles && shot.picture.ok())
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "level-gles.png",
                                   std::filesystem::copy_options::overwrite_existing);
    return shot;
}

TEST(GlesE2e, LevelOneOnOpenGlEs3LooksAsOnDesktopGl) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    const Shot es = LevelOneShot(display, "gles", true);
    ASSERT_TRUE(es.picture.ok()) << es.run.output;
    EXPECT_NE(es.run.output.find("GL: OpenGL ES 3"), std::string::npos) << es.run.output;
    const Picture& pic = es.picture;
    ASSERT_EQ(pic.width, 1280);
    EXPECT_GT(pic.DistinctColours(), 40);
    int r, g, b;
    pic.At(400, 80, r, g, b);  // the sky
    EXPECT_GT(b, r + 40);
    pic.At(640, 340, r, g, b);  // the yellow car's roof in front of the camera
    EXPECT_GT(r, b + 100);
    EXPECT_GT(g, b + 60);
    pic.At(200, 600, r, g, b);  // the dark asphalt beside the steering arrows
    EXPECT_LT(r + g + b, 3 * 120);

    const Shot desktop = LevelOneShot(display, "desktop-gl", false);
    ASSERT_TRUE(desktop.picture.ok()) << desktop.run.output;
    EXPECT_EQ(desktop.run.output.find("GL: OpenGL ES"), std::string::npos);
    // Pixel by pixel the two frames agree nearly everywhere.
    int same = 0;
    for (int y = 0; y < pic.height; y += 4) {
        for (int x = 0; x < pic.width; x += 4) {
            int r2, g2, b2;
            pic.At(x, y, r, g, b);
            desktop.picture.At(x, y, r2, g2, b2);
            same += std::abs(r - r2) + std::abs(g - g2) + std::abs(b - b2) < 30;
        }
    }
    EXPECT_GT(same, 0.95 * (pic.width / 4) * (pic.height / 4));
}

}  // namespace
}  // namespace cs::e2e
