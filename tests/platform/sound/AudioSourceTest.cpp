/*
 * Checks what a game sees of AudioSource while the engine is stepped at 60 frames a second.
 * AudioSourceTest runs its cases on two backends chosen by the test parameter, and
 * SourceSettingsTest reads back from the silent device the gain and pitch it was given. Time
 * advances only through engine.Step, so expected positions follow from frame counts: 6 frames are
 * 0.1 s. End-of-clip checks sit a frame or more to either side of the end, not on it.
 */
#include <gtest/gtest.h>

#include "SoundTestClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/OneShotVoices.h"
#include "platform/sound/OpenAlDevice.h"
#include "platform/sound/SilentDevice.h"
#include "platform/sound/SoundSystem.h"

namespace cs {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Every case runs on the silent backend and on OpenAL Soft's loopback device
// (the real mixer, run in step with the frames): the game must see the same
// thing on both.
enum class Backend { Silent, OpenAlLoopback };
const char* BackendName(Backend b) {
    return b == Backend::Silent ? "Silent" : "OpenAlLoopback";
}
// GoogleTest finds this by its name and argument type and uses it to print the parameter in
// failure messages.
void PrintTo(Backend b, std::ostream* os) {
    *os << BackendName(b);
}

class AudioSourceTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::unique_ptr<AudioDevice> device;
        if (GetParam() == Backend::Silent)
            device = std::make_unique<SilentDevice>();
        else
            device = OpenAlDevice::OpenLoopback();
        // Skipping returns from SetUp before a sound system is made, and the test body is then not
        // run.
        if (!device) GTEST_SKIP() << "this OpenAL has no loopback device";
        // The sound system takes over the device, while the engine is handed just a plain pointer
        // and the fixture keeps ownership.
        sound = std::make_unique<SoundSystem>(std::move(device));
        engine.AddSubsystem(sound.get());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    AudioSource* MakeSource(AudioClipRef clip = nullptr, const char* name = "Source") {
        auto* s = CreateGameObject(name)->AddComponent<AudioSource>();
        // Turned off so that a test decides itself when playback starts; the clip is set only
        // after that.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }

    Engine engine;
    std::unique_ptr<SoundSystem> sound;
};

TEST_P(AudioSourceTest, OneShotsMixWithoutCuttingEachOtherOrTheClip) {
    AudioSource* s = MakeSource(TestClip(1.0));
    AudioClipRef shot = TestClip(0.5);
    s->Play();
    Frames(6);
    s->PlayOneShot(shot);
    Frames(6);
    s->PlayOneShot(shot, 0.5f);
    Frames(6);
    EXPECT_EQ(s->playingOneShots(), 2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3, 1e-3);  // the clip ran on through both one-shots

    Frames(
        22);  // 0.667 s: the first shot (0.1 ... 0.6 s) is over, the second (0.2 ... 0.7 s) is not
    EXPECT_EQ(s->playingOneShots(), 1);
    // 50 frames in all, 0.833 s: the second shot ended at 0.7 s, but the clip runs on to 1 s.
    Frames(10);
    EXPECT_EQ(s->playingOneShots(), 0);
    EXPECT_TRUE(s->isPlaying());
    Frames(12);  // past 1 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
}

TEST_P(AudioSourceTest, PauseAndUnPauseKeepTheTimePosition) {
    AudioSource* s = MakeSource(TestClip(1.0));
    AudioClipRef shot = TestClip(0.5);
    s->Play();
    s->PlayOneShot(shot);
    Frames(12);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // A full second, longer than what was left of either sound, so both would have ended had the
    // pause not held them.
    Frames(60);
    EXPECT_NEAR(s->time(), 0.2, 1e-3);
    // Held one-shots do not count as playing, yet they are not lost: the count is 1 again after
    // UnPause.
    EXPECT_EQ(s->playingOneShots(), 0);
    s->UnPause();
    Frames(6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3, 1e-3);
    EXPECT_EQ(s->playingOneShots(), 1);  // the one-shot was held too, and goes on
}

TEST_P(AudioSourceTest, PitchSetsTheRateOfTheClipAndItsOneShots) {
    AudioSource* s = MakeSource(TestClip(1.0));
    s->Play();
    s->PlayOneShot(TestClip(0.5));
    Frames(6);
    s->pitch = 2.f;  // changed while both play
    Frames(6);
    EXPECT_NEAR(s->time(), 0.1 + 0.2, 2e-3);
    Frames(5);  // the one-shot is at 0.1 + 0.2 + 0.167 = 0.467 s of 0.5
    EXPECT_EQ(s->playingOneShots(), 1);
    // Two more frames at double speed add 0.067 s, which takes the one-shot to 0.533 s, past its
    // end.
    Frames(2);
    EXPECT_EQ(s->playingOneShots(), 0);
}

TEST_P(AudioSourceTest, LoopingClipsGoOnAndOthersEndAfterTheirLength) {
    AudioSource* looped = MakeSource(TestClip(0.25), "Looped");
    looped->loop = true;
    AudioSource* once = MakeSource(TestClip(0.25), "Once");
    looped->Play();
    once->Play();
    Frames(14);
    EXPECT_TRUE(once->isPlaying());
    Frames(2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    // 16 frames are 0.267 s, so the loop has wrapped once and stands at 0.017 s.
    EXPECT_NEAR(looped->time(), 16 * kFrame - 0.25, 1e-3);
}

TEST_P(AudioSourceTest, StopAndDisableSilenceTheClipAndOneShots) {
    AudioSource* s = MakeSource(TestClip(1.0));
    s->Play();
    s->PlayOneShot(TestClip(1.0));
    Frames(3);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);

    s->Play();
    s->PlayOneShot(TestClip(1.0));
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Play on a disabled source is ignored, even after another frame.
    s->Play();
    s->PlayOneShot(TestClip(1.0));
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceIsEnabled) {
    GameObject* go = CreateGameObject("Music");
    // Inactive first, so that the clip can be set before the source wakes; activation then starts
    // it at once, without a frame in between.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = TestClip(1.0);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_P(AudioSourceTest, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
    AudioSource::PlayClipAtPoint(TestClip(0.25), Vector3(3, 0, 4), 0.5f);
    // A Ref and not a plain pointer, since the object is destroyed during the test: it is still
    // there after 14 frames (0.233 s) and gone after 16 (0.267 s).
    Ref<GameObject> temp = FindGameObject("One shot audio");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->transform().position(), Vector3(3, 0, 4));
    auto* source = temp->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->spatialBlend, 1.f);
    EXPECT_TRUE(source->isPlaying());
    Frames(14);
    EXPECT_TRUE(temp);
    Frames(2);
    EXPECT_FALSE(temp);
}

