// One engine frame of a busy scene, and finds by name as the scene grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace cs {
namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};
struct Counter : Component {
    int frames = 0;
    void Update() override { ++frames; }
};
struct Sleeper : Component {
    Routine Doze() {
        for (;;) co_await WaitForSeconds(1e9);
    }
};

// 1,000 objects with two updating components each, and 100 routines waiting.
void BM_Frame(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scene();
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = scene.CreateGameObject("Object" + std::to_string(i));
        go->AddComponent<Spinner>();
        go->AddComponent<Counter>();
        if (i % 10 == 0) {
            auto* s = go->AddComponent<Sleeper>();
            s->StartCoroutine(s->Doze());
        }
    }
    engine.Step(1.0 / 60);  // starts and list building happen once, here
    for (auto _ : state) engine.Step(1.0 / 60);
    benchmark::DoNotOptimize(scene.Find("Object0")->GetComponent<Counter>()->frames);
    state.counters["routines"] = static_cast<double>(scene.routineCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The object sought sits in the middle of scene order; half the others share
// names with inactive twins so the index has real buckets to walk.
void BM_FindByName(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.scene();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = scene.CreateGameObject("Object" + std::to_string(i / 2));
        if (i % 2 == 0) go->SetActive(false);
    }
    const std::string wanted = "Object" + std::to_string(n / 4);
    scene.Find(wanted);  // the index is brought up to date once
    for (auto _ : state) benchmark::DoNotOptimize(scene.Find(wanted));
}
BENCHMARK(BM_FindByName)->Arg(1000)->Arg(10000)->Arg(100000);

// n objects destroyed together, as a level unloads: roots, most of them in the
// one "Untagged" bucket and sharing a few names, some with a child. Linear in n.
void BM_DestroyObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        Scene& scene = engine->scene();
        std::vector<GameObject*> objects;
        objects.reserve(n);
        for (int i = 0; i < n; ++i) {
            GameObject* go = scene.CreateGameObject("Cone" + std::to_string(i % 16));
            if (i % 10 == 0) go->setTag("Break");
            if (i % 4 == 0) scene.CreateGameObject("Light", &go->transform());
            objects.push_back(go);
        }
        state.ResumeTiming();
        for (GameObject* go : objects) scene.Destroy(go);
        scene.FlushDestroyed();
        benchmark::DoNotOptimize(scene.objectCount());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
