// The real game, headless and offline, from its main menu to the settings
// screen. The sound slider is dragged by a touch at 0.4 of its track (the
// screen is 1280x720, pixels from the bottom left).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../E2eSupport.h"
#include "platform/io/Application.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

// Drives the settings screen with timed input scripts and then judges the result from the store on
// disk, the game's output or a screenshot. Most tests first write a store as an earlier launch
// would have left it, run the game on that directory to its end, and open the store again to see
// what was kept. The script pieces are joined as text, so their times must rise from one piece to
// the next.
const char* kOpenSettings = "0.8 click SettingsButton\n";
// The finger goes down and up on the same pixel, so the press alone has to set the value, without
// any movement.
const char* kSliderToPointFour = "1.2 touch 0 began 744 450\n1.3 touch 0 ended 744 450\n";

// The quit is added here, so a script passed in must end with a newline, or the quit would join
// its last line, and its steps must come before 3.0 s.
RunResult RunScript(const std::string& dir, const std::string& script) {
    WriteFile(dir + "/script.txt", script + "3.0 quit\n");
    return RunCurbside(
        {"--headless", "--offline", "--input-script", dir + "/script.txt", "--data-dir", dir});
}

// The toggle does not bring back the dragged value: 0.4 goes to 0 on the first click, and the
// second gives full volume, 1, not 0.4.
TEST(SettingsE2e, SliderToPointFourThenTheToggleGivesZeroAndAgainGivesOne) {
    struct Case {
        const char* title;
        std::string toggles;
        float stored;
    } cases[] = {
        {"slider alone", "", 0.4f},
        {"then the toggle", "1.6 click SoundToggle\n", 0.f},
        {"then the toggle again", "1.6 click SoundToggle\n2.0 click SoundToggle\n", 1.f},
    };
    for (const Case& c : cases) {
        // The length of the toggle script tells the directories apart: 0, 22 and 44 characters for
        // the three cases.
        const std::string dir =
            MakeTempDir(std::string("sound_") + std::to_string(c.toggles.size()));
        RunResult r = RunScript(dir, std::string(kOpenSettings) + kSliderToPointFour + c.toggles);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        SqliteStore store(dir);
        // The tolerance allows for a value that comes from a whole pixel on the track. The
        // fallback of -1 matches no case, so a key that was never stored fails too.
        EXPECT_NEAR(store.GetFloat("soundVolume", -1), c.stored, 1e-3) << c.title << "\n"
                                                                       << r.output;
        EXPECT_FLOAT_EQ(store.GetFloat("musicVolume", -1), 1.f) << c.title;
    }
}

// Progress of an earlier launch: money, a bought car, a won level, a rating.
void StoreProgress(const std::string& dir) {
    SqliteStore store(dir);
    store.SetInt("money", 5001);
    // The spelling matters, capital letter included, because the cancelled run compares this text
    // exactly.
    store.SetString("car1", "False");
    store.SetString("levelStatus2", "true");
    store.SetInt("levelProgress1", 3);
    store.SetInt("rating", 3);
    store.SetFloat("soundVolume", 0.3f);
    store.Save();
}

