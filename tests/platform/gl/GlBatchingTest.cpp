// Merged and instanced draws against single draws, in a real window.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ShadowCasters.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/SdlWindow.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

// Makes a 16 by 16 RGBA texture of four 8-texel squares. Texel 0 passes both half tests and stays
// white; texel 8 passes only the row test, so its red and green drop to 60 while blue stays 255.
TextureRef Checker() {
    const int n = 16;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int i = 0; i < n * n; ++i)
        if ((i % n < n / 2) != (i / n < n / 2)) px[i * 4] = px[i * 4 + 1] = 60;
    return std::make_shared<Texture>(n, n, std::move(px));
}

// Opens a real GL window on a virtual X display with software rendering, and fills the scene with
// a camera, a sun and fog. Tests add objects, step frames, and judge the renderer by its counters
// or by screenshots compared pixel by pixel.
class GlBatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        display = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(display->running()) << display->error();
        // The display, the video driver and the software GL choice are read as the window and its
        // context start up, so they must be set before Open.
        display->Export();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        window = std::make_unique<SdlWindow>(WindowOptions{320, 180, false, "batching", true});
        ASSERT_TRUE(window->Open());
        gl = std::make_unique<GlRenderer>(*window);
        ASSERT_TRUE(gl->Init());

        GameObject* cam = engine.scene().CreateGameObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 5, -10});
        cam->transform().LookAt(Vector3(0, 0.5f, 0));
        cam->AddComponent<Camera>()->clearColor = Color(0.5f, 0.7f, 0.9f);
        GameObject* sun = engine.scene().CreateGameObject("Sun");
        sun->transform().setEulerAngles({50, 30, 0});
        light = sun->AddComponent<Light>();
        auto* env = engine.scene().CreateGameObject("Environment")->AddComponent<Environment>();
        env->fog = true;
        env->fogStart = 5;
        env->fogEnd = 40;
        engine.AddSubsystem(window.get());
        engine.AddSubsystem(gl.get());
    }
    // GoogleTest calls this even when SetUp skipped or failed, so it uses only the engine, which
    // exists in both cases. It empties the scene while the window and renderer are still alive.
    void TearDown() override { engine.scene().DestroyAll(); }

    // Places the mesh relative to the parent, or in the world without one. Each call makes a new
    // Material, so objects drawn together in these tests never share a material object, even when
    // their colours are equal.
    MeshRenderer* Add(const char* name, MeshRef mesh, Color color, Vector3 at,
                      Transform* parent = nullptr, TextureRef texture = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(name, parent);
        go->transform().setLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        auto m = std::make_shared<Material>();
        m->color = color;
        m->texture = std::move(texture);
        m->tiling = {6, 6};
        r->sharedMaterial = m;
        return r;
    }
    // A cone-like prop driven by a rigid body: three parts of two colours.
    void Cone(Vector3 at, float turn) {
        GameObject* go = engine.scene().CreateGameObject("Cone");
        go->transform().SetPositionAndRotation(at, math::Euler(0, turn, 0));
        go->transform().MarkMovesAtRunTime();
        // Each cone is three renderers, so drawn singly it costs three main draws and three shadow
        // draws. The draw counts in the tests rely on this.
        Add("Base", MeshFactory::Box({0.8f, 0.1f, 0.8f}), Color(0.9f, 0.3f, 0.05f), {0, 0.05f, 0},
            &go->transform());
        Add("Body", MeshFactory::Cylinder(0.3f, 0.8f, 14, Axis::Y), Color(1, 0.45f, 0.1f),
            {0, 0.5f, 0}, &go->transform());
        MeshRenderer* band = Add("Band", MeshFactory::Box({0.5f, 0.15f, 0.2f}),
                                 Color(0.95f, 0.95f, 0.95f), {0, 0.6f, 0}, &go->transform());
        // Normals under a turn and a squashed scale.
        band->transform().setLocalScale({1, 1, 2.5f});
        band->transform().setLocalEulerAngles({0, 40, 0});
    }
    // A mover standing on the ground: a tall post on a transform that moves
    // at run time, so the shadow pass takes it for a moving caster.
    Transform& Post(const char* name, Vector3 at) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().setPosition(at);
        go->transform().MarkMovesAtRunTime();
        // The box is 3 high and centred at 1.5, so the post stands on the ground with its foot at
        // the given position.
        Add("Pole", MeshFactory::Box({0.4f, 3, 0.4f}), Color(0.9f, 0.8f, 0.2f), {0, 1.5f, 0},
            &go->transform());
        return go->transform();
    }
    // The pixel of the ground point in the shadow of the point 2 m above `foot`.
    std::pair<int, int> ShadowPixel(Vector3 foot, int height) const {
        // Follows the light from the raised point down to y = 0. With the sun pitched 50 degrees
        // d.y is about -0.77, so the ray runs about 2.6 units and lands about 1.7 to the side of
        // the foot. This needs a foot at ground height and a light that points downward.
        const Vector3 d = light->direction();
        const Vector3 ground = foot + Vector3(0, 2, 0) + d * (2.f / -d.y);
        const Vector3 s = Camera::main()->WorldToScreenPoint(ground);
        // Screen y counts up from the bottom but image rows count down from the top, so in a
        // picture 180 high y = 0 becomes row 179.
        return {static_cast<int>(s.x), height - 1 - static_cast<int>(s.y)};
    }
    // Two frames; `draws` gets the first one's draw calls, whose shadow pass
    // draws what the shot shows (the second keeps that shadow map).
    std::string Shot(const char* tag, int& draws) {
        // The process id in the name keeps test runs that go on at the same time from overwriting
        // each other's pictures.
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("cs_batching_" + std::string(tag) + std::to_string(getpid()) + ".png"))
                .string();
        engine.Step(1.0 / 60);
        draws = gl->stats().drawCalls;
        // The request is served by the step that follows, so the file is there when the path is
        // returned.
        gl->RequestScreenshot(path);
        engine.Step(1.0 / 60);
        return path;
    }

    // Loads both pictures as RGB and counts the pixels in which some channel differs by more than
    // 4. A fatal assertion here ends only this helper, and the calling test goes on.
    void ExpectSamePicture(const std::string& single, const std::string& merged) {
        int w = 0, h = 0, w2 = 0, h2 = 0;
        unsigned char* a = stbi_load(single.c_str(), &w, &h, nullptr, 3);
        unsigned char* b = stbi_load(merged.c_str(), &w2, &h2, nullptr, 3);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(w * h, w2 * h2);
        // At 320 by 180 there are 57600 pixels, so the limit is 115 and at most 114 may differ.
        int differing = 0;
        for (int i = 0; i < w * h * 3; i += 3)
            if (std::abs(a[i] - b[i]) > 4 || std::abs(a[i + 1] - b[i + 1]) > 4 ||
                std::abs(a[i + 2] - b[i + 2]) > 4)
                ++differing;
        stbi_image_free(a);
        stbi_image_free(b);
        // Rounding of pre-transformed vertices moves a few edge pixels at most.
        EXPECT_LT(differing, w * h / 500) << single << " vs " << merged;
        // HasFailure covers the whole test so far, so an earlier failure also keeps the pictures
        // for a look.
        if (!HasFailure()) {
            std::filesystem::remove(single);
            std::filesystem::remove(merged);
        }
    }

    // Members are destroyed in reverse order: the renderer goes before the window it was built on,
    // the window before its display, and the engine last.
    Engine engine;
    Light* light = nullptr;
    std::unique_ptr<XvfbDisplay> display;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> gl;
};

