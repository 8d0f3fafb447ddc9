// The game's own run in a real window: a picture is up before the first
// frame is drawn, in the start screen's own colour, and a scene's first
// frames are prepared behind the picture already shown, so that the first
// frames on the screen wait for no upload.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameRun.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "progress/LevelsInfo.h"
#include "support/ScreenPixel.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr double kFrame = 1.0 / 60.0;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

int Byte(float channel) {
    return static_cast<int>(channel * 255.f + 0.5f);
}

// The pixel at (x, y), from the top left, of a PNG.
std::optional<Rgb> PngPixel(const std::string& path, int x, int y) {
    int w = 0, h = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, nullptr, 3);
    if (!data) return std::nullopt;
    const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
    Rgb rgb{p[0], p[1], p[2]};
    stbi_image_free(data);
    return rgb;
}

void ExpectNear(Rgb got, Rgb want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

class StartUpWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        display_.emplace(kWidth, kHeight);
        ASSERT_TRUE(display_->running()) << display_->error();
        display_->Export();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    static RunOptions Windowed(int level = 0) {
        return {.headless = false, .width = kWidth, .height = kHeight, .level = level};
    }
    // Steps until one more frame is on the screen; false when none came.
    static bool StepToNextShownFrame(GameRun& run, int upTo = 30) {
        const long long shown = run.renderer()->drawnFrames();
        for (int i = 0; i < upTo && run.renderer()->drawnFrames() == shown; ++i) run.Step(kFrame);
        return run.renderer()->drawnFrames() > shown;
    }

private:
    std::optional<XvfbDisplay> display_;
};

TEST_F(StartUpWindowTest, TheFirstPictureIsUpBeforeAnyFrameInTheStartScreensSky) {
    GameRun run(Windowed());
    ASSERT_TRUE(run.started());
    GlRenderer& gl = *run.renderer();
    // Shown as the run starts, before its first frame: the first content frame.
    EXPECT_EQ(run.frames(), 0);
    EXPECT_EQ(gl.drawnFrames(), 1);
    EXPECT_EQ(gl.firstContentFrame(), 0);
    EXPECT_GT(gl.firstContentSeconds(), 0);
    ASSERT_NE(Camera::main(), nullptr);
    const Color sky = Camera::main()->clearColor;
    const std::optional<ScreenRgb> shown = ReadScreenPixel(kWidth / 2, kHeight / 2);
    ASSERT_TRUE(shown) << "the screen cannot be read";
    const Rgb first{shown->r, shown->g, shown->b};
    EXPECT_GT(first.r + first.g + first.b, 3 * 8) << "not black";
    ExpectNear(first, {Byte(sky.r), Byte(sky.g), Byte(sky.b)}, 1);

    // The start screen once drawn: its sky above the title is that colour.
    const std::string shot =
        testing::TempDir() + "start_screen_" + std::to_string(getpid()) + ".png";
    std::filesystem::remove(shot);
    ASSERT_TRUE(StepToNextShownFrame(run));
    gl.RequestScreenshot(shot);
    for (int i = 0; i < 5 && !std::filesystem::exists(shot); ++i) {
        Input::BeginFrame();
        run.Step(kFrame);
    }
    const std::optional<Rgb> drawn = PngPixel(shot, kWidth / 2, 4);
    ASSERT_TRUE(drawn) << "no screenshot at " << shot;
    ExpectNear(*drawn, first, 3);
}

// The game's own loop: real frame times, whole fixed steps. Frames held
// behind the first picture each run a step of the game, so they end however
// long preparing them takes, and the start screen comes up.
TEST_F(StartUpWindowTest, InTheGamesOwnLoopTheHeldFramesEndAndTheStartScreenComesUp) {
    GameRun run({.headless = false, .width = kWidth, .height = kHeight, .report = true});
    ASSERT_TRUE(run.started());
    for (int i = 0; i < 120 && run.renderer()->drawnFrames() < 2; ++i) run.Step();
    EXPECT_GE(run.renderer()->drawnFrames(), 2) << "nothing after the first picture";
    EXPECT_LE(run.frames(), 6) << "frames held past the scene's preparing";
}

// However the level is reached, its first frames on the screen find every
// mesh and picture they draw on the GPU already.
TEST_F(StartUpWindowTest, ALevelsFirstShownFramesUploadNothingItsPreparingDidNot) {
    const struct {
        const char* how;
        bool fromMenu;
    } cases[] = {{"straight into the level", false}, {"from the menu", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        GameRun run(Windowed(c.fromMenu ? 0 : 1));
        ASSERT_TRUE(run.started());
        GlRenderer& gl = *run.renderer();
        if (c.fromMenu) {
            ASSERT_TRUE(StepToNextShownFrame(run));
            LevelsInfo::LoadLevel(1);
            run.Step(kFrame);  // the menu's last frame, then the load
        }
        const long long shownBefore = gl.drawnFrames();
        // The picture already up stays while the level's first frames are prepared.
        run.Step(kFrame);
        EXPECT_EQ(gl.drawnFrames(), shownBefore) << "a frame of the level shown unprepared";
        ASSERT_TRUE(StepToNextShownFrame(run));
        ASSERT_EQ(SceneManager::GetActiveScene().name, "Level1");
        EXPECT_EQ(gl.uploadsSincePrepare(), 0) << "the first frame shown";
        for (int frame = 0; frame < 30; ++frame) run.Step(kFrame);
        EXPECT_EQ(gl.uploadsSincePrepare(), 0) << "the next half second";
    }
}

}  // namespace
}  // namespace cs
