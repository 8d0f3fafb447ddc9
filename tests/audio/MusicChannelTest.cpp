// Music channels: one main channel, a table by object name, scene changes.
#include "ChannelFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace cs::test {
namespace {

using MusicChannelTest = ChannelFixture;

// Checks the state that MMusic channels share: the main Instance, the table by object name and the
// music volume. The first channel made becomes the Instance; a second one beside it takes the
// current volume but is gone after the next frame, and must not take the first one's table entry
// with it. Static calls reach channels through that table. This state outlives a single channel,
// so cases rely on DestroyAll and the volume reset in TearDown.
TEST_F(MusicChannelTest, ASecondChannelGoesAtTheEndOfTheFrameAndLeavesTheTableClean) {
    struct Case {
        const char* secondName;
        bool registeredUntilGone;
    } cases[] = {{"Jingle", true}, {"Menu Music", false}};
    for (const Case& c : cases) {
        MMusic::setVolume(0.6f);
        MMusic* main = Channel<MMusic>("Menu Music");
        MMusic* second = Channel<MMusic>(c.secondName);
        // The Ref turns empty when the channel is destroyed; the plain pointer must not be used
        // after the frame below.
        Ref<MMusic> secondRef(second);
        EXPECT_EQ(MMusic::Instance.get(), main) << c.secondName;
        EXPECT_FLOAT_EQ(second->source()->volume, 0.6f) << c.secondName;
        // "Jingle" has its own entry until it goes, while a second "Menu Music" finds the first
        // channel, so the comparison is false.
        EXPECT_EQ(MMusic::Find(c.secondName) == second, c.registeredUntilGone) << c.secondName;

        Frames(1);
        EXPECT_FALSE(secondRef) << c.secondName;
        EXPECT_EQ(MMusic::Find("Menu Music"), main) << "the first keeps its name: " << c.secondName;
        EXPECT_EQ(MMusic::registeredCount(), 1u) << c.secondName;
        engine.scene().DestroyAll();
        EXPECT_EQ(MMusic::registeredCount(), 0u);
        EXPECT_FALSE(MMusic::Instance);
    }
}

TEST_F(MusicChannelTest, VolumeAndStopReachOnlyRegisteredChannels) {
    MMusic* menu = Channel<MMusic>("Menu Music");
    MMusic* twin = Channel<MMusic>("Menu Music");  // same name: never registered
    // No frame has run since the twin was made, so it still exists and can show that the call
    // passed it by.
    MMusic::setVolume(0.25f);
    EXPECT_FLOAT_EQ(menu->source()->volume, 0.25f);
    EXPECT_FLOAT_EQ(twin->source()->volume, 1.f);
    MMusic::stop("Elsewhere");
    EXPECT_TRUE(menu->source()->isPlaying());
    MMusic::stop("Menu Music");
    EXPECT_FALSE(menu->source()->isPlaying());
    EXPECT_TRUE(twin->source()->isPlaying()) << "not in the table, not stopped by name";
    menu->play();
    MMusic::stopAll();
    EXPECT_FALSE(menu->source()->isPlaying());
}

TEST_F(MusicChannelTest, ASceneChangeHandsTheNameAndTheVolumeToTheNextScenesMusic) {
    engine.scenes().SetBuildList({"Menu", "Level1"});
    // The source ignores the scene's name, so both scenes build an object called "Music" and the
    // new channel has to take over a name already used.
    engine.scenes().SetSource([this](const std::string&) {
        return SceneBuilder([this](Scene&) { Channel<MMusic>("Music"); });
    });
    engine.scenes().LoadNow("Menu", engine.scene());
    Ref<MMusic> first = MMusic::Instance;
    ASSERT_TRUE(first);
    MMusic::setVolume(0.f);  // music switched off in the menu

    SceneManager::LoadScene("Level1");
    Frames(2);
    MMusic* next = MMusic::Find("Music");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(first) << "went with its scene";
    EXPECT_EQ(MMusic::Instance.get(), next);
    EXPECT_EQ(MMusic::registeredCount(), 1u);
    EXPECT_FLOAT_EQ(next->source()->volume, 0.f);
    for (const auto& v : speakers->PlayingVoices()) EXPECT_FLOAT_EQ(v.gain, 0.f);
}

}  // namespace
}  // namespace cs::test
