#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "SoundTestClips.h"
#include "platform/core/Log.h"
#include "platform/sound/OpenAlDevice.h"
#include "platform/sound/SilentDevice.h"

namespace cs {
namespace {

// OpenAL Soft reads its driver list once, on first use: ask for its "null"
// output (mixes in real time, plays nothing) before any test touches it, so
// the default-device case runs on machines without a sound card. A driver
// chosen by whoever runs the tests wins.
const bool kNullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

enum class Op { Play, Pause, Resume, Stop, Pitch, Loop, Clip };

struct Step {
    int frame;  // applied before this frame is mixed
    Op op;
    float value = 0;
};

const char* StateName(VoiceState s) {
    return s == VoiceState::Playing ? "playing" : s == VoiceState::Paused ? "paused" : "stopped";
}

void Apply(AudioDevice& d, VoiceId v, const Step& s, const AudioClipRef& other) {
    switch (s.op) {
        case Op::Play:
            d.Play(v);
            break;
        case Op::Pause:
            d.Pause(v);
            break;
        case Op::Resume:
            d.Resume(v);
            break;
        case Op::Stop:
            d.Stop(v);
            break;
        case Op::Pitch:
            d.SetPitch(v, s.value);
            break;
        case Op::Loop:
            d.SetLoop(v, s.value != 0);
            break;
        case Op::Clip:
            d.SetClip(v, other);
            break;
    }
}

TEST(BackendParityTest, SilentBackendReportsWhatOpenAlReportsForTheSameCalls) {
    auto openAl = OpenAlDevice::OpenLoopback();
    if (!openAl) GTEST_SKIP() << "this OpenAL has no loopback device";
    SilentDevice silent;
    AudioDevice* devices[] = {&silent, openAl.get()};

    AudioClipRef mono = TestClip(0.5);
    AudioClipRef stereo = TestClip(0.3, 2, 44100);
    const Step steps[] = {
        {0, Op::Play},
        {10, Op::Pause},  // hold at 1/6 s
        {20, Op::Resume},
        {25, Op::Pitch, 1.5f},
        {30, Op::Play},        // from the beginning again, at 1.5 ×
        {60, Op::Pitch, 1.f},  // ended at frame 50: a stopped voice stays stopped
        {61, Op::Resume},      // resuming a stopped voice does nothing
        {62, Op::Loop, 1},
        {62, Op::Play},
        {100, Op::Pause},  // looped once (0.5 s = 30 frames), paused at 8 frames in
        {105, Op::Stop},   // stop from pause rewinds
        {106, Op::Clip},   // stereo 44.1 kHz clip, still looping
        {107, Op::Play},
        {140, Op::Loop, 0},  // the 0.3 s clip wrapped at frame 124 and ends 3 frames on
        {150, Op::Pause},    // pausing a stopped voice does nothing
    };

    VoiceId voices[2];
    for (int i = 0; i < 2; ++i) {
        voices[i] = devices[i]->CreateVoice();
        ASSERT_NE(voices[i], 0u);
        devices[i]->SetClip(voices[i], mono);
    }
    size_t next = 0;
    for (int frame = 0; frame < 160; ++frame) {
        for (; next < std::size(steps) && steps[next].frame == frame; ++next)
            for (int i = 0; i < 2; ++i) Apply(*devices[i], voices[i], steps[next], stereo);
        for (AudioDevice* d : devices) d->Advance(1.0 / 60.0);
        VoiceState s0 = devices[0]->State(voices[0]);
        VoiceState s1 = devices[1]->State(voices[1]);
        ASSERT_EQ(s0, s1) << "after frame " << frame << ": silent " << StateName(s0) << ", OpenAL "
                          << StateName(s1);
        ASSERT_NEAR(devices[0]->Offset(voices[0]), devices[1]->Offset(voices[1]), 1e-3)
            << "after frame " << frame;
    }
}

// Only where a device opens: with OpenAL Soft's null driver that is every
// machine; with another driver and no sound card it is skipped.
TEST(BackendParityTest, DefaultDeviceKeepsStatesInRealTime) {
    ASSERT_TRUE(kNullDriver);
    auto device = OpenAlDevice::Open();
    if (!device) GTEST_SKIP() << "no audio output device opens here";
    AudioClipRef clip = TestClip(0.1);
    VoiceId v = device->CreateVoice();
    ASSERT_NE(v, 0u);
    device->SetClip(v, clip);
    device->Play(v);
    EXPECT_EQ(device->State(v), VoiceState::Playing);
    device->Pause(v);
    EXPECT_EQ(device->State(v), VoiceState::Paused);
    double held = device->Offset(v);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(device->Offset(v), held);
    device->Resume(v);
    EXPECT_EQ(device->State(v), VoiceState::Playing);
    // The clip ends on the device's own clock, a little after its length.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (device->State(v) == VoiceState::Playing && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(device->State(v), VoiceState::Stopped);
    EXPECT_EQ(device->Offset(v), 0.0);
}

}  // namespace
}  // namespace cs
