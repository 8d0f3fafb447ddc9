// Sound-effect channels: the class-wide volume, the registry and stop /
// pause / resume of every channel together.
#include "ChannelFixture.h"

namespace cs::test {
namespace {

using SoundChannelTest = ChannelFixture;

// Checks the static side of MSoundParking: one volume for the class, the sounds() list, and calls
// that act on a channel by name or on the whole list. Unlike music, several channels may share a
// name and live on together. pauseAll notes the playing channels in soundsResume(), and resumeAll
// restarts those and empties the list. Volume and lists are shared by the cases, so the fixture's
// TearDown must destroy the objects and set the volume back to 1.
TEST_F(SoundChannelTest, VolumeReachesEveryChannelAtOnceAndChannelsMadeLaterTakeIt) {
    MSoundParking::setVolume(0.3f);  // before any channel: only stored
    MSoundParking* a = Channel<MSoundParking>("A");
    EXPECT_FLOAT_EQ(a->source()->volume, 0.3f);
    MSoundParking* b = Channel<MSoundParking>("B");
    a->source()->volume = 0.8f;  // set elsewhere: the next volume change wins

    MSoundParking::setVolume(0.f);  // sound switched off on the settings screen
    Frames(1);
    for (const auto& v : speakers->PlayingVoices()) EXPECT_FLOAT_EQ(v.gain, 0.f);
    // Muted channels keep playing at gain 0. The count also shows that the loop above really had
    // voices to look at.
    EXPECT_EQ(speakers->PlayingVoices().size(), 2u);
    EXPECT_FLOAT_EQ(VehicleAudio::volumeScale, 0.f) << "the car's sounds follow too";

    // The object is gone after the next frame, and its channel must leave the list by then, with
    // no empty entry left behind.
    Destroy(&b->gameObject());
    Frames(1);
    ASSERT_EQ(MSoundParking::sounds().size(), 1u);
    EXPECT_EQ(MSoundParking::sounds()[0].get(), a);
}

TEST_F(SoundChannelTest, StopByNameStopsOnlyTheFirstChannelOfThatName) {
    MSoundParking* first = Channel<MSoundParking>("Horn");
    MSoundParking* second = Channel<MSoundParking>("Horn");
    MSoundParking* other = Channel<MSoundParking>("Engine");
    MSoundParking::stop("Nobody");
    MSoundParking::stop("Horn");
    EXPECT_FALSE(first->source()->isPlaying());
    EXPECT_TRUE(second->source()->isPlaying());
    EXPECT_TRUE(other->source()->isPlaying());
    // Stopping does not unregister a channel, so the name still leads to the first one and not to
    // the second, which is still playing.
    EXPECT_EQ(MSoundParking::Find("Horn"), first);

    MSoundParking::stopAll();
    EXPECT_FALSE(second->source()->isPlaying());
    EXPECT_FALSE(other->source()->isPlaying());
}

TEST_F(SoundChannelTest, PauseAndResumeWorkBeforeAnyVolumeChangeAndSurviveOne) {
    struct Case {
        const char* title;
        bool volumeChangeWhilePaused;
    } cases[] = {{"no volume change", false}, {"sound off and on while paused", true}};
    for (const Case& c : cases) {
        MSoundParking* playing = Channel<MSoundParking>("Playing");
        MSoundParking* idle = Channel<MSoundParking>("Idle", false);
        MSoundParking* gone = Channel<MSoundParking>("Gone");
        Frames(30);
        MSoundParking::pauseAll();
        EXPECT_TRUE(playing->source()->isPaused()) << c.title;
        // The two are "Playing" and "Gone"; "Idle" was made without being started, so it is not
        // noted for resuming.
        EXPECT_EQ(MSoundParking::soundsResume().size(), 2u) << c.title;
        const float heldAt = playing->source()->time();
        // This channel is noted for resuming when it is destroyed, so resumeAll has to cope with
        // an entry whose channel no longer exists.
        Destroy(&gone->gameObject());
        Frames(30);
        if (c.volumeChangeWhilePaused) {
            MSoundParking::setVolume(0);
            MSoundParking::setVolume(1);
        }
        // The 30 frames since the pause are half a second, which would show here if the clip had
        // moved on or a volume change had restarted it.
        EXPECT_FLOAT_EQ(playing->source()->time(), heldAt) << c.title;

        MSoundParking::resumeAll();
        EXPECT_TRUE(playing->source()->isPlaying()) << c.title;
        EXPECT_FALSE(idle->source()->isPlaying()) << "was not playing: " << c.title;
        EXPECT_TRUE(MSoundParking::soundsResume().empty()) << c.title;
        // Six frames of 1/60 s are the 0.1 s expected below. The clip lasts 2 s and has played
        // about 0.5 s, so it does not wrap round to its start.
        Frames(6);
        EXPECT_NEAR(playing->source()->time(), heldAt + 0.1f, 0.02f)
            << "goes on where it stopped: " << c.title;
        engine.scene().DestroyAll();
        EXPECT_TRUE(MSoundParking::sounds().empty()) << c.title;
    }
}

}  // namespace
}  // namespace cs::test
