// The real demo scene (assets/scenes/Demo.json), and the level scene with
// its largest level playing, loaded by the game's own loader with the
// subsystems the game runs, drawn at 1280x720 in a real
// window, frame pacing off. The car drives a slow circle so the camera,
// shadows and culling move as in play. Reports frames per second, draw calls
// per frame and heap allocations per frame once everything is uploaded.
// CS_BENCH_SCREENSHOT=FILE saves one steady frame to look at;
// CS_BENCH_NO_MERGING=1 draws every renderer on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "BenchDisplay.h"
#include "BenchWindow.h"
#include "GameRig.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"

namespace cs {
namespace {

// Long enough for the camera to settle behind the car and every mesh,
// texture and glyph atlas to reach the GPU.
constexpr int kWarmUpFrames = 120;

// 0 loads the demo lot; a level number plays that level in Level1.
void BM_Scene(benchmark::State& state, int level, bool shadows) {
    BenchWindow bench("render bench");
    if (bench.error()) {
        state.SkipWithError(bench.error());
        return;
    }
    GlRenderer& gl = bench.gl;
    // CS_BENCH_NO_MERGING=1: every renderer its own draw, to compare.
    gl.setMerging(!BenchFlag("CS_BENCH_NO_MERGING"));
    GameRig& rig = *bench.rig;
    if (level == 0 ? !rig.LoadScene("Demo") : !rig.StartLevel(level)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    if (!shadows)
        for (Light* light : rig.engine.scene().FindObjectsOfType<Light>()) light->shadows = false;
    Input::SetAxis("Vertical", 0.35f);
    Input::SetAxis("Horizontal", 1.f);

    for (int i = 0; i < kWarmUpFrames; ++i) rig.engine.Step(1.0 / 60);
    if (const char* shot = std::getenv("CS_BENCH_SCREENSHOT")) {
        gl.RequestScreenshot(shot);
        rig.engine.Step(1.0 / 60);
    }
    const long long before = AllocationCount();
    long long frames = 0, drawCalls = 0;
    for (auto _ : state) {
        rig.engine.Step(1.0 / 60);
        drawCalls += gl.stats().drawCalls;
        ++frames;
    }
    const long long allocations = AllocationCount() - before;
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["renderer"] = gl.softwareRenderer() ? 1 : 0;  // 1: Mesa's software GL
}

BENCHMARK_CAPTURE(BM_Scene, demo_shadows, 0, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_Scene, demo_no_shadows, 0, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_Scene, level10_shadows, 10, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
}  // namespace cs
