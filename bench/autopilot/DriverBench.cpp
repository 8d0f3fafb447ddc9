// The autopilot in the shipped levels: planning time for every target of
// every level with every car, planned from the level's start and then from
// the bay before; and the cost of one frame of driving (hatchback), tracker
// alone and the whole autopilot, with the heap allocations it makes (none
// is the goal).
//   bench_autopilot_driver [--benchmark_filter=Plan/Level04]
//   bench_autopilot_driver --benchmark_filter='Plan/.*/Hatchback'
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "LevelSession.h"
#include "autopilot/driver/Autopilot.h"
#include "autopilot/driver/LevelWorld.h"
#include "autopilot/driver/PathTracker.h"
#include "data/CarsInfo.h"
#include "platform/core/GameObject.h"
#include "progress/LevelsInfo.h"

namespace cs::autopilot {
namespace {

struct ShippedTarget {
    std::string name;  // "Level04/Bay1/Suv"
    PlanWorld world;
    CarShape car;
    Pose start;
    std::vector<Pose> goals;
};

// Every target of every level with every car, each starting where the one
// before was reached.
std::vector<ShippedTarget> ShippedTargets() {
    std::vector<ShippedTarget> out;
    int levels = 0;
    {
        levelcheck::LevelSession probe(1, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
        probe.Step();
        levels = LevelsInfo::LevelsCount;
    }
    const CarsInfo garage;
    for (int level = 1; level <= levels; ++level)
        for (const CarInfo& model : garage.cars()) {
            levelcheck::LevelSession session(level, model.id, CURBSIDE_ASSET_DIR,
                                             CURBSIDE_GENERATED_DIR);
            const GameObject* car = session.WaitForCar();
            if (!car) continue;
            const LevelWorld world = ReadLevelWorld(*car);
            Pose start = RearAxlePose(*car, world.car);
            for (const TargetGoal& target : world.targets) {
                char name[96];
                std::snprintf(name, sizeof name, "Level%02d/%s/%s", level, target.name.c_str(),
                              car->name().c_str());
                out.push_back({name, world.world, world.car.shape, start, target.goals});
                const PlanResult r = Plan(world.world, world.car.shape, start, target.goals);
                if (r.found) start = {r.path.back().x, r.path.back().z, r.path.back().heading};
            }
        }
    return out;
}

void PlanTarget(benchmark::State& state, const ShippedTarget& t) {
    PlanResult r;
    for (auto _ : state) {
        r = Plan(t.world, t.car, t.start, t.goals);
        benchmark::DoNotOptimize(r.path.data());
    }
    state.counters["found"] = r.found;
    state.counters["expansions"] = r.expansions;
    state.counters["length_m"] = r.length;
}

// The tracker's step along level 1's planned path (the first target), the
// car moved along it.
void TrackerStep(benchmark::State& state, const ShippedTarget& t) {
    const PlanResult plan = Plan(t.world, t.car, t.start, t.goals);
    if (!plan.found) return state.SkipWithError("level 1 has no plan");
    PathTracker tracker;
    tracker.Follow(plan.path);
    CarMotion m;
    m.speed = 2;
    m.wheelBase = t.car.wheelBase;
    size_t i = 0;
    const long long before = AllocationCount();
    for (auto _ : state) {
        const PathPoint& p = plan.path[i];
        m.pose = {p.x + 0.05, p.z, p.heading};
        benchmark::DoNotOptimize(tracker.Step(m));
        i = (i + 1) % (plan.path.size() / 2);  // on the way, not yet stopping
    }
    state.counters["allocations_per_step"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// The whole autopilot's frame on level 1 while it drives (the physics not stepped).
void AutopilotFrame(benchmark::State& state) {
    levelcheck::LevelSession session(1, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
    GameObject* car = session.WaitForCar();
    if (!car) return state.SkipWithError("level 1 did not start");
    Autopilot& pilot = Autopilot::For(*car);
    pilot.Engage();
    for (int f = 0; f < 90; ++f) session.Step();
    const long long before = AllocationCount();
    for (auto _ : state) pilot.Drive();
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["driving"] = pilot.status() == Autopilot::Status::Driving;
}

}  // namespace
}  // namespace cs::autopilot

int main(int argc, char** argv) {
    using namespace cs::autopilot;
    static const std::vector<ShippedTarget> targets = ShippedTargets();
    for (const ShippedTarget& t : targets)
        benchmark::RegisterBenchmark(("Plan/" + t.name).c_str(), PlanTarget, t)
            ->Unit(benchmark::kMillisecond);
    if (!targets.empty()) benchmark::RegisterBenchmark("TrackerStep", TrackerStep, targets.front());
    benchmark::RegisterBenchmark("AutopilotFrame", AutopilotFrame);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
