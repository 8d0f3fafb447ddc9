// Counts heap allocations while frames run: steady play must make none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"

namespace {
// Atomic because operator new can be called from any thread of the program.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator new for the whole test program, so the count takes in allocations
// made by the engine and the standard library too. malloc(0) may return null, so a size of 0 asks
// for 1 byte.
void* operator new(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined, the compiler sees free() meet new and warns.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form must be replaced along with the plain one, since both have to give back memory
// that came from malloc.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace cs {
namespace {

struct Mover : Component {
    void FixedUpdate() override { transform().Translate({0, 0, Time::deltaTime()}); }
    void Update() override { transform().Rotate({0, 1, 0}); }
    void LateUpdate() override { found = scene().FindObjectOfType<Mover>() != nullptr; }
    Scene& scene() const { return gameObject().scene(); }
    Routine Wait() {
        for (;;) co_await WaitForSeconds(0.05);
    }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
    bool found = false;
};

TEST(SteadyFrameTest, FramesOfASettledSceneAllocateNothing) {
    Engine engine;
    Scene& scene = engine.scene();
    for (int i = 0; i < 50; ++i) {
        GameObject* parent = scene.CreateGameObject("Car" + std::to_string(i));
        parent->setTag("Player");
        auto* m = parent->AddComponent<Mover>();
        m->StartCoroutine(m->Wait());
        m->StartCoroutine(m->Tick());
        scene.CreateGameObject("Wheel", &parent->transform())->AddComponent<Mover>();
    }
    // Built before counting starts, so making the string is not measured.
    const std::string name = "Car25";
    // Five steps of 1/60 s come to about 0.083 s, longer than the 0.05 s wait, so first-time work
    // in the wait, the lookups and the frame is done before counting.
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    scene.Find(name);
    scene.FindWithTag("Player");

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0 / 60);
        scene.Find(name);
        scene.FindWithTag("Player");
    }
    // Counting stops before the checks, because the test macros may allocate themselves.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // 50 cars with two endless routines each make 100, which shows that the quiet frames did not
    // come from routines having ended.
    EXPECT_EQ(scene.routineCount(), 100u);
}

}  // namespace
}  // namespace cs
