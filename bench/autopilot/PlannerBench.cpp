// Planning time for each of the planner tests' built car parks, with the
// expansions and the path it found as counters; and the two costs the
// search pays most often: a pose's collision test and a Reeds–Shepp length.
#include <benchmark/benchmark.h>

#include "TestWorlds.h"
#include "autopilot/planner/Footprint.h"
#include "autopilot/planner/ReedsShepp.h"

namespace cs::autopilot {
namespace {

void PlanCaseBench(benchmark::State& state, test::PlanCase c) {
    PlanResult r;
    for (auto _ : state) {
        r = Plan(c.world, CarShape{}, c.start, c.goals);
        benchmark::DoNotOptimize(r.path.data());
    }
    state.counters["found"] = r.found;
    state.counters["expansions"] = r.expansions;
    state.counters["direction_changes"] = r.directionChanges;
    state.counters["length_m"] = r.length;
}

BENCHMARK_CAPTURE(PlanCaseBench, StraightBay, test::StraightBay())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanCaseBench, ReverseBay, test::ReverseBay())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanCaseBench, ParallelSlot, test::ParallelSlot())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanCaseBench, TurnInALane, test::TurnInALane())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanCaseBench, CarParkLevel, test::CarParkLevel())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanCaseBench, WalledInBay, test::WalledInBay())->Unit(benchmark::kMillisecond);

// Across the lane by the parallel slot with less than a full drive of room
// either way: the search has to wriggle out first.
test::PlanCase TightStart() {
    test::PlanCase c = test::ParallelSlot();
    c.start = {-2.891377, 11.946746, 1.899335};
    return c;
}
BENCHMARK_CAPTURE(PlanCaseBench, TightStart, TightStart())->Unit(benchmark::kMillisecond);

// One pose test against the level-sized car park's 180-odd parked cars.
void CollisionCheckBench(benchmark::State& state) {
    test::PlanCase c = test::CarParkLevel();
    CollisionChecker checker(c.world, CarShape{}, 0.15);
    int i = 0, free = 0;
    for (auto _ : state) {
        Pose pose{-38 + (i * 7919 % 760) * 0.1, -38 + (i * 104729 % 760) * 0.1, i * 0.37};
        free += checker.IsFree(pose);
        ++i;
    }
    benchmark::DoNotOptimize(free);
}
BENCHMARK(CollisionCheckBench);

void ReedsSheppLengthBench(benchmark::State& state) {
    int i = 0;
    double sum = 0;
    for (auto _ : state) {
        Pose to{(i % 41 - 20) * 0.5, (i % 37 - 18) * 0.5, i * 0.37};
        sum += ReedsSheppLength({}, to, 5.0);
        ++i;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(ReedsSheppLengthBench);

}  // namespace
}  // namespace cs::autopilot

BENCHMARK_MAIN();