TEST_P(AudioSourceTest, ANewOneShotTakesTheOldestVoiceWhenAllAreBusy) {
    AudioSource* a = MakeSource(nullptr, "A");
    AudioSource* b = MakeSource(nullptr, "B");
    // Has to outlast the filling loop, which takes one frame per voice: at 120 frames the clip
    // leaves room for fewer than 119 voices before the first ends by itself.
    AudioClipRef shot = TestClip(2.0);
    for (int i = 0; i < OneShotVoices::kCount; ++i) {
        a->PlayOneShot(shot);
        // A frame between the shots gives them different ages, so that there is one oldest.
        Frames(1);
    }
    EXPECT_EQ(a->playingOneShots(), OneShotVoices::kCount);
    b->PlayOneShot(shot);
    Frames(1);
    EXPECT_EQ(b->playingOneShots(), 1);
    // The voice was taken from another source, which shows that the voices are a pool shared by
    // the sources.
    EXPECT_EQ(a->playingOneShots(), OneShotVoices::kCount - 1);
}

TEST_P(AudioSourceTest, SourcesOutliveTheirSoundSystem) {
    AudioSource* s = MakeSource(TestClip(1.0));
    s->Play();
    Frames(1);
    // Detached before it is destroyed, so that the engine is not left with a pointer to a dead
    // subsystem.
    engine.RemoveSubsystem(sound.get());
    sound.reset();
    EXPECT_FALSE(s->isPlaying());
    sound = std::make_unique<SoundSystem>(SoundOptions{.silent = true});
    engine.AddSubsystem(sound.get());
    s->Play();  // binds again, to the next sound system
    EXPECT_TRUE(s->isPlaying());
}

// The name function puts the backend in the test name; GoogleTest allows only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest,
                         ::testing::Values(Backend::Silent, Backend::OpenAlLoopback),
                         [](const auto& info) { return BackendName(info.param); });

// What the backend is told, read back from the silent one.
class SourceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<SilentDevice>();
        // Taken before the move, which empties d; the pointer is good for as long as sound keeps
        // the device.
        device = d.get();
        sound = std::make_unique<SoundSystem>(std::move(d));
        engine.AddSubsystem(sound.get());
    }
    Engine engine;
    std::unique_ptr<SoundSystem> sound;
    SilentDevice* device = nullptr;
};

TEST_F(SourceSettingsTest, VolumeScalesOneShotsAndChangesReachThemWhilePlaying) {
    auto* s = CreateGameObject("Player")->AddComponent<AudioSource>();
    s->volume = 0.8f;
    s->PlayOneShot(TestClip(1.0), 0.5f);
    s->PlayOneShot(TestClip(1.0));
    engine.Step(kFrame);
    auto voices = device->PlayingVoices();
    ASSERT_EQ(voices.size(), 2u);
    // The source volume times each shot's own scale gives 0.4 and 0.8. Comparing the product, and
    // further down the sum, leaves the order of the voices open.
    EXPECT_FLOAT_EQ(voices[0].gain * voices[1].gain, 0.4f * 0.8f);

    s->volume = 0.5f;
    s->pitch = 1.5f;
    engine.Step(kFrame);
    voices = device->PlayingVoices();
    ASSERT_EQ(voices.size(), 2u);
    // The new volume reaches shots already playing and their own scales are kept: 0.5 * 0.5 and
    // 0.5 * 1.
    EXPECT_FLOAT_EQ(voices[0].gain + voices[1].gain, 0.25f + 0.5f);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(voices[1].pitch, 1.5f);
}

}  // namespace
}  // namespace cs