TEST(SettingsE2e, ResetAfterItsConfirmationLeavesAFreshInstallAndCancellingLeavesEverything) {
    // Stops with the question open at 1.2 s; each half of the test adds its own answer at 1.6 s.
    const std::string ask = std::string(kOpenSettings) + "1.2 click ResetButton\n";

    const std::string kept = MakeTempDir("reset_cancelled");
    StoreProgress(kept);
    RunResult r = RunScript(kept, ask + "1.6 click ResetNoButton\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(Has(r.output, "every stored setting deleted")) << r.output;
    {
        SqliteStore store(kept);
        EXPECT_EQ(store.GetInt("money"), 5001);
        EXPECT_EQ(store.GetString("car1"), "False");
        EXPECT_EQ(store.GetString("levelStatus2"), "true");
        EXPECT_EQ(store.GetInt("levelProgress1"), 3);
        EXPECT_EQ(store.GetInt("rating"), 3);
        EXPECT_FLOAT_EQ(store.GetFloat("soundVolume"), 0.3f);
    }

    const std::string wiped = MakeTempDir("reset_confirmed");
    StoreProgress(wiped);
    // The click at 2.4 s finds its button only if the confirmed reset has led back to the main
    // menu. It also opens the settings again, which is why a rating is expected in the wiped store
    // below.
    r = RunScript(wiped, ask + "1.6 click ResetYesButton\n2.4 click SettingsButton\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "every stored setting deleted")) << r.output;
    EXPECT_TRUE(Has(r.output, "ran scene 'MainMenu'"))
        << "back in the main menu, whose settings open again\n"
        << r.output;
    EXPECT_FALSE(Has(r.output, "no active object")) << r.output;
    SqliteStore store(wiped);
    for (const char* key : {"money", "car1", "levelStatus2", "levelProgress1"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt("rating", -1), 0) << "read again as on a fresh install";
    EXPECT_FLOAT_EQ(store.GetFloat("soundVolume"), 1.f);
    EXPECT_EQ(store.GetInt("energy", 30), 30)
        << "a full energy counter (or none yet), as on a first launch";
}

// The reset must also replace the count the running game holds, not just the stored one. Starting
// a level takes one unit, so a fresh 30 ends at 29, while a surviving 12 would end at 11 and a
// surviving 0 would not start the level.
TEST(SettingsE2e, AfterTheResetTheEnergyStartsOverAsOnAFirstLaunch) {
    struct Case {
        int stored;
        const char* before;  // what reaches the settings
    } cases[] = {
        {12, ""}, {0, "0.4 key down Escape\n0.5 key up Escape\n"},  // past the low-energy notice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored energy " + std::to_string(c.stored));
        const std::string dir = MakeTempDir("reset_energy_" + std::to_string(c.stored));
        {
            SqliteStore store(dir);
            store.SetInt("energy", c.stored);
            // With the last launch set to now, no waiting time has built up that could refill the
            // energy and blur the result.
            store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
            store.Save();
        }
        // Reset, then straight into level 1 from the grid in the same run.
        RunResult r = RunScript(dir, std::string(c.before) + kOpenSettings +
                                         "1.2 click ResetButton\n1.6 click ResetYesButton\n"
                                         "2.2 click LevelsButton\n2.6 click level1\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(Has(r.output, "every stored setting deleted")) << r.output;
        EXPECT_TRUE(Has(r.output, "ran scene 'Level1'")) << "the level started\n" << r.output;
        // The search for the notice begins at the reset, because the case with no energy rightly
        // shows it once before that point.
        const size_t reset = r.output.find("every stored setting deleted");
        EXPECT_EQ(r.output.find("Low energy", reset), std::string::npos)
            << "no low-energy notice after the reset\n"
            << r.output;
        EXPECT_EQ(SqliteStore(dir).GetInt("energy", -1), 29) << "a fresh install's count, less one";
    }
}

// The settings screen in a window at 1280x720, with three stars given and
// the music off; kept for the README when CURBSIDE_SHOTS_DIR is set.
Picture SettingsShot(const XvfbDisplay& display, const std::string& name, const std::string& script,
                     const std::string& locale = "") {
    const std::string dir = MakeTempDir("shot_" + name);
    {
        // The inner block closes this store before the game opens the same directory.
        SqliteStore store(dir);
        store.SetInt("rating", 3);
        store.SetFloat("soundVolume", 0.6f);
        store.SetFloat("musicVolume", 0.f);
        store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
        store.Save();
    }
    // The quit at 3 s comes after the shot at 2.0 s, so the picture shows the screen the script
    // led to.
    WriteFile(dir + "/script.txt", script + "3 quit\n");
    const std::string png = dir + "/" + name + ".png";
    RunResult r = RunCurbside(
        {"--windowed", "--offline", "--size", "1280x720", "--data-dir", dir, "--input-script",
         dir + "/script.txt", "--screenshot", png, "--at", "2.0"},
        locale.empty()
            ? std::map<std::string, std::string>{{"DISPLAY", display.name()}}
            : std::map<std::string, std::string>{{"DISPLAY", display.name()}, {"LC_ALL", locale}});
    Picture pic = LoadPicture(png);
    // An ASSERT cannot be used in a function that returns a value, so this only records the
    // failure and each caller must check ok() again before reading pixels.
    EXPECT_TRUE(pic.ok()) << r.output;
    if (const char* keep = std::getenv("CURBSIDE_SHOTS_DIR"))
        std::filesystem::copy_file(png, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return pic;
}

TEST(SettingsE2e, TheSettingsScreenAndTheResetQuestionAreDrawn) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    int r, g, b;

    // Pictures are read from the top left, while touches in the scripts count from the bottom
    // left: the slider's 450 would be row 270 here.
    Picture settings = SettingsShot(display, "settings", kOpenSettings);
    ASSERT_TRUE(settings.ok());
    settings.At(252, 534, r, g, b);  // the first star, filled: yellow
    EXPECT_GT(r, 180);
    EXPECT_GT(g, 140);
    EXPECT_LT(b, 110);
    settings.At(588, 534, r, g, b);  // the fifth, empty: grey
    // Nearly equal red and blue make it grey, and the limit on red rules out white.
    EXPECT_LT(std::abs(r - b), 40);
    EXPECT_LT(r, 160);

    Picture question = SettingsShot(display, "settings-reset",
                                    std::string(kOpenSettings) + "1.2 click ResetButton\n");
    ASSERT_TRUE(question.ok());
    question.At(415, 450, r, g, b);  // "Yes", red, beside its text
    EXPECT_GT(r, g + 60);

    // The longest of the button texts, "Fortschritt zurücksetzen", stays on
    // one line on the red button's face: none of its white reaches the rim
    // and the gloss along the button's top.
    Picture german = SettingsShot(display, "settings-german", kOpenSettings, "de_DE.UTF-8");
    ASSERT_TRUE(german.ok());
    // The two strips belong together, since a missing text would pass the second check by itself.
    // The first covers about 340 x 30 pixels, of which over a tenth, some 1020, must be near
    // white; the second, about 340 x 13 along the rim, may hold only some 22.
    EXPECT_GT(german.ShareNear(690, 632, 1030, 662, 255, 255, 255, 30), 0.1) << "the text is drawn";
    EXPECT_LT(german.ShareNear(690, 617, 1030, 630, 255, 255, 255, 30), 0.005)
        << "the text spills onto the rim";
}

}  // namespace
}  // namespace cs::e2e
