// The garage's navigation and the driver's hand IK on the real assets: the
// navigation mesh build of the main menu's garage, a path query across it,
// the walking character's frame, and one car driver's IK pass. Each steady
// case reports its heap allocations per iteration: none, except the
// walker's one "arrived" log line at the end of each walk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "AllocationCounter.h"
#include "GameRig.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/SceneNavigation.h"
#include "platform/serialize/SceneLoader.h"

namespace cs {
namespace {

constexpr double kDt = 1.0 / 60.0;

struct Garage {
    GameRig rig;
    bool ready = false;
    Garage() {
        ready = rig.LoadScene("MainMenu");
        if (ready) rig.engine.Step(kDt);  // Starts: the walker asks for the mesh
    }
    Transform* Spot(int i) {
        GameObject* go = rig.engine.scene().Find("Spot" + std::to_string(i));
        return go ? &go->transform() : nullptr;
    }
};

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_iter"] =
        double(AllocationCount() - before) / double(std::max<int64_t>(1, state.iterations()));
}

void BM_GarageNavMeshBuild(benchmark::State& state) {
    Garage g;
    if (!g.ready) return state.SkipWithError("MainMenu did not load");
    const NavMesh* mesh = nullptr;
    for (auto _ : state) mesh = SceneNavigation::Rebuild(g.rig.engine.scene());
    if (!mesh) return state.SkipWithError("no mesh");
    state.counters["polygons"] = mesh->polygonCount();
}
BENCHMARK(BM_GarageNavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_GaragePathQuery(benchmark::State& state) {
    Garage g;
    const NavMesh* mesh = g.ready ? SceneNavigation::For(g.rig.engine.scene()) : nullptr;
    Transform *from = g.Spot(0), *to = g.Spot(4);
    if (!mesh || !from || !to) return state.SkipWithError("no garage mesh or spots");
    Vector3 corners[AICharacterControl::kMaxCorners];
    int count = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        count = mesh->FindPath(from->position(), to->position(), corners,
                               AICharacterControl::kMaxCorners);
        benchmark::DoNotOptimize(corners);
    }
    ReportAllocations(state, before);
    state.counters["corners"] = count;
}
BENCHMARK(BM_GaragePathQuery)->Unit(benchmark::kMicrosecond);

// The walker's Update each frame, walking from car 0's spot to car 4's and back.
void BM_GarageAgentFrame(benchmark::State& state) {
    Garage g;
    GameObject* walker = g.ready ? g.rig.engine.scene().Find("GarageWalker") : nullptr;
    auto* agent = walker ? walker->GetComponent<AICharacterControl>() : nullptr;
    Transform *a = g.Spot(0), *b = g.Spot(4);
    if (!agent || !a || !b) return state.SkipWithError("no walker or spots");
    agent->SetTarget(a);
    for (int i = 0; i < 2; ++i) agent->Update();  // the first plans allocate nothing either
    const long long before = AllocationCount();
    for (auto _ : state) {
        if (agent->arrived()) agent->SetTarget(agent->target.get() == a ? b : a);
        agent->Update();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GarageAgentFrame)->Unit(benchmark::kMicrosecond);

// One driver's IK pass: both hands to the wheel's grips through IKControl.
void BM_DriverIKFrame(benchmark::State& state) {
    GameRig rig;
    TemplateRef car = LoadTemplate("cars/Saloon");
    GameObject* go = car ? Instantiate(car, Vector3(0), Quaternion(1, 0, 0, 0)) : nullptr;
    Animator* driver = go ? go->GetComponentInChildren<Animator>() : nullptr;
    if (!driver) return state.SkipWithError("no driver");
    rig.engine.Step(kDt);  // Starts: IKControl takes the grips
    const long long before = AllocationCount();
    for (auto _ : state) {
        driver->ApplyPose();
        driver->SolveIK();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DriverIKFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
