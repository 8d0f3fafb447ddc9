// Merged and instanced draws against single draws, in a real window.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/SdlWindow.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

TextureRef Checker() {
    const int n = 16;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int i = 0; i < n * n; ++i)
        if ((i % n < n / 2) != (i / n < n / 2)) px[i * 4] = px[i * 4 + 1] = 60;
    return std::make_shared<Texture>(n, n, std::move(px));
}

class GlBatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        display = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(display->running()) << display->error();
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
        sun->AddComponent<Light>();
        auto* env = engine.scene().CreateGameObject("Environment")->AddComponent<Environment>();
        env->fog = true;
        env->fogStart = 5;
        env->fogEnd = 40;
        engine.AddSubsystem(window.get());
        engine.AddSubsystem(gl.get());
    }
    void TearDown() override { engine.scene().DestroyAll(); }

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
    // Two frames; `draws` gets the first one's draw calls, whose shadow pass
    // draws what the shot shows (the second keeps that shadow map).
    std::string Shot(const char* tag, int& draws) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("cs_batching_" + std::string(tag) + std::to_string(getpid()) + ".png"))
                .string();
        engine.Step(1.0 / 60);
        draws = gl->stats().drawCalls;
        gl->RequestScreenshot(path);
        engine.Step(1.0 / 60);
        return path;
    }

    void ExpectSamePicture(const std::string& single, const std::string& merged) {
        int w = 0, h = 0, w2 = 0, h2 = 0;
        unsigned char* a = stbi_load(single.c_str(), &w, &h, nullptr, 3);
        unsigned char* b = stbi_load(merged.c_str(), &w2, &h2, nullptr, 3);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(w * h, w2 * h2);
        int differing = 0;
        for (int i = 0; i < w * h * 3; i += 3)
            if (std::abs(a[i] - b[i]) > 4 || std::abs(a[i + 1] - b[i + 1]) > 4 ||
                std::abs(a[i + 2] - b[i + 2]) > 4)
                ++differing;
        stbi_image_free(a);
        stbi_image_free(b);
        // Rounding of pre-transformed vertices moves a few edge pixels at most.
        EXPECT_LT(differing, w * h / 500) << single << " vs " << merged;
        if (!HasFailure()) {
            std::filesystem::remove(single);
            std::filesystem::remove(merged);
        }
    }

    Engine engine;
    std::unique_ptr<XvfbDisplay> display;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> gl;
};

TEST_F(GlBatchingTest, MergedAndInstancedDrawsShowTheSamePictureAsSingleDraws) {
    Add("Ground", MeshFactory::Plane({40, 40}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0}, nullptr,
        Checker())
        ->castShadows = false;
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
    for (float x = -12; x <= 12; x += 3, cones += 3) {
        Cone({x, 0, 2}, 10 * x);
        Cone({x, 0, -30}, 20 * x);
        Cone({x * 3, 0, 40}, 5 * x);
    }
    struct Case {
        const char* view;
        Vector3 from, at;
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
        merged.push_back(Shot(("seen" + std::to_string(merged.size())).c_str(), draws));
        const int culled = gl->stats().culled;
        if (c.culled >= 0)
            EXPECT_EQ(culled, c.culled);
        else
            EXPECT_TRUE(culled > 0 && culled < cones) << culled;
        // Nothing moved: the copy of what is seen is not sent again.
        const long long copies = gl->batchCopiesSent();
        engine.Step(1.0 / 60);
        EXPECT_EQ(gl->batchCopiesSent(), copies);
        EXPECT_EQ(gl->stats().culled, culled);
    }
    gl->setMerging(false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].view);
        cam.setPosition(cases[i].from);
        cam.LookAt(cases[i].at);
        ExpectSamePicture(Shot(("all" + std::to_string(i)).c_str(), draws), merged[i]);
    }
}

TEST_F(GlBatchingTest, TheShadowPassDrawsOnlyCastersInTheLightsView) {
    Add("Ground", MeshFactory::Plane({40, 40}), Color(0.8f, 0.8f, 0.8f), {0, 0, 0})->castShadows =
        false;
    MeshRenderer* crate =
        Add("Crate", MeshFactory::Box({1, 1, 1}), Color(0.8f, 0.2f, 0.1f), {0, 0.5f, 0});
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
    engine.Step(1.0 / 60);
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
        {"the camera moved",
         [](Transform&, Transform& v) {
             v.setPosition({3, 5, -10});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long reuses = gl->shadowMapReuses();
        c.change(crate->transform(), cam);
        engine.Step(1.0 / 60);
        EXPECT_EQ(gl->shadowMapReuses(), reuses + (c.redrawn ? 0 : 1));
        EXPECT_EQ(gl->stats().shadowDrawCalls, c.redrawn ? 1 : 0);
    }
}

}  // namespace
}  // namespace cs
