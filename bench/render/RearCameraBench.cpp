// What the reversing camera costs: the real level scene, level 3, in a
// 1280x720 window, the car backing round in circles at full lock, so the
// rear camera draws its inset and its guide lines every frame. Timed with
// the camera off (Arg 0) and on (Arg 1): the frame's wall time, the
// process's CPU time a frame (all threads, as --stats counts it), the draw
// calls of the last frame and the heap allocations a frame, which should
// be none. Frame pacing is off, every frame is drawn. Run by hand:
//   bench_render --benchmark_filter=RearCamera
#include <benchmark/benchmark.h>

#include <ctime>

#include "AllocationCounter.h"
#include "BenchDisplay.h"
#include "BenchWindow.h"
#include "GameRig.h"
#include "level/ReversingCamera.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"

namespace cs {
namespace {

constexpr int kSettleFrames = 180;  // reverse engaged, uploads done, the chase camera settled

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RearCameraFrame(benchmark::State& state) {
    BenchWindow bench("rear camera");
    if (bench.error()) {
        state.SkipWithError(bench.error());
        return;
    }
    GlRenderer& gl = bench.gl;
    GameRig& rig = *bench.rig;
    if (!rig.StartLevel(3)) {
        state.SkipWithError("level 3 did not load");
        return;
    }
    rig.engine.Step(1.0 / 60);
    auto* rear = rig.engine.scene().FindObjectOfType<ReversingCamera>();
    if (!rear) {
        state.SkipWithError("the level has no reversing camera");
        return;
    }
    rear->setEnabled(state.range(0) != 0);
    Input::SetAxis("Vertical", -0.5f);
    Input::SetAxis("Horizontal", 1.f);
    for (int i = 0; i < kSettleFrames; ++i) rig.engine.Step(1.0 / 60);
    const long long before = AllocationCount();
    const double cpuBefore = ProcessCpuSeconds();
    long long frames = 0;
    for (auto _ : state) {
        rig.engine.Step(1.0 / 60);
        ++frames;
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const long long allocations = AllocationCount() - before;
    Input::SetAxis("Vertical", 0);
    Input::SetAxis("Horizontal", 0);
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["inset_shown"] = rear->showing() ? 1 : 0;
    state.counters["draw_calls"] = gl.stats().drawCalls;
    state.counters["cpu_ms_per_frame"] = cpu * 1e3 / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}

BENCHMARK(BM_RearCameraFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
}  // namespace cs
