// Planning time for each of the planner tests' built car parks, with the
// expansions and the path it found as counters.
#include <benchmark/benchmark.h>

#include "TestWorlds.h"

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
BENCHMARK_CAPTURE(PlanCaseBench, WalledInBay, test::WalledInBay())->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cs::autopilot

BENCHMARK_MAIN();
