// The settings screen's sliders and toggles over the profile and the two
// audio volumes.
#include <gtest/gtest.h>

#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "frontend/SoundSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Store.h"
#include "screen2d/MApplication.h"

namespace cs::test {
namespace {

// One of the two rows of the screen, so every rule runs on both.
struct Row {
    // Used in failure messages to tell which row broke.
    const char* name;
    const char* key;
    // Points at a static getter, so it is called without an object: row.volume().
    float (*volume)();
    // This and the fields below are pointers to members. They are applied to a screen with
    // s->*row.slider, and the toggle is called as (s->*row.toggle)().
    Ref<Slider> SoundSettings::*slider;
    Ref<GameObject> SoundSettings::*on;
    Ref<GameObject> SoundSettings::*off;
    void (SoundSettings::*toggle)();
};
// Exactly two rows: the toggle test finds "the other volume" by checking whether it is at the
// first one.
const Row kRows[] = {
    {"sound", "soundVolume", &MSoundParking::volume, &SoundSettings::soundVolume,
     &SoundSettings::soundOn, &SoundSettings::soundOff, &SoundSettings::Sound},
    {"music", "musicVolume", &MMusic::volume, &SoundSettings::musicVolume, &SoundSettings::musicOn,
     &SoundSettings::musicOff, &SoundSettings::Music},
};

class SettingsSoundTest : public ::testing::Test {
protected:
    void SetUp() override { MApplication::ResetForTests(); }
    void TearDown() override {
        engine.scene().DestroyAll();
        MApplication::ResetForTests();
        MSoundParking::setVolume(1);
        MMusic::setVolume(1);
    }

    // The screen as the scene sets it up: the sliders' change events call
    // the slider handlers; then the first frame starts it.
    SoundSettings* Screen() {
        auto* s = CreateGameObject("Settings")->AddComponent<SoundSettings>();
        s->soundVolume = CreateGameObject("SoundSlider")->AddComponent<Slider>();
        s->musicVolume = CreateGameObject("MusicSlider")->AddComponent<Slider>();
        // The raw pointer in the handlers holds because the sliders and the settings object live
        // in the same scene and are destroyed together.
        s->soundVolume->onValueChanged().Subscribe([s](float) { s->SoundSlider_OnUpdate(); });
        s->musicVolume->onValueChanged().Subscribe([s](float) { s->MusicSlider_OnUpdate(); });
        for (auto field : {&SoundSettings::soundOn, &SoundSettings::soundOff,
                           &SoundSettings::musicOn, &SoundSettings::musicOff})
            s->*field = CreateGameObject("Indicator");
        // The first step comes after the sliders, handlers and indicators are wired, so the
        // component's start finds each of its references set.
        engine.Step(1.0 / 60.0);
        return s;
    }

    Store& store = *Prefs::Installed();  // this test's fresh store
    Engine engine;
};

TEST_F(SettingsSoundTest, AFreshInstallShowsBothVolumesFullAndOn) {
    SoundSettings* s = Screen();
    for (const Row& row : kRows) {
        EXPECT_FLOAT_EQ(row.volume(), 1.f) << row.name;
        EXPECT_FLOAT_EQ((s->*row.slider)->value(), 1.f) << row.name;
        EXPECT_TRUE((s->*row.on)->activeSelf()) << row.name;
        EXPECT_FALSE((s->*row.off)->activeSelf()) << row.name;
        // The store was empty, so reading 1 instead of the -1 default shows that the starting
        // volume was also written to the profile.
        EXPECT_FLOAT_EQ(store.GetFloat(row.key, -1), 1.f) << row.name;
    }
}

TEST_F(SettingsSoundTest, StoredVolumesAreAppliedOnStart) {
    // Stored before Screen() is called, because the values are picked up when the component
    // starts.
    store.SetFloat("soundVolume", 0.3f);
    store.SetFloat("musicVolume", 0.f);
    SoundSettings* s = Screen();
    EXPECT_FLOAT_EQ(MSoundParking::volume(), 0.3f);
    EXPECT_FLOAT_EQ(s->soundVolume->value(), 0.3f);
    EXPECT_TRUE(s->soundOn->activeSelf());
    EXPECT_FLOAT_EQ(MMusic::volume(), 0.f);
    EXPECT_FLOAT_EQ(s->musicVolume->value(), 0.f);
    EXPECT_TRUE(s->musicOff->activeSelf());
    EXPECT_FALSE(s->musicOn->activeSelf());
}

TEST_F(SettingsSoundTest, TogglesMuteAnyVolumeAndComeBackAtFullNotAtTheOldValue) {
    // A step is a slider drag to a value, or a toggle (-1).
    struct Case {
        std::vector<float> steps;
        float volume;
        bool on;
    } cases[] = {
        {{0.4f, -1}, 0.f, false},     // a partial volume toggles to off
        {{0.4f, -1, -1}, 1.f, true},  // and back to full, not 0.4
        {{0.f}, 0.f, false},          // dragged to 0 is off
        {{0.f, 0.7f}, 0.7f, true},    // dragged up again is on
        {{-1, -1}, 1.f, true},       {{0.f, -1}, 1.f, true},
    };
    for (const Row& row : kRows) {
        for (const Case& c : cases) {
            // Clearing the profile makes each case start at full volume again. Without it a case
            // ending at 0 would leave that 0 for the next, and a first toggle would turn the sound
            // on instead of off.
            store.DeleteAll();
            SoundSettings* s = Screen();
            for (float step : c.steps) {
                // Slider values here run from 0 to 1, so a negative step is free to mean a toggle.
                // For {0.4, -1, -1} the volume goes 0.4, then 0, then 1.
                if (step < 0)
                    (s->*row.toggle)();
                else
                    (s->*row.slider)->setValue(step);
            }
            std::string title = std::string(row.name) + " after " + std::to_string(c.steps.size()) +
                                " steps ending " + std::to_string(c.steps.back());
            // The volume in use, the slider, the stored value and the two indicators must agree
            // after the last step, whichever control made the change.
            EXPECT_FLOAT_EQ(row.volume(), c.volume) << title;
            EXPECT_FLOAT_EQ((s->*row.slider)->value(), c.volume) << title;
            EXPECT_FLOAT_EQ(store.GetFloat(row.key, -1), c.volume) << title;
            EXPECT_EQ((s->*row.on)->activeSelf(), c.on) << title;
            EXPECT_EQ((s->*row.off)->activeSelf(), !c.on) << title;
            // Comparing addresses picks the row not under test. It was never touched in this case,
            // so it must still be at 1.
            const Row& other = &row == &kRows[0] ? kRows[1] : kRows[0];
            EXPECT_FLOAT_EQ(other.volume(), 1.f) << "the other volume stays: " << title;
            // The next case builds its own screen with the same object names. The pointer s is
            // dead from here on.
            engine.scene().DestroyAll();
        }
    }
}

}  // namespace
}  // namespace cs::test
