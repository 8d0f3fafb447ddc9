// A steady flat screen of the main menu, headless: the loading screen (its
// wheel turning, the road scrolling under the car, a tip every three
// seconds) and the exit prompt (two touch buttons hit-testing every frame).
// Counts the heap allocations of the frames once the screen has settled.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameRig.h"
#include "frontend/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace cs {
namespace {

void BM_FlatScreen(benchmark::State& state, bool loading) {
    Screen::SetSize(1280, 720);
    GameRig rig;
    if (!rig.LoadScene("MainMenu")) {
        state.SkipWithError("no main menu scene");
        return;
    }
    for (int i = 0; i < 10; ++i) rig.engine.Step(1.0 / 60);
    MainMenu* menu = MainMenu::Instance.get();
    if (!menu || !menu->loadingPanel || !menu->exitPanel) {
        state.SkipWithError("the menu has no loading or exit panel");
        return;
    }
    menu->mainPanel->SetActive(false);
    (loading ? menu->loadingPanel : menu->exitPanel)->SetActive(true);
    // Starts, first layouts and the first tip change, then the steady frames.
    for (int i = 0; i < 240; ++i) rig.engine.Step(1.0 / 60);
    GameObject* road = FindGameObject("Road");
    const float roadFrom = road ? road->transform().position().x : 0;
    const long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        rig.engine.Step(1.0 / 60);
        ++frames;
    }
    const long long allocations = AllocationCount() - before;
    state.counters["frames"] = static_cast<double>(frames);
    // The proof that the screen ran: how far the road scrolled, world units.
    if (road) state.counters["road_scrolled"] = roadFrom - road->transform().position().x;
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}

BENCHMARK_CAPTURE(BM_FlatScreen, loading_screen, true)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_FlatScreen, exit_prompt, false)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
}  // namespace cs
