/*
 * Checks how a vehicle's state becomes engine and impact sound. The first test calls the pitch and
 * volume formulas directly on hand-made states, with no engine running. The scene tests put a
 * VehicleController and a VehicleAudio on one car, step the engine and read the result from the
 * audio sources and from the silent device's voices. The static volumeScale is shared by all of
 * them, so it is put back after each scene test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SilentDevice.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/SoundTestClips.h"
#include "platform/vehicle/VehicleAudio.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

TEST(VehicleAudioTest, EnginePitchAndVolumeFollowTheVehicle) {
    VehicleAudio a;  // defaults: pitch 0.7 ... 2.0, volume 0.35 ... 1, full volume at 20 m/s
    struct Case {
        const char* what;
        VehicleAudio::EngineState e;
        float pitch;
        float volume;
    };
    // Half revs is (3400 - 800) / (6000 - 800) = 0.5, giving pitch 0.7 + 0.5 * 1.3 = 1.35; revs
    // outside idle to red line are held at the ends. Reversing expects three quarters of the
    // volume range, so a negative pedal and speed count by size. Coasting at 40 m/s gets no more
    // than half, as speed stops counting at 20.
    const Case cases[] = {
        {"idle, standing", {800, 800, 6000, 0, 0}, 0.7f, 0.35f},
        {"below idle", {0, 800, 6000, 0, 0}, 0.7f, 0.35f},
        {"half revs, no pedal", {3400, 800, 6000, 0, 0}, 1.35f, 0.35f + 0.65f * 0.25f},
        {"red line, full throttle", {6000, 800, 6000, 1, 10}, 2.0f, 1.f},
        {"past the red line", {9000, 800, 6000, 1, 0}, 2.0f, 1.f},
        {"reversing at 10 m/s", {800, 800, 6000, -1, -10}, 0.7f, 0.35f + 0.65f * 0.75f},
        {"coasting at 40 m/s", {800, 800, 6000, 0, 40}, 0.7f, 0.35f + 0.65f * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(a.TargetPitch(c.e), c.pitch, 1e-5);
        EXPECT_NEAR(a.TargetVolume(c.e), c.volume, 1e-5);
    }
}

class VehicleAudioSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);  // the car here has no rigid body, and says so
        auto d = std::make_unique<SilentDevice>();
        // Taken before the move below, since the sound system then owns the device; the pointer is
        // good only while sound lives.
        device = d.get();
        sound = std::make_unique<SoundSystem>(std::move(d));
        engine.AddSubsystem(sound.get());
        GameObject* car = CreateGameObject("Car");
        vehicle = car->AddComponent<VehicleController>();
        audio = car->AddComponent<VehicleAudio>();
        audio->engineClip = TestClip(1.0);
        audio->impactClip = TestClip(0.5);
        engine.Step(1.0 / 60);
    }
    void TearDown() override {
        VehicleAudio::volumeScale = 1.f;
        Log::SetEchoToStderr(true);
    }
    Engine engine;
    std::unique_ptr<SoundSystem> sound;
    SilentDevice* device = nullptr;
    VehicleController* vehicle = nullptr;
    VehicleAudio* audio = nullptr;
};

TEST_F(VehicleAudioSceneTest, EngineLoopRunsAndFollowsTheSoundEffectVolume) {
    AudioSource* engineSound = audio->engineSource();
    ASSERT_TRUE(engineSound);
    EXPECT_TRUE(engineSound->isPlaying());
    EXPECT_TRUE(engineSound->loop);
    EXPECT_FLOAT_EQ(engineSound->pitch, audio->idlePitch);
    EXPECT_FLOAT_EQ(engineSound->volume, audio->idleVolume);
    VehicleAudio::volumeScale = 0.f;  // sound switched off in the settings
    engine.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(engineSound->volume, 0.f);
    // Muting leaves the loop playing at zero gain instead of stopping it, so one voice must still
    // be there.
    ASSERT_EQ(device->PlayingVoices().size(), 1u);
    EXPECT_FLOAT_EQ(device->PlayingVoices()[0].gain, 0.f);
}

TEST_F(VehicleAudioSceneTest, HardImpactsPlayLouderAndSoftOnesNot) {
    AudioSource* hits = audio->impactSource();
    ASSERT_TRUE(hits);
    vehicle->impacts().Invoke(2.f, Vector3(0));  // at the threshold: nothing
    EXPECT_EQ(hits->playingOneShots(), 0);
    // Set before the hit, as the expected gain of 0.25 is this scale of 0.5 times the 0.5 expected
    // for an impact of 6.
    VehicleAudio::volumeScale = 0.5f;
    vehicle->impacts().Invoke(6.f, Vector3(0));
    EXPECT_EQ(hits->playingOneShots(), 1);
    engine.Step(1.0 / 60);
    // Stays 0 if no voice plays at pitch 1, so a missing impact sound fails the check too.
    float loudest = 0;
    for (auto v : device->PlayingVoices())
        if (v.pitch == 1.f)
            loudest = std::max(loudest, v.gain);  // the engine runs at its own pitch
    EXPECT_FLOAT_EQ(loudest, 0.5f * 0.5f);
}

}  // namespace
}  // namespace cs
