// Level 2 with 1,600 of the game's cones (ConeField.h) in a real 1280x720
// window, the car standing at its start and every cone asleep: what a frame
// costs the main thread when the world is large and still. Counts each
// steady frame's heap allocations (there should be none) and what the
// frame drew. Frame pacing is off, every frame is drawn, at medium quality.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchDisplay.h"
#include "BenchWindow.h"
#include "ConeField.h"
#include "GameRig.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/OnDemandRendering.h"
#include "platform/serialize/SceneLoader.h"

namespace cs {
namespace {

// Starts, uploads, and the cones settling on the ground until they sleep
// (Bullet puts a body to sleep after two still seconds).
constexpr int kSettleFrames = 300;

void BM_ConeField(benchmark::State& state) {
    // Medium, as the game takes on a software renderer, without stepping down mid-run.
    BenchWindow bench("cone field", QualitySetting::Medium);
    if (bench.error()) {
        state.SkipWithError(bench.error());
        return;
    }
    GlRenderer& gl = bench.gl;
    GameRig& rig = *bench.rig;
    if (!rig.StartLevel(2)) {
        state.SkipWithError("the level did not load");
        return;
    }
    const TemplateRef cone = LoadTemplate("props/Cone");
    if (!cone) {
        state.SkipWithError("no cone template");
        return;
    }
    for (Vector2 p : ConeFieldSpots()) Instantiate(cone, {p.x, 0.f, p.y}, Quaternion(1, 0, 0, 0));
    const bool onDemand = OnDemandRendering::redrawOnlyOnChange();
    OnDemandRendering::setRedrawOnlyOnChange(false);
    for (int i = 0; i < kSettleFrames; ++i) rig.engine.Step(1.0 / 60);
    const long long before = AllocationCount();
    const long long copies = gl.batchCopiesSent();
    long long frames = 0;
    for (auto _ : state) {
        rig.engine.Step(1.0 / 60);
        ++frames;
    }
    const long long allocations = AllocationCount() - before;
    OnDemandRendering::setRedrawOnlyOnChange(onDemand);
    const FrameStats& s = gl.stats();
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    // Asleep cones and a still camera: what is seen is never sent again.
    state.counters["copies_sent"] = static_cast<double>(gl.batchCopiesSent() - copies);
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["culled"] = s.culled;
}

BENCHMARK(BM_ConeField)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
}  // namespace cs
