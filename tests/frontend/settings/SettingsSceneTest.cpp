// The settings screen of the shipped main menu scene, clicked through as a
// player does: the sliders and toggles, five stars opening the store page
// through the platform's opener, and the reset behind its confirmation.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameRun.h"
#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Application.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Resources.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MApplication.h"
#include "support/RecordingUrlOpener.h"

namespace cs::test {
namespace {

// Drives the shipped menu through a GameRun that is offline and uses a test store and a recording
// opener. SetUp starts the MainMenu scene, lets it settle for three frames and opens the settings
// screen, so each test begins there. Objects are found by name and clicked through their Button
// components, and the effects are read from the store, the audio volumes, the opener and which
// objects can be found. Anything the screen should read at its start must be in the store before
// SetUp runs.
class SettingsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        run = std::make_unique<GameRun>(RunOptions{
            .store = &store, .urlOpener = &opener, .offline = true, .scene = "MainMenu"});
        ASSERT_TRUE(run->started());
        Frames(3);
        Click("SettingsButton");
    }
    void TearDown() override { run.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->engine().Step(1.0 / 60.0);
    }
    // A missing object is reported as a failure but null is still returned, so callers that
    // dereference the result rely on the object being shown.
    GameObject* Object(const std::string& name) {
        GameObject* go = run->engine().scene().Find(name);
        EXPECT_NE(go, nullptr) << name << " is not shown";
        return go;
    }
    // Two frames follow the click so that its effects are in place before the caller checks them.
    // A missing object adds a failure and skips the click.
    void Click(const std::string& name) {
        if (GameObject* go = Object(name)) go->GetComponent<Button>()->Click();
        Frames(2);
    }
    // Find does not return inactive objects, so a null result is how a hidden one is recognised.
    bool Shown(const std::string& name) { return run->engine().scene().Find(name) != nullptr; }

    MemoryStore store;
    RecordingUrlOpener opener;
    std::unique_ptr<GameRun> run;
};

TEST_F(SettingsSceneTest, SliderToPointFourThenTheToggleMutesAndTheToggleAgainGivesFullVolume) {
    // The change handler runs inside setValue, so the store and the volume can be checked without
    // stepping a frame.
    Object("SoundSlider")->GetComponent<Slider>()->setValue(0.4f);  // a drag
    EXPECT_FLOAT_EQ(store.GetFloat("soundVolume"), 0.4f);
    EXPECT_FLOAT_EQ(MSoundParking::volume(), 0.4f);
    Click("SoundToggle");
    EXPECT_FLOAT_EQ(MSoundParking::volume(), 0.f);
    // The default of -1 separates a stored 0 from a missing key, which would also read as 0
    // without it.
    EXPECT_FLOAT_EQ(store.GetFloat("soundVolume", -1), 0.f);
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_FALSE(Shown("SoundOn"));
    // Switching on again goes to 1, not back to the 0.4 set by the slider.
    Click("SoundToggle");
    EXPECT_FLOAT_EQ(MSoundParking::volume(), 1.f);
    EXPECT_FLOAT_EQ(Object("SoundSlider")->GetComponent<Slider>()->value(), 1.f);
    EXPECT_TRUE(Shown("SoundOn"));

    Click("MusicToggle");
    EXPECT_FLOAT_EQ(MMusic::volume(), 0.f);
    EXPECT_FLOAT_EQ(MMusic::Instance->source()->volume, 0.f)
        << "the menu music follows the music volume";
    EXPECT_FLOAT_EQ(MSoundParking::volume(), 1.f);
}

TEST_F(SettingsSceneTest, FiveStarsOpenTheStorePage) {
    Click("Star3");
    EXPECT_TRUE(opener.opened.empty());
    Click("Star5");
    EXPECT_EQ(store.GetInt("rating"), 5);
    ASSERT_EQ(opener.opened.size(), 1u);
    // The text resource ends in a newline that the opened address lacks.
    EXPECT_EQ(opener.opened[0] + "\n", Resources::LoadText("AppURL").value());
    Click("FollowButton");
    EXPECT_EQ(opener.opened.size(), 2u) << "the link button";
}

TEST_F(SettingsSceneTest, ResetAsksFirstAndCancellingKeepsEverything) {
    // Written straight into the store the running game uses, so LevelsInfo sees level 2 as won
    // without a reload.
    store.SetInt("money", 5001);
    store.SetString("levelStatus2", "true");
    EXPECT_FALSE(Shown("ResetYesButton"));
    Click("ResetButton");
    EXPECT_TRUE(Shown("ResetYesButton"));
    Click("ResetNoButton");
    EXPECT_FALSE(Shown("ResetYesButton"));
    // Leaves time for a reset that should not come, before the values are checked.
    Frames(5);
    EXPECT_EQ(store.GetInt("money"), 5001);
    EXPECT_TRUE(LevelsInfo::GetStatus(2));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");

    Click("ResetButton");
    Click("ResetYesButton");
    // The reset leaves the menu and returns to it, which takes several frames; index 0 is the
    // menu.
    Frames(3);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_FALSE(store.HasKey("money"));
    EXPECT_FALSE(LevelsInfo::GetStatus(2));
}

// A player who gave five stars earlier sees the rated caption, in their
// language, not the prompt's own text.
class SettingsSceneRatedTest : public SettingsSceneTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which starts the scene and with it the prompt that
        // reads the rating.
        store.SetInt("rating", 5);
        SettingsSceneTest::SetUp();
    }
};

TEST_F(SettingsSceneRatedTest, AFiveStarRatingShowsTheRatedCaption) {
    EXPECT_EQ(Object("RateCaption")->GetComponent<Text>()->text(), "Your Rating:");
    EXPECT_TRUE(opener.opened.empty()) << "opening the screen opens no page";
}

}  // namespace
}  // namespace cs::test
