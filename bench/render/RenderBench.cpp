// A demo-like parking lot drawn through the real window and GL backend:
// frames per second, draw calls per frame and heap allocations per frame in
// steady rendering, at 640x360, 1280x720 and 1920x1080. Run by hand (starts
// its own Xvfb when DISPLAY is unset):
//   bench_render [--benchmark_min_time=3]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "AllocationCounter.h"
#include "BenchDisplay.h"
#include "platform/core/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/SdlWindow.h"

namespace cs {
namespace {

// Each call makes a fresh material, so two objects given the same colour still hold separate
// Material objects. That matters to anyone comparing draw calls with merging on and off.
MaterialRef Colour(Color c, TextureRef texture = nullptr, Vector2 tiling = {1, 1}) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->texture = std::move(texture);
    m->tiling = tiling;
    return m;
}

// An asphalt-like speckle, made in code so the bench needs no assets.
TextureRef Asphalt() {
    // The seed is fixed and the arithmetic wraps at 32 bits, so every run gets the same picture.
    // The top byte modulo 40 gives 0 to 39, so greys run from 70 to 109: the first step leaves 5
    // in the top byte, hence a pixel of 75.
    const int n = 128;
    std::vector<uint8_t> px(n * n * 4);
    uint32_t seed = 12345;
    for (int i = 0; i < n * n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        uint8_t v = static_cast<uint8_t>(70 + (seed >> 24) % 40);
        px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = v;
        px[i * 4 + 3] = 255;
    }
    return std::make_shared<Texture>(n, n, std::move(px));
}

// The position is local to the parent. The wheels are placed relative to the car this way and
// follow it when Frame moves it.
GameObject* Add(Engine& e, const char* name, MeshRef mesh, MaterialRef mat, Vector3 pos,
                Transform* parent = nullptr) {
    GameObject* go = e.scene().CreateGameObject(name, parent);
    go->transform().setLocalPosition(pos);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = std::move(mat);
    return go;
}

// Build must succeed before Frame is called or sun and gl are used, since all three pointers are
// null until then. Members die in reverse order, so the renderer goes before the window it was
// built on.
struct Demo {
    Demo(int width, int height)
        : window{WindowOptions{width, height, false, "render bench", false}} {}
    Engine engine;
    SdlWindow window;
    std::unique_ptr<GlRenderer> gl;
    DrawList2D hud;
    GameObject* car = nullptr;
    Light* sun = nullptr;

    bool Build() {
        if (!window.Open()) return false;
        // Without this a frame could wait for its pacing slot, and the wait would be timed as if
        // it were work.
        window.setFramePacing(false);
        gl = std::make_unique<GlRenderer>(window);
        if (!gl->Init()) return false;

        GameObject* cam = engine.scene().CreateGameObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 6, -14});
        cam->transform().LookAt(Vector3(0, 0, 2));
        cam->AddComponent<Camera>()->clearColor = Color(0.55f, 0.7f, 0.9f);
        GameObject* light = engine.scene().CreateGameObject("Sun");
        light->transform().setEulerAngles({50, 30, 0});
        sun = light->AddComponent<Light>();
        auto* env = engine.scene().CreateGameObject("Environment")->AddComponent<Environment>();
        env->fog = true;

