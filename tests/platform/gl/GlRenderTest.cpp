/*
 * Draws small scenes through the real GL renderer and judges them by the pixels of a screenshot,
 * by the renderer's own counters, or by both. The fixture puts up the display and the environment
 * first; each test then opens a window, initialises a renderer on it, builds a scene and hands
 * window and renderer to the engine. A screenshot is asked for before the Step that draws it, and
 * its file is read after that Step. World points reach the picture through the camera's screen
 * coordinates.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OnDemandRendering.h"
#include "platform/window/SdlWindow.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

struct Rgb {
    int r, g, b;
};

// Owns one decoded picture, held as three bytes a pixel whatever the file's own channel count. A
// file that cannot be read leaves data_ null, and the pixel readers below do not test for that, so
// ok() has to be asserted before they are called.
class Png {
public:
    explicit Png(const std::string& path) { data_ = stbi_load(path.c_str(), &w_, &h_, nullptr, 3); }
    ~Png() { stbi_image_free(data_); }
    bool ok() const { return data_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Screen pixels: origin bottom-left, as the game counts them.
    Rgb At(Vector3 screen) const {
        // The cast drops the fraction, and the clamp keeps a point just off the screen on the
        // nearest edge pixel.
        int x = std::clamp(static_cast<int>(screen.x), 0, w_ - 1);
        // Rows are stored from the top down, so y is turned over: in a picture 360 high, screen y
        // 355 is row 360 - 1 - 355 = 4.
        int y = std::clamp(h_ - 1 - static_cast<int>(screen.y), 0, h_ - 1);
        const unsigned char* p = data_ + (static_cast<size_t>(y) * w_ + x) * 3;
        return {p[0], p[1], p[2]};
    }
    size_t DistinctColours() const {
        // Each sampled pixel is packed into one 24-bit number, so the set compares whole colours.
        // Taking one pixel in seven keeps this cheap (about 33,000 samples at 640x360), and the
        // result is therefore a lower bound on the colours present.
        std::set<int> seen;
        for (int i = 0; i < w_ * h_; i += 7)
            seen.insert(data_[i * 3] << 16 | data_[i * 3 + 1] << 8 | data_[i * 3 + 2]);
        return seen.size();
    }

private:
    unsigned char* data_ = nullptr;
    int w_ = 0, h_ = 0;
};

// Each test draws in a real window on a private X display, with Mesa's
// software renderer, so the pictures are the same on every machine.
class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion in SetUp also keeps the test's body from running, so the
        // tests can count on a running display.
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        display_.emplace();
        ASSERT_TRUE(display_->running()) << display_->error();
        display_->Export();
        // These must be set before the test opens its window, since that is when SDL picks a video
        // driver. The last argument replaces a value inherited from the shell.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }

private:
    // A member, so that the display outlives the windows and renderers, which are locals of the
    // test bodies.
    std::optional<XvfbDisplay> display_;
};

// The main camera 8 m back and 4 m up, looking at the origin, clearing to a deep blue sky.
Camera* MainCamera(Engine& e) {
    GameObject* go = e.scene().CreateGameObject("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition({0, 4, -8});
    go->transform().LookAt(Vector3(0, 0.5f, 0));
    Camera* cam = go->AddComponent<Camera>();
    // The sky checks rest on these numbers: 0.1 * 255 = 25.5, read as about 26, and 0.6 * 255 =
    // 153.
    cam->clearColor = Color(0.1f, 0.2f, 0.6f);
    return cam;
}

// A screenshot's path of this process's own in the temporary folder.
std::string TempShot(const std::string& name) {
    // The process id keeps two runs at the same time from overwriting each other's pictures.
    return (std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".png"))
        .string();
}

// Places a mesh with a plain coloured material in the scene. The object is returned so that a
// caller can go on to change it, as the tests do to switch off shadow casting or to move the
// crate.
GameObject* Solid(Engine& e, const char* name, MeshRef mesh, Color color, Vector3 position) {
    GameObject* go = e.scene().CreateGameObject(name);
    go->transform().setPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    MaterialDesc d;
    d.color = color;
    r->sharedMaterial = Material::Shared(d);
    return go;
}

TEST_F(GlRenderTest, DrawsALitBoxOnAPlaneWithShadowAndA2DLayer) {
    Engine engine;
    SdlWindow window({640, 360, false, "render test", true});
    ASSERT_TRUE(window.Open());
    GlRenderer gl(window);
    ASSERT_TRUE(gl.Init());
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    EXPECT_TRUE(gl.softwareRenderer());
    EXPECT_EQ(gl.shadowMapSize(), 1024);

    Camera* cam = MainCamera(engine);

    GameObject* sun = engine.scene().CreateGameObject("Sun");
    sun->transform().setEulerAngles({45, 90, 0});  // shining along +x and down
    sun->AddComponent<Light>()->color = Color(1, 1, 1);
    engine.scene().CreateGameObject("Environment")->AddComponent<Environment>()->ambientColor =
        Color(0.3f, 0.3f, 0.3f);

    // Ground as in the levels: it takes shadows and casts none.
    Solid(engine, "Ground", MeshFactory::Plane({40, 40}), Color(0.5f, 0.5f, 0.5f), {0, 0, 0})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;

    DrawList2D hud;
    hud.AddQuad({10, 10, 60, 40}, {0, 0, 1, 1}, Color(0.1f, 0.9f, 0.2f), nullptr);
    // The registry is given the address of a local list, so the list is removed again before it
    // goes out of scope.
    engine.scene().Registry<ScreenLayers>().Add(&hud, 0);

    const std::string shot = TempShot("cs_render_test_");
    engine.AddSubsystem(&window);
    engine.AddSubsystem(&gl);
    engine.Step(1.0 / 60);
    // A caster new in the shot's frame: the shadow map is drawn again there.
    Solid(engine, "Crate", MeshFactory::Box({2, 2, 2}), Color(0.9f, 0.05f, 0.05f), {0, 1, 0});
    gl.RequestScreenshot(shot);
    engine.Step(1.0 / 60);
    engine.scene().Registry<ScreenLayers>().Remove(&hud);
    EXPECT_GT(gl.stats().drawCalls, 3);
    // The one quad of the one 2D list makes a single draw.
    EXPECT_EQ(gl.stats().screenDrawCalls, 1);

    Png png(shot);
    ASSERT_TRUE(png.ok());
    // At() clamps its coordinates and would give a colour even for a picture of the wrong size, so
    // the size is settled first.
    ASSERT_EQ(png.width(), 640);
    EXPECT_GT(png.DistinctColours(), 8u);

    Rgb box = png.At(cam->WorldToScreenPoint({0, 2, -0.5f}));  // the sunlit top
    EXPECT_GT(box.r, 120);
    // Comparing channels with each other tests the hue without fixing the exact brightness of the
    // lit red.
    EXPECT_LT(box.g, box.r / 3);
    EXPECT_LT(box.b, box.r / 3);

    Rgb ground = png.At(cam->WorldToScreenPoint({-4, 0, 0}));
    EXPECT_GT(ground.r, 60);
    // Grey ground under white light and grey ambient light has to stay grey, so the three channels
    // may differ only slightly.
    EXPECT_NEAR(ground.r, ground.g, 6);
    EXPECT_NEAR(ground.g, ground.b, 6);

    // The box's shadow falls on +x of it and is darker than open ground.
    Rgb shade = png.At(cam->WorldToScreenPoint({2, 0, 0}));
    // The light falls at 45 degrees, so the box's top edge at x = 1, y = 2 throws its shadow to x
    // = 3. The ground from x = 1 to x = 3 is shaded and x = 2 is its middle, while the open sample
    // at x = -4 lies on the sunward side.
    EXPECT_LT(shade.r + 30, ground.r);
    EXPECT_NEAR(shade.r, shade.b, 6);

    // The quad starts at (10, 10) and is 60 by 40, so this is its centre.
    Rgb quad = png.At({40, 30, 0});
    EXPECT_GT(quad.g, 200);
    EXPECT_LT(quad.r, 60);

    Rgb sky = png.At({320, 355, 0});
    EXPECT_NEAR(sky.b, 153, 3);  // the clear colour is written as given (sRGB)
    EXPECT_NEAR(sky.r, 26, 3);
    // A failed run keeps its picture for a look.
    if (!HasFailure()) std::filesystem::remove(shot);
}

TEST_F(GlRenderTest, AStillScreenIsDrawnAgainOnlyWhenSomethingChanged) {
    Engine engine;
    SdlWindow window({320, 180, false, "still frames", true});
    ASSERT_TRUE(window.Open());
    GlRenderer gl(window);
    ASSERT_TRUE(gl.Init());
    GameObject* camObj = engine.scene().CreateGameObject("Main Camera");
    camObj->transform().setPosition({0, 4, -8});
    camObj->AddComponent<Camera>();
    GameObject* crate =
        Solid(engine, "Crate", MeshFactory::Box({2, 2, 2}), Color(0.9f, 0.05f, 0.05f), {0, 1, 0});
    DrawList2D hud;
    engine.scene().Registry<ScreenLayers>().Add(&hud, 0);
    engine.AddSubsystem(&window);
    engine.AddSubsystem(&gl);

    // This switch is static and outlives the engine, so the test turns it off again at the end for
    // the tests that follow.
    OnDemandRendering::setRedrawOnlyOnChange(true);
    struct Step {
        const char* what;
        std::function<void()> change;
        // The running total of drawn frames after the step, not the number drawn by it: nine steps
        // end at six drawn frames.
        long long drawnAfter;
    } steps[] = {
        {"the first frame", [] {}, 1},
        {"nothing changed", [] {}, 1},
        {"still nothing", [] {}, 1},
        {"the crate moves",
         [&] {
             crate->transform().setPosition({1, 1, 0});
         },
         2},
        {"a 2D list changes",
         [&] {
             hud.AddQuad({10, 10, 60, 40}, {0, 0, 1, 1}, Color(0, 1, 0), nullptr);
         },
         3},
        {"nothing again", [] {}, 3},
        {"a screenshot is asked for",
         [&] {
             // Nothing on the screen has changed, yet the request alone must cause a draw, taking
             // the total from 3 to 4.
             gl.RequestScreenshot((std::filesystem::temp_directory_path() /
                                   ("cs_still_" + std::to_string(getpid()) + ".png"))
                                      .string());
         },
         4},
        {"every frame again", [] { OnDemandRendering::setRedrawOnlyOnChange(false); }, 5},
        {"every frame, unchanged", [] {}, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        engine.Step(1.0 / 60);
        EXPECT_EQ(gl.drawnFrames(), s.drawnAfter);
    }
    OnDemandRendering::setRedrawOnlyOnChange(false);
    engine.scene().Registry<ScreenLayers>().Remove(&hud);
    std::filesystem::remove(std::filesystem::temp_directory_path() /
                            ("cs_still_" + std::to_string(getpid()) + ".png"));
}

// The shadow map is made by the first frame that casts shadows: a screen
// whose sun casts none (the menu) never holds one.
TEST_F(GlRenderTest, TheShadowMapIsMadeOnlyOnceAFrameCastsShadows) {
    Engine engine;
    SdlWindow window({320, 180, false, "shadow map on demand", true});
    ASSERT_TRUE(window.Open());
    GlRenderer gl(window);
    ASSERT_TRUE(gl.Init());
    // The size is already settled after Init, while the map itself is not yet allocated; the two
    // are checked apart.
    ASSERT_EQ(gl.shadowMapSize(), 1024);
    GameObject* camObj = engine.scene().CreateGameObject("Main Camera");
    camObj->transform().setPosition({0, 4, -8});
    camObj->transform().LookAt(Vector3(0, 0.5f, 0));
    camObj->AddComponent<Camera>();
    // A caster stands in the scene from the start, so the missing map below is due to the light's
    // setting and not to an empty scene.
    Solid(engine, "Crate", MeshFactory::Box({2, 2, 2}), Color(0.9f, 0.05f, 0.05f), {0, 1, 0});
    Light* sun = engine.scene().CreateGameObject("Sun")->AddComponent<Light>();
    sun->shadows = false;
    engine.AddSubsystem(&window);
    engine.AddSubsystem(&gl);

    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(gl.shadowMapAllocated());
    EXPECT_EQ(gl.stats().shadowDrawCalls, 0);

    // Switching the light over between frames is enough: the next Step allocates the map and draws
    // into it without another Init.
    sun->shadows = true;
    engine.Step(1.0 / 60);
    EXPECT_TRUE(gl.shadowMapAllocated());
    EXPECT_GT(gl.stats().shadowDrawCalls, 0);
}

// Low quality at 1280x720 draws the 3D pass at 0.6 and stretches it onto
// the window; the 2D layers keep every pixel.
TEST_F(GlRenderTest, AScaledScenePassStillFillsTheWindowUnderAFullSizeUi) {
    Engine engine;
    SdlWindow window({1280, 720, false, "scaled scene", true});
    ASSERT_TRUE(window.Open());
    GlRenderer gl(window);
    // Set before Init, so the renderer starts at this quality; its shadow map size is then 0.
    gl.setQualitySetting(QualitySetting::Low);
    ASSERT_TRUE(gl.Init());
    EXPECT_EQ(gl.shadowMapSize(), 0);

    MainCamera(engine);
    Solid(engine, "Ground", MeshFactory::Plane({200, 200}), Color(0.8f, 0.8f, 0.1f), {0, 0, 0});
    DrawList2D hud;
    hud.AddQuad({101, 101, 50, 50}, {0, 0, 1, 1}, Color(1, 0, 1), nullptr);
    engine.scene().Registry<ScreenLayers>().Add(&hud, 0);

    const std::string shot = TempShot("cs_scaled_test_");
    engine.AddSubsystem(&window);
    engine.AddSubsystem(&gl);
    gl.RequestScreenshot(shot);
    engine.Step(1.0 / 60);
    engine.scene().Registry<ScreenLayers>().Remove(&hud);
    // At this scale the 3D pass covers 768x432 pixels, which then have to fill 1280x720.
    EXPECT_FLOAT_EQ(gl.sceneScale(), 0.6f);

    Png png(shot);
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.width(), 1280);
    ASSERT_EQ(png.height(), 720);
    // Sky in both top corners, ground in both bottom ones: the whole window.
    for (Vector3 corner : {Vector3{0, 719, 0}, Vector3{1279, 719, 0}}) {
        Rgb sky = png.At(corner);
        EXPECT_NEAR(sky.b, 153, 4) << corner.x;
        EXPECT_NEAR(sky.r, 26, 4) << corner.x;
    }
    for (Vector3 corner : {Vector3{0, 0, 0}, Vector3{1279, 0, 0}}) {
        Rgb ground = png.At(corner);
        EXPECT_GT(ground.r, 100) << corner.x;
        // The ground is yellow, with far less blue than red, so it cannot be taken for the blue
        // sky.
        EXPECT_LT(ground.b, ground.r / 2) << corner.x;
    }
    // The 2D quad's edges fall on whole window pixels, unblurred.
    auto magenta = [&](float x) {
        // Row 125 runs through the quad, which covers y from 101 to 150. The limits are tight so
        // that an edge pixel mixed with the ground does not count as magenta.
        const Rgb c = png.At({x, 125, 0});
        return c.r > 240 && c.b > 240 && c.g < 16;
    };
    // Starting at 101 with a width of 50, the quad's last column is 150. Columns 100 and 151 are
    // its outer neighbours, and a quad drawn in the 0.6 pass and stretched would not keep both
    // edges this exact.
    EXPECT_FALSE(magenta(100));
    EXPECT_TRUE(magenta(101));
    EXPECT_TRUE(magenta(150));
    EXPECT_FALSE(magenta(151));
    if (!HasFailure()) std::filesystem::remove(shot);
}

}  // namespace
}  // namespace cs
