// What the parking sensors cost: the real level scene, level 3, the car
// standing in its bay with the back wall a metre behind it, so both
// bumpers' rays run every step and the rear ones hit. Timed two ways: the
// sensors' own physics step alone (their ray casts and the bars), and whole
// frames with the sensors switched on and off. Run by hand:
//   bench_sensors [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameRig.h"
#include "level/ParkingSensors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/DrivingAidPrefs.h"

namespace cs {
namespace {

constexpr double kDt = 1.0 / 60;

struct ParkedNearWall {
    explicit ParkedNearWall(SensorMode mode) {
        Screen::SetSize(1280, 720);
        DrivingAidPrefs::setSensorMode(mode);
        ready = rig.StartLevel(3);
        rig.engine.Step(kDt);  // the level places the car in its first frame
        auto* car = ready ? rig.engine.scene().FindObjectOfType<VehicleController>() : nullptr;
        sensors = rig.engine.scene().FindObjectOfType<ParkingSensors>();
        ready = car && sensors;
        if (!ready) return;
        // Level 3's bay is at z = -14 with its back wall at z = -18.6.
        car->transform().setPosition({0, 0.1f, -15.4f});
        car->transform().setRotation(math::Euler(0, 0, 0));
        Input::SetAxis("Vertical", 0);
        Input::SetAxis("Horizontal", 0);
        for (int i = 0; i < 120; ++i) rig.engine.Step(kDt);  // settled on its springs
    }
    GameRig rig;
    ParkingSensors* sensors = nullptr;
    bool ready = false;
};

void BM_SensorsStep(benchmark::State& state) {
    ParkedNearWall level(SensorMode::On);
    if (!level.ready || !level.sensors->working()) {
        state.SkipWithError("level 3 did not start with working sensors");
        return;
    }
    const long long before = AllocationCount();
    for (auto _ : state) level.sensors->FixedUpdate();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - before) / steps;
    state.counters["rear_m"] = level.sensors->rear();
    state.counters["front_m"] = level.sensors->front();
}

// Arg 0: sensors off, 1: on.
void BM_LevelFrameParked(benchmark::State& state) {
    ParkedNearWall level(state.range(0) ? SensorMode::On : SensorMode::Off);
    if (!level.ready) {
        state.SkipWithError("level 3 did not start with a car");
        return;
    }
    const long long before = AllocationCount();
    for (auto _ : state) level.rig.engine.Step(kDt);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["sensors_working"] = level.sensors->working() ? 1 : 0;
}

BENCHMARK(BM_SensorsStep)->Unit(benchmark::kMicrosecond)->MinTime(1);
// 1200 frames: 20 s, inside the level's 25 s, so the level still runs.
BENCHMARK(BM_LevelFrameParked)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