TEST_F(GlBatchingTest, MergedAndInstancedDrawsShowTheSamePictureAsSingleDraws) {
    Add("Ground", MeshFactory::Plane({40, 40}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0}, nullptr,
        Checker())
        ->castShadows = false;
    // The crates share one shape but each has its own colour, place and turn, so a merged draw has
    // to carry these per crate.
    for (int i = 0; i < 6; ++i)
        Add("Crate", MeshFactory::Box({1, 1, 1}), Color(0.2f + 0.12f * i, 0.3f, 0.7f - 0.1f * i),
            {-5.f + 2.f * i, 0.5f, 3}, nullptr)
            ->transform()
            .setLocalEulerAngles({0, 15.f * i, 0});
    for (int i = 0; i < 4; ++i) Cone({-3.f + 2.f * i, 0, -1}, 25.f * i);

    gl->setMerging(false);
    int singleDraws = 0, mergedDraws = 0;
    const std::string single = Shot("single", singleDraws);
    gl->setMerging(true);
    const std::string merged = Shot("merged", mergedDraws);
    // Ground, crates, cones: three main draws; crates and cones cast.
    EXPECT_EQ(mergedDraws, 5);
    // The main pass draws one ground, six crates and twelve cone parts, and the shadow pass draws
    // the 18 casters again: 37 in all. The ground casts no shadow and is counted once.
    EXPECT_EQ(singleDraws, 1 + 6 + 12 + 6 + 12);

    ExpectSamePicture(single, merged);
}

