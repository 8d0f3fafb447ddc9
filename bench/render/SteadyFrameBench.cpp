// The game's own scenes drawn in a real 1280x720 window, as a player sees
// them: the main menu standing still, and level 1 driven (throttle and
// steering held). Counts the heap allocations of every frame once the scene
// has settled (its pictures, meshes and glyphs on the GPU); a steady frame
// should make none. Frame pacing is off, every frame is drawn.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDisplay.h"
#include "BenchWindow.h"
#include "GameRig.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/OnDemandRendering.h"

namespace cs {
namespace {

constexpr int kSettleFrames = 180;  // starts, first layouts, uploads, the camera settling

void BM_SteadyFrame(benchmark::State& state, bool level) {
    BenchWindow bench("steady frames");
    if (bench.error()) {
        state.SkipWithError(bench.error());
        return;
    }
    GlRenderer& gl = bench.gl;
    GameRig& rig = *bench.rig;
    if (!(level ? rig.StartLevel(1) : rig.LoadScene("MainMenu"))) {
        state.SkipWithError("the scene did not load");
        return;
    }
    if (level) {
        Input::SetAxis("Vertical", 0.5f);
        Input::SetAxis("Horizontal", 0.6f);
    }
    // A still menu is drawn every frame too (the game draws it only on a
    // change), so its drawing is counted; the scene turns that on as it starts.
    rig.engine.Step(1.0 / 60);
    const bool onDemand = OnDemandRendering::redrawOnlyOnChange();
    OnDemandRendering::setRedrawOnlyOnChange(false);
    for (int i = 0; i < kSettleFrames; ++i) rig.engine.Step(1.0 / 60);
    const long long before = AllocationCount();
    const long long drawnBefore = gl.drawnFrames();
    long long frames = 0;
    for (auto _ : state) {
        rig.engine.Step(1.0 / 60);
        ++frames;
    }
    const long long allocations = AllocationCount() - before;
    OnDemandRendering::setRedrawOnlyOnChange(onDemand);
    Input::SetAxis("Vertical", 0);
    Input::SetAxis("Horizontal", 0);
    state.counters["frames_drawn"] = static_cast<double>(gl.drawnFrames() - drawnBefore);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}

BENCHMARK_CAPTURE(BM_SteadyFrame, main_menu, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK_CAPTURE(BM_SteadyFrame, level_1_driving, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace
}  // namespace cs
