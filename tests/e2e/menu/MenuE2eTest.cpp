// The real game, started at its main menu. Headless runs click through the
// menu by object name; a won level uses the recorded winning drive of level
// 1, started later by the time the clicks through the menu take. All runs
// are offline, so no advert card covers the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../E2eSupport.h"
#include "platform/io/Application.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

std::string Missing(int line, const std::string& name) {
    return "line " + std::to_string(line) + ": click " + name + ": no active object";
}

// Level 1's winning drive, its times moved on by `shift` seconds, without its quit.
std::string WinningDriveOfLevelOne(double shift, double& lastTime) {
    std::ifstream in(std::string(LEVELS_TEST_DIR) + "/Level01.txt");
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double t = 0;
        std::string rest;
        fields >> t;
        std::getline(fields, rest);
        if (rest == " quit") continue;
        lastTime = t + shift;
        out << lastTime << rest << "\n";
    }
    return out.str();
}

struct MenuRun {
    RunResult result;
    std::string dataDir;
};

MenuRun RunMenu(const std::string& name, const std::string& script,
                std::vector<std::string> extra = {},
                const std::map<std::string, std::string>& env = {}) {
    MenuRun run;
    run.dataDir = MakeTempDir(name);
    const std::string file = run.dataDir + "/script.txt";
    WriteFile(file, script);
    std::vector<std::string> args{"--headless", "--offline",  "--input-script",
                                  file,         "--data-dir", run.dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    run.result = RunCurbside(args, env);
    return run;
}

std::string FinalScene(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("ran scene '([^']+)'")) ? m[1].str() : "(none)";
}

// A store of an earlier launch: energy and the last start, now.
void StoreEnergy(const std::string& dir, int energy) {
    SqliteStore store(dir);
    store.SetInt("energy", energy);
    store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
    store.Save();
}

TEST(MenuE2e, TheGridStartsLevelOneWhichIsWonAndBackInTheMenuLevelTwoIsOpen) {
    // The level loads at the end of the frame of its click: its drive starts a frame later.
    double last = 0;
    const std::string drive = WinningDriveOfLevelOne(1.0 + 1.0 / 60, last);
    std::ostringstream script;
    script << "0.5 click LevelsButton\n1.0 click level1\n" << drive;
    const int lines = 2 + static_cast<int>(std::count(drive.begin(), drive.end(), '\n'));
    // The end screen, then the menu's grid: level 3 is still locked, level 2 opens.
    script << last + 6 << " click MenuButton\n"
           << last + 7 << " click LevelsButton\n"
           << last + 7.5 << " click level3\n"
           << last + 8 << " click level2\n"
           << last + 9 << " quit\n";
    MenuRun run = RunMenu("won", script.str());
    const std::string& out = run.result.output;
    ASSERT_EQ(run.result.exitCode, 0) << out;
    EXPECT_FALSE(Has(out, Missing(2, "level1"))) << out;
    EXPECT_FALSE(Has(out, Missing(lines + 1, "MenuButton"))) << out;
    EXPECT_FALSE(Has(out, Missing(lines + 2, "LevelsButton"))) << out;
    EXPECT_FALSE(Has(out, Missing(lines + 4, "level2")))
        << "level 3's click must leave the grid open\n"
        << out;
    EXPECT_EQ(FinalScene(out), "Level1") << "level 2 plays in the shared level scene";
    SqliteStore store(run.dataDir);
    EXPECT_EQ(store.GetInt("money", -1), 250);
    EXPECT_EQ(store.GetString("levelStatus2", ""), "true");
    EXPECT_TRUE(store.HasKey("levelProgress1"));
    EXPECT_EQ(store.GetInt("energy", -1), 28)
        << "two starts from the grid, none for the locked level";
}

