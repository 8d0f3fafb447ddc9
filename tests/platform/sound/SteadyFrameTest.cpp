/*
 * Replaces the program's global operator new with a counting one and checks that 120 sound updates
 * make no heap allocation while eight looping sources move and change volume and pitch. The
 * counter covers the whole program, so whatever allocates between its two readings fails the test,
 * not just sound code. Objects, clips and one first update therefore come before the first
 * reading.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SoundTestClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sound/AudioListener.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SilentDevice.h"
#include "platform/sound/SoundSystem.h"

// Counts every heap allocation in this test program.
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    ++gAllocations;
    // malloc(0) may return null without having failed; asking for one byte instead makes null mean
    // out of memory.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace cs {
namespace {

TEST(SteadyFrameTest, SoundFramesAllocateNothingWhileSourcesPlayMoveAndChange) {
    Engine engine;
    SoundSystem sound(std::make_unique<SilentDevice>());
    engine.AddSubsystem(&sound);
    GameObject* ear = CreateGameObject("Camera");
    ear->AddComponent<AudioListener>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto* s = CreateGameObject("Source")->AddComponent<AudioSource>();
        s->clip = TestClip(0.5);
        s->loop = true;
        s->spatialBlend = 1.f;
        s->Play();
        // Ten seconds outlast the 121 updates, about two seconds in all, so the one-shots never
        // end while allocations are counted.
        s->PlayOneShot(TestClip(10.0));
        sources.push_back(s);
    }
    sound.Update(1.0 / 60);
    long before = gAllocations;
    for (int frame = 0; frame < 120; ++frame) {
        ear->transform().setPosition(Vector3(frame * 0.1f, 0, 0));
        for (AudioSource* s : sources) {
            s->transform().setPosition(Vector3(0, 0, frame * 0.2f));
            s->volume = 0.5f + 0.004f * frame;
            s->pitch = 1.f + 0.01f * frame;
        }
        sound.Update(1.0 / 60);
    }
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_TRUE(sources[0]->isPlaying());
}

}  // namespace
}  // namespace cs