TEST_F(GlBatchingTest, ACameraDrawsOnlyTheInstancesItSeesAndThePictureStaysTheSame) {
    Add("Ground", MeshFactory::Plane({200, 200}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0}, nullptr,
        Checker())
        ->castShadows = false;
    // A row in front, more to each side and behind, and a far row that
    // takes the coarse mesh.
    int cones = 0;
    // x takes nine values from -12 to 12, and each adds three cones, so cones ends at 27.
    for (float x = -12; x <= 12; x += 3, cones += 3) {
        Cone({x, 0, 2}, 10 * x);
        Cone({x, 0, -30}, 20 * x);
        Cone({x * 3, 0, 40}, 5 * x);
    }
    struct Case {
        const char* view;
        Vector3 from, at;
        // A cone counts as one instance here although it has three parts. Looking at the sky
        // therefore gives 27 cones plus the ground, 28.
        int culled;  // instances not drawn; -1: some of the cones, not all
    } cases[] = {
        {"from high above: all", {0, 100, -60}, {0, 0, 5}, 0},
        {"over the front row", {0, 5, -10}, {0, 0.5f, 0}, -1},
        {"turned to the right", {0, 5, -10}, {30, 0.5f, -5}, -1},
        {"turned round", {0, 5, -10}, {0, 0.5f, -40}, -1},
        {"at the sky: none, nor the ground", {0, 5, -10}, {0, 400, -9}, cones + 1},
    };
    // The camera turns from view to view with the batches kept, so each
    // view's copy of what it sees follows from the one before; then the same
    // views drawn one renderer at a time.
    Transform& cam = Camera::main()->transform();
    std::vector<std::string> merged;
    int draws = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        cam.setPosition(c.from);
        cam.LookAt(c.at);
        // The index in the tag gives each view its own file, since these pictures must all last
        // until the second loop compares them.
        merged.push_back(Shot(("seen" + std::to_string(merged.size())).c_str(), draws));
        const int culled = gl->stats().culled;
        if (c.culled >= 0)
            EXPECT_EQ(culled, c.culled);
        else
            EXPECT_TRUE(culled > 0 && culled < cones) << culled;
        // Nothing moved: the copy of what is seen is not sent again.
        const long long copies = gl->batchCopiesSent();
        // One more step with the same camera must cull the same instances without sending their
        // data again.
        engine.Step(1.0 / 60);
        EXPECT_EQ(gl->batchCopiesSent(), copies);
        EXPECT_EQ(gl->stats().culled, culled);
    }
    gl->setMerging(false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].view);
        cam.setPosition(cases[i].from);
        cam.LookAt(cases[i].at);
        // Views are taken in the same order as before, so index i pairs each single-draw picture
        // with the merged one from the same place.
        ExpectSamePicture(Shot(("all" + std::to_string(i)).c_str(), draws), merged[i]);
    }
}