TEST(MenuE2e, EscapeInTheMenuOpensTheExitConfirmation) {
    MenuRun run = RunMenu("exit",
                          "0.5 key down Escape\n0.6 key up Escape\n"
                          "1.0 click ExitNoButton\n"  // back to the menu
                          "1.5 click PlayButton\n"    // the garage
                          "2.0 key down Escape\n2.1 key up Escape\n"
                          "2.5 key down Escape\n2.6 key up Escape\n"
                          "3.0 click ExitYesButton\n"
                          "20 quit\n");
    const std::string& out = run.result.output;
    ASSERT_EQ(run.result.exitCode, 0) << out;
    for (int line : {3, 4, 9})
        EXPECT_FALSE(Has(out, "line " + std::to_string(line) + ": click")) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("headless for (\\d+) frames"))) << out;
    EXPECT_LT(std::stoi(m[1].str()), 200) << "Yes quits the game at once";
}

// Escape (the phone's back key) goes exactly one screen back: from a question
// or the control choice to the screen that asked, not to the main menu. Each
// click finds its button only on the screen Escape should have led to.
TEST(MenuE2e, EscapeGoesOneScreenBackFromTheQuestionsAndTheControlChoice) {
    const std::string esc = "key down Escape\n";
    MenuRun run = RunMenu("escape-steps",
                          "0.5 click PlayButton\n"
                          "0.8 click SelectCarButton\n"  // the control choice
                          "1.0 " +
                              esc +
                              "1.1 key up Escape\n"
                              "1.3 click SelectCarButton\n"  // back on the cars
                              "1.5 " +
                              esc +
                              "1.6 key up Escape\n"
                              "1.8 " +
                              esc +
                              "1.9 key up Escape\n"  // the cars, then the menu
                              "2.1 click SettingsButton\n"
                              "2.3 click ResetButton\n"  // the reset question
                              "2.5 " +
                              esc +
                              "2.6 key up Escape\n"
                              "2.8 click ResetButton\n"  // back on the settings
                              "3.0 " +
                              esc +
                              "3.1 key up Escape\n"
                              "3.3 " +
                              esc +
                              "3.4 key up Escape\n"  // settings, then the menu
                              "3.6 click PlayButton\n"
                              "4.0 quit\n");
    const std::string& out = run.result.output;
    ASSERT_EQ(run.result.exitCode, 0) << out;
    EXPECT_FALSE(Has(out, ": click ")) << out;
    EXPECT_EQ(FinalScene(out), "MainMenu") << "no question was answered Yes" << out;
    SqliteStore store(run.dataDir);
    EXPECT_EQ(store.GetInt("energy", -1), 30) << "no level was started";
}