        Add(engine, "Lot", MeshFactory::Plane({80, 80}, {16, 16}), Colour({1, 1, 1}, Asphalt()),
            {0, 0, 0});
        // Eight bays 2.6 apart, centred on x = 0: the first stands at -9.1 and the last at -9.1 +
        // 7 * 2.6 = 9.1.
        for (int i = 0; i < 8; ++i) {
            GameObject* bay = Add(engine, "Bay", MeshFactory::ParkingBay(),
                                  Colour({0.95f, 0.95f, 0.9f}), {-9.1f + i * 2.6f, 0, 8});
            bay->GetComponent<MeshRenderer>()->castShadows = false;
        }
        // Two rows of ten, at z = 2 and z = 14, with x from -12 to 12.3. Green rises by 0.02 a
        // crate, so no two crates share a colour.
        for (int i = 0; i < 20; ++i) {
            float x = -12.f + (i % 10) * 2.7f, z = i < 10 ? 2.f : 14.f;
            Add(engine, "Crate", MeshFactory::Box({1, 1, 1}),
                Colour({0.8f, 0.4f + 0.02f * i, 0.1f}), {x, 0.5f, z});
        }
        car = Add(engine, "Car", MeshFactory::CarBody(), Colour({0.75f, 0.1f, 0.1f}), {0, 0, -2});
        // Bit 0 of i picks the side and i < 2 the front pair, so i = 1 lands at (0.8, 0.33, 1.3).
        // The height equals the wheel radius, which rests the wheels on the ground.
        for (int i = 0; i < 4; ++i) {
            Vector3 at((i % 2 ? 0.8f : -0.8f), 0.33f, (i < 2 ? 1.3f : -1.3f));
            Add(engine, "Wheel", MeshFactory::Cylinder(0.33f, 0.25f, 16, Axis::X),
                Colour({0.1f, 0.1f, 0.1f}), at, &car->transform());
        }
        // A HUD-like layer: a bar, buttons and a minimap frame.
        for (int i = 0; i < 12; ++i)
            hud.AddQuad({20.f + i * 70.f, 650, 60, 50}, {0, 0, 1, 1}, Color(0.2f, 0.6f, 0.9f, 0.8f),
                        nullptr);
        hud.AddQuad({1000, 20, 260, 180}, {0, 0, 1, 1}, Color(0, 0, 0, 0.5f), nullptr);
        engine.scene().Registry<ScreenLayers>().Add(&hud, 0);

        engine.AddSubsystem(&window);
        engine.AddSubsystem(gl.get());
        return true;
    }
    // The body runs before any member is destroyed, so the engine is still there to take the
    // layer's pointer out before hud goes.
    ~Demo() { engine.scene().Registry<ScreenLayers>().Remove(&hud); }

    void Frame(int n) {
        // The car drives a slow circle, so bounds and shadows follow a moving object.
        const float a = n * 0.01f;
        // x swings by 4 and z by 2 around (0, -2), and 57.3 turns radians into degrees. At n = 157
        // the car is near (4, 0, -2) with a yaw of about 90; a full lap takes about 628 frames.
        car->transform().SetPositionAndRotation({std::sin(a) * 4, 0, -2 + std::cos(a) * 2},
                                                math::Euler(0, a * 57.3f, 0));
        engine.Step(1.0 / 60);
    }
};

void BM_DemoFrame(benchmark::State& state, bool shadows) {
    // A null result means there is a display; otherwise the text says why not, and the benchmark
    // is skipped with it.
    if (const char* why = EnsureBenchDisplay()) {
        state.SkipWithError(why);
        return;
    }
    Demo demo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!demo.Build()) {
        state.SkipWithError("no window or GL");
        return;
    }
    // Set after Build, which creates the light.
    demo.sun->shadows = shadows;
    demo.gl->setMerging(!BenchFlag("CS_BENCH_NO_MERGING"));  // 1: each its own draw
    // n runs on through the warm-up, the screenshot and the timed loop, so the car never jumps
    // between them.
    int n = 0;
    for (; n < 60; ++n) demo.Frame(n);  // first uploads and buffer growth
    // The screenshot frame comes before the first allocation reading, which keeps its cost out of
    // the figures.
    if (const char* shot = std::getenv("CS_BENCH_SCREENSHOT")) {
        demo.gl->RequestScreenshot(shot);
        demo.Frame(n++);
    }
    const long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        demo.Frame(n++);
        ++frames;
    }
    // Read before the counters are filled in, because adding entries to that map allocates too.
    const long long allocations = AllocationCount() - before;
    // kIsRate divides the frame count by the elapsed time, which is wall time here because of
    // UseRealTime.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = demo.gl->stats().drawCalls;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}

// Each Args pair is the width and height that BM_DemoFrame reads as range(0) and range(1).
BENCHMARK_CAPTURE(BM_DemoFrame, shadows, true)
    ->Args({640, 360})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_DemoFrame, no_shadows, false)
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
}  // namespace cs

// The one main of the bench program; the other benchmarks register themselves and run from it, and
// a second main would not link.
BENCHMARK_MAIN();