TEST_F(GlBatchingTest, TheShadowPassDrawsOnlyCastersInTheLightsView) {
    Add("Ground", MeshFactory::Plane({40, 40}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0})->castShadows =
        false;
    MeshRenderer* crate =
        Add("Crate", MeshFactory::Box({1, 1, 1}), Color(0.8f, 0.2f, 0.1f), {0, 0.5f, 0});
    // The crate is the only caster, so the shadow pass makes either one draw or none. The last
    // case brings it back into view, to show that a caster left out earlier is picked up again.
    struct Case {
        const char* where;
        Vector3 position;
        int shadowDraws;
    } cases[] = {
        {"in front of the camera", {0, 0.5f, 0}, 1},
        {"far off to the side", {900, 0.5f, 0}, 0},
        {"behind the camera, out of the light's box", {0, 0.5f, -400}, 0},
        {"back in view", {1, 0.5f, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        crate->transform().setPosition(c.position);
        engine.Step(1.0 / 60);
        EXPECT_EQ(gl->stats().shadowDrawCalls, c.shadowDraws);
    }
}

TEST_F(GlBatchingTest, TheShadowMapIsDrawnAgainOnlyWhenACasterOrItsFitChanged) {
    Add("Ground", MeshFactory::Plane({40, 40}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0})->castShadows =
        false;
    MeshRenderer* crate =
        Add("Crate", MeshFactory::Box({1, 1, 1}), Color(0.8f, 0.2f, 0.1f), {0, 0.5f, 0});
    Transform& cam = Camera::main()->transform();
    // This first step draws the shadow map, so the first case below already has a map to reuse.
    engine.Step(1.0 / 60);
    // The cases build on each other: each change starts from the crate and camera as the case
    // before left them. The lambdas capture nothing, which lets them convert to plain function
    // pointers.
    struct Case {
        const char* what;
        void (*change)(Transform& crate, Transform& cam);
        bool redrawn;
    } cases[] = {
        {"nothing", [](Transform&, Transform&) {}, false},
        {"the crate moved",
         [](Transform& c, Transform&) {
             c.setPosition({1, 0.5f, 0});
         },
         true},
        {"the crate turned",
         [](Transform& c, Transform&) {
             c.setEulerAngles({0, 30, 0});
         },
         true},
        {"nothing again", [](Transform&, Transform&) {}, false},
        {"the camera moved a little",
         [](Transform&, Transform& v) {
             v.setPosition({3, 5, -10});
         },
         false},
        {"the camera left the map's region",
         [](Transform&, Transform& v) {
             v.setPosition({30, 5, -10});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long reuses = gl->shadowMapReuses();
        c.change(crate->transform(), cam);
        // The camera turns to the crate in every case, so it also turns when the crate moves. The
        // case with a small camera move shows that a new view alone does not force a redraw.
        cam.LookAt(crate->transform().position());
        engine.Step(1.0 / 60);
        // Each frame does one of two things: it reuses the map and makes no shadow draws, or it
        // draws the one caster and leaves the reuse count alone.
        EXPECT_EQ(gl->shadowMapReuses(), reuses + (c.redrawn ? 0 : 1));
        EXPECT_EQ(gl->stats().shadowDrawCalls, c.redrawn ? 1 : 0);
    }
}

TEST_F(GlBatchingTest, DrivingRedrawsOnlyTheMovingCastersEachFrame) {
    Add("Ground", MeshFactory::Plane({80, 80}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0})->castShadows =
        false;
    for (int i = 0; i < 6; ++i)
        Add("Crate", MeshFactory::Box({1, 1, 1}), Color(0.6f, 0.4f, 0.2f),
            {-5.f + 2.f * i, 0.5f, 4}, nullptr);
    Transform& car = Post("Car", {0, 0, -2});
    Transform& cam = Camera::main()->transform();
    // Moves the car and keeps the camera at a fixed offset behind and above it, then steps one
    // frame, so the view travels along with the moving caster.
    auto follow = [&](Vector3 at) {
        car.setPosition(at);
        cam.setPosition(at + Vector3(0, 5, -10));
        cam.LookAt(at + Vector3(0, 0.5f, 0));
        engine.Step(1.0 / 60);
    };
    follow({0, 0, -2});
    // The baseline is read after the first frame, which has already drawn the crates into the
    // still map.
    const long long stillDraws = gl->stillShadowMapDraws();
    ASSERT_GE(stillDraws, 1);
    // Driving on within the map's region: each frame draws the car's post
    // (12 triangles) over the kept map of the crates.
    for (int frame = 1; frame <= 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Over 60 frames the car goes from (0, 0, -2) to (3, 0, 4). Its post is a box, six faces
        // of two triangles each, hence 12 triangles.
        follow({0.05f * frame, 0, -2 + 0.1f * frame});
        EXPECT_EQ(gl->stats().shadowDrawCalls, 1);
        EXPECT_EQ(gl->stats().shadowTriangles, 12);
    }
    // None of the 60 frames drew the crates again, although both the camera and the car moved.
    EXPECT_EQ(gl->stillShadowMapDraws(), stillDraws);

    // Parked: once it has stood still for a while the post joins the still
    // map, drawn once more, and then nothing is drawn at all.
    const Vector3 parked = car.position();
    // Runs a few frames past the settle count, so the post has joined the still map and the last
    // frames have nothing left to draw.
    for (int frame = 0; frame < ShadowCasters::kSettleFrames + 5; ++frame) engine.Step(1.0 / 60);
    EXPECT_EQ(gl->stillShadowMapDraws(), stillDraws + 1);
    EXPECT_EQ(gl->stats().shadowDrawCalls, 0);
    // Off again, it is a moving caster at once.
    follow(parked + Vector3(0, 0, 0.1f));
    // The still map held the parked post, so it must be drawn once more without it; otherwise the
    // post's old shadow would stay behind. That makes the second draw since the baseline.
    EXPECT_EQ(gl->stillShadowMapDraws(), stillDraws + 2);
    EXPECT_EQ(gl->stats().shadowTriangles, 6 * 12 + 12) << "the crates once, the post over them";
    // On the next frame the still map holds only crates again, so just the post's 12 triangles are
    // drawn.
    follow(parked + Vector3(0, 0, 0.2f));
    EXPECT_EQ(gl->stats().shadowTriangles, 12);
}

TEST_F(GlBatchingTest, ShadowsOfStillAndMovingCastersFallWhereTheyDid) {
    Add("Ground", MeshFactory::Plane({80, 80}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0})->castShadows =
        false;
    light->transform().setEulerAngles({50, 90, 0});  // shadows fall to the right
    Camera::main()->transform().setPosition({0, 6, -9});
    Camera::main()->transform().LookAt(Vector3(0, 0, 2));
    const Vector3 stillFoot(-3, 0, 2);
    // Has the same size as the mover's pole and stands on stillFoot, so the point 2 above the foot
    // that ShadowPixel follows lies inside it.
    Add("Crate", MeshFactory::Box({0.4f, 3, 0.4f}), Color(0.3f, 0.5f, 0.8f),
        stillFoot + Vector3(0, 1.5f, 0), nullptr);
    Transform& mover = Post("Mover", {0, 0, 0});
    auto load = [](const std::string& path, int& w, int& h) {
        return stbi_load(path.c_str(), &w, &h, nullptr, 3);
    };
    // Drives the mover to its end place, then shoots.
    auto drive = [&](const char* tag) {
        // The 21 positions run from the origin to (2, 0, 2). Each drive ends in the same place, so
        // the three pictures differ only in how shadows are made.
        for (int i = 0; i <= 20; ++i) {
            mover.setPosition({0.1f * i, 0, 0.1f * i});
            engine.Step(1.0 / 60);
        }
        int draws = 0;
        return Shot(tag, draws);
    };
    // Shoots the same scene three times: with the still casters' map kept, with that turned off,
    // and with no shadows at all. The last one gives the brightness of the unshadowed ground.
    const std::string kept = drive("kept");
    gl->setStillShadows(false);
    const std::string every = drive("every");
    light->shadows = false;
    const std::string none = drive("none");

    int w = 0, h = 0, w2 = 0, h2 = 0, w3 = 0, h3 = 0;
    unsigned char* a = load(kept, w, h);
    unsigned char* b = load(every, w2, h2);
    unsigned char* n = load(none, w3, h3);
    ASSERT_TRUE(a && b && n);
    ASSERT_EQ(w * h, w2 * h2);
    ASSERT_EQ(w * h, w3 * h3);
    int differing = 0;
    // Counts single colour channels, not pixels, and lets each be off by 2. Beyond that no
    // difference is allowed, which is stricter than ExpectSamePicture.
    for (int i = 0; i < w * h * 3; ++i) differing += std::abs(a[i] - b[i]) > 2;
    EXPECT_EQ(differing, 0) << kept << " vs " << every;
    // The still post's shadow and the mover's, where they end: darker than
    // the same ground without shadows.
    for (Vector3 foot : {stillFoot, Vector3(2, 0, 2)}) {
        // The camera has not moved since the shots, so it still maps ground points to the pixels
        // of the saved pictures.
        const auto [x, y] = ShadowPixel(foot, h);
        SCOPED_TRACE("shadow at pixel " + std::to_string(x) + "," + std::to_string(y));
        // The point must lie inside the picture before it is used as an index into the pixel data.
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
        // Rows are w pixels of three bytes. With w = 320, pixel (10, 2) starts at (2 * 320 + 10) *
        // 3 = 1950, and i + 1 is its green channel.
        const int i = (y * w + x) * 3;
        // Green must be more than a fifth darker than on the same ground without shadows, so both
        // ways of drawing cannot pass by agreeing on a picture with no shadow.
        EXPECT_LT(a[i + 1], n[i + 1] * 0.8) << kept << " vs " << none;
    }
    stbi_image_free(a);
    stbi_image_free(b);
    stbi_image_free(n);
    // The three pictures stay on disk after a failure, and the messages above give their paths.
    if (!HasFailure())
        for (const std::string& path : {kept, every, none}) std::filesystem::remove(path);
}

}  // namespace
}  // namespace cs