TEST(MenuE2e, TheExitPromptCancelsWithTheMouseAndConfirmsWithAFingerWithTheStoreSaved) {
    const std::string dir = MakeTempDir("exitprompt");
    StoreEnergy(dir, 12);
    // On 1280x720 the prompt's No button sits at (769, 282) and Yes at (511, 282).
    const std::string file = dir + "/script.txt";
    WriteFile(file,
              "0.5 key down Escape\n0.6 key up Escape\n"
              "1.0 mouse down 769 282\n1.1 mouse up 769 282\n"
              "1.5 click PlayButton\n"  // the prompt closed, the menu is back
              "2.0 click GarageBackButton\n"
              "2.5 key down Escape\n2.6 key up Escape\n"
              "3.0 touch 0 began 511 282\n3.1 touch 0 ended 511 282\n"
              "20 quit\n");
    RunResult r =
        RunCurbside({"--headless", "--offline", "--input-script", file, "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(Has(r.output, ": click ")) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex("headless for (\\d+) frames")))
        << r.output;
    EXPECT_LT(std::stoi(m[1].str()), 60 * 4) << "Yes quits at once, long before the script's end";
    SqliteStore store(dir);
    EXPECT_TRUE(store.HasKey("timeStock")) << "what the run wrote reached the file";
    EXPECT_EQ(store.GetInt("energy", -1), 12);
}

TEST(MenuE2e, EveryPanelIsReachedAndLeftByItsButtons) {
    MenuRun run =
        RunMenu("panels",
                "0.5 click SettingsButton\n1.0 click SettingsBackButton\n"
                "1.5 click PlayButton\n1.7 click GarageBackButton\n"
                "2.0 click LevelsButton\n2.2 click LevelsBackButton\n"
                "2.5 click ExitButton\n2.7 click ExitNoButton\n"
                "3.0 click PlayButton\n3.1 click SelectCarButton\n3.2 click PedalsButton\n"
                "3.5 click level1\n"
                "4.0 quit\n");
    const std::string& out = run.result.output;
    ASSERT_EQ(run.result.exitCode, 0) << out;
    EXPECT_FALSE(Has(out, ": click ")) << out;
    EXPECT_EQ(FinalScene(out), "Level1")
        << "the garage goes on to the grid, and the grid to the level";
}

TEST(MenuE2e, WithNoEnergyTheNoticeShowsAndEscapeStillOpensTheMenu) {
    const std::string dir = MakeTempDir("noenergy");
    StoreEnergy(dir, 0);
    const std::string file = dir + "/script.txt";
    WriteFile(file,
              "0.5 click LevelsButton\n"   // the main menu is not open yet
              "0.6 click ConfirmButton\n"  // no confirm button with this notice
              "1.0 key down Escape\n1.1 key up Escape\n"
              "1.5 click LevelsButton\n"
              "2.0 click level1\n"  // no energy: no start
              "3.0 quit\n");
    RunResult r =
        RunCurbside({"--headless", "--offline", "--input-script", file, "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "MENU: Low energy. Please wait...")) << r.output;
    EXPECT_TRUE(Has(r.output, Missing(1, "LevelsButton"))) << r.output;
    EXPECT_TRUE(Has(r.output, Missing(2, "ConfirmButton"))) << r.output;
    EXPECT_FALSE(Has(r.output, Missing(5, "LevelsButton"))) << r.output;
    EXPECT_FALSE(Has(r.output, Missing(6, "level1"))) << r.output;
    EXPECT_EQ(FinalScene(r.output), "MainMenu");
    EXPECT_EQ(SqliteStore(dir).GetInt("energy", -1), 0);
}

TEST(MenuE2e, OfflineWithInternetRequiredTheNoticeWaitsForItsConfirmButton) {
    const std::string assets =
        AssetsWithMenuChange("needsnet", "\"requireInternet\": false", "\"requireInternet\": true");
    ASSERT_FALSE(assets.empty()) << "the shipped menu scene names requireInternet";
    MenuRun run = RunMenu("offline_required",
                          "0.5 click LevelsButton\n"  // behind the notice
                          "1.0 click ConfirmButton\n"
                          "1.5 click LevelsButton\n"
                          "2.0 quit\n",
                          {}, {{"CURBSIDE_ASSETS", assets}});
    const std::string& out = run.result.output;
    ASSERT_EQ(run.result.exitCode, 0) << out;
    EXPECT_TRUE(Has(out, "MENU: For full functionality need internet connection.")) << out;
    EXPECT_TRUE(Has(out, Missing(1, "LevelsButton"))) << out;
    EXPECT_FALSE(Has(out, Missing(2, "ConfirmButton"))) << out;
    EXPECT_FALSE(Has(out, Missing(3, "LevelsButton"))) << out;
}

TEST(MenuE2e, PauseThenMenuInALevelBringsAMenuThatPlaysOn) {
    double last = 0;
    const double replay = 6.0;  // the second start of level 1, from the menu
    const std::string drive = WinningDriveOfLevelOne(replay + 1.0 / 60, last);
    std::ostringstream script;
    script << "0.5 click LevelsButton\n1.0 click level1\n"
           << "2.0 key down Escape\n2.1 key up Escape\n"  // pause
           << "3.0 click MenuButton\n"                    // the pause menu's way out
           << "4.5 click LevelsButton\n"
           << replay << " click level1\n"
           << drive << last + 6 << " quit\n";
    MenuRun run = RunMenu("pausemenu", script.str());
    const std::string& out = run.result.output;
    ASSERT_EQ(run.result.exitCode, 0) << out;
    for (int line : {5, 6, 7})
        EXPECT_FALSE(Has(out, "line " + std::to_string(line) + ": click")) << out;
    SqliteStore store(run.dataDir);
    EXPECT_EQ(store.GetInt("money", -1), 250) << "the level started from that menu runs and is won";
    EXPECT_EQ(store.GetInt("energy", -1), 28);
}

// Screens of the menu in a window, from a store with two levels won.
Picture MenuShot(const XvfbDisplay& display, const std::string& name, const std::string& script,
                 const std::string& size, const std::string& at = "1.5") {
    const std::string dir = MakeTempDir("shot_" + name);
    {
        SqliteStore store(dir);
        store.SetString("levelStatus2", "true");
        store.SetString("levelStatus3", "true");
        store.SetInt("levelProgress1", 3);
        store.SetInt("levelProgress2", 2);
        store.SetInt("money", 750);
        store.SetInt("energy", 12);
        store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
        store.Save();
    }
    WriteFile(dir + "/script.txt", script);
    const std::string png = dir + "/" + name + ".png";
    RunResult r =
        RunCurbside({"--windowed", "--offline", "--size", size, "--data-dir", dir, "--input-script",
                     dir + "/script.txt", "--screenshot", png, "--at", at},
                    {{"DISPLAY", display.name()}});
    Picture pic = LoadPicture(png);
    EXPECT_TRUE(pic.ok()) << r.output;
    if (const char* keep = std::getenv("CURBSIDE_SHOTS_DIR"))
        fs::copy_file(png, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    return pic;
}

TEST(MenuE2e, TheMenuTheGridAndTheExitConfirmationAreDrawn) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    int r, g, b;

    Picture menu = MenuShot(display, "menu", "5 quit\n", "1280x720");
    ASSERT_TRUE(menu.ok());
    EXPECT_GT(menu.DistinctColours(), 40);
    menu.At(640, 150, r, g, b);  // the title, yellow
    EXPECT_GT(r, 200);
    EXPECT_GT(g, 160);
    EXPECT_LT(b, 120);
    menu.At(560, 276, r, g, b);  // Play, green
    EXPECT_GT(g, r + 40);
    menu.At(560, 372, r, g, b);  // Levels, blue
    EXPECT_GT(b, r + 60);

    // Phone sizes: a small landscape screen and a portrait one keep the
    // title and the Play button on screen.
    struct Size {
        const char* name;
        const char* size;
        int titleX, titleY, playX, playY;
    } sizes[] = {{"menu-small", "800x450", 400, 94, 350, 172},
                 {"menu-portrait", "720x1280", 360, 150, 300, 556}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.size);
        Picture pic = MenuShot(display, s.name, "5 quit\n", s.size);
        ASSERT_TRUE(pic.ok());
        pic.At(s.titleX, s.titleY, r, g, b);
        EXPECT_GT(r, 200);
        EXPECT_LT(b, 120);
        pic.At(s.playX, s.playY, r, g, b);
        EXPECT_GT(g, r + 40);
    }

    Picture grid = MenuShot(display, "levels", "0.5 click LevelsButton\n5 quit\n", "1280x720");
    ASSERT_TRUE(grid.ok());
    // Row one, ten tiles of 100 from x = 92 (three rows hold the thirty
    // levels): levels 1-3 open (blue, a white number in the middle), level 4
    // locked (grey with the yellow padlock).
    grid.At(105, 225, r, g, b);
    EXPECT_GT(b, r + 60) << "level 1 open";
    grid.At(217, 225, r, g, b);
    EXPECT_GT(b, r + 60) << "level 2 open";
    EXPECT_GT(grid.ShareNear(228, 222, 268, 262, 255, 255, 255, 40), 0.08)
        << "level 2 shows its number";
    grid.At(460, 270, r, g, b);
    EXPECT_GT(r, b + 60) << "level 4's padlock";
    EXPECT_GT(grid.ShareNear(95, 266, 180, 294, 255, 200, 40, 70), 0.05)
        << "level 1's filled stars";
    grid.At(1132, 494, r, g, b);
    EXPECT_GT(r, b + 60) << "level 30's padlock, the last tile of row three";

    Picture exit =
        MenuShot(display, "exit", "0.5 key down Escape\n0.6 key up Escape\n5 quit\n", "1280x720");
    ASSERT_TRUE(exit.ok());
    exit.At(470, 437, r, g, b);  // Yes, red
    EXPECT_GT(r, g + 80);
    exit.At(700, 437, r, g, b);  // No, green
    EXPECT_GT(g, r + 40);

    Picture upright = MenuShot(display, "exit-portrait",
                               "0.5 key down Escape\n0.6 key up Escape\n5 quit\n", "720x1280");
    ASSERT_TRUE(upright.ok());
    upright.At(231, 718, r, g, b);  // Yes
    EXPECT_GT(r, g + 80);
    upright.At(489, 718, r, g, b);  // No
    EXPECT_GT(g, r + 40);
}

TEST(MenuE2e, TheLoadingScreenIsDrawnBothWaysUp) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    int r, g, b;
    // The frame of the level's click shows the loading screen.
    const std::string script = "0.5 click LevelsButton\n1.0 click level1\n5 quit\n";
    Picture wide = MenuShot(display, "loading", script, "1280x720", "1.0");
    ASSERT_TRUE(wide.ok());
    wide.At(200, 30, r, g, b);  // evening sky
    EXPECT_GT(b, r);
    wide.At(591, 645, r, g, b);  // the red car on the road
    EXPECT_GT(r, g + 60);
    wide.At(1000, 600, r, g, b);  // asphalt
    EXPECT_LT(std::abs(r - b), 30);
    EXPECT_LT(r, 90);

    Picture upright = MenuShot(display, "loading-portrait", script, "720x1280", "1.0");
    ASSERT_TRUE(upright.ok());
    upright.At(100, 40, r, g, b);
    EXPECT_GT(b, r);
    upright.At(650, 1160, r, g, b);  // asphalt along the bottom
    EXPECT_LT(r, 90);
}

// Another program destroying the game's window (as xdotool windowclose or a
// session that goes away does) ends the game like a quit: exit status 0, the
// run's summary, and the store on disk with what the menu set.
TEST(MenuE2e, DestroyingTheWindowEndsTheGameWithTheStoreSaved) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("menu-window-close");
    auto game = std::async(std::launch::async, [&] {
        return RunCurbside({"--windowed", "--offline", "--size", "1280x720", "--data-dir", dir},
                           {{"DISPLAY", display.name()}}, 90);
    });
    // Waits for the window to be mapped and some frames to be drawn, then destroys it.
    const std::string close = "DISPLAY=" + display.name() +
                              " timeout 60 sh -c 'xdotool search --sync --onlyvisible --name "
                              "Curbside >/dev/null && sleep 2 && xdotool search --name Curbside "
                              "windowclose'";
    EXPECT_EQ(std::system(close.c_str()), 0);
    RunResult run = game.get();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(Has(run.output, "X Error")) << run.output;
    EXPECT_TRUE(Has(run.output, "ran scene 'MainMenu' in a window")) << run.output;
    SqliteStore store(dir);
    EXPECT_TRUE(store.HasKey("lastTimeLaunch"));
    EXPECT_TRUE(store.HasKey("energy"));
}

}  // namespace
}  // namespace cs::e2e
