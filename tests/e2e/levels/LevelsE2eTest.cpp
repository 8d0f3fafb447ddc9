// The real game plays the shipped levels: each one won by its input script,
// one lost by time, one lost by wrecking the car, a pause that stops the
// clock, and the HUD as drawn in a window.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

struct LevelRun {
    RunResult result;
    std::string dataDir;
};

LevelRun PlayLevel(int level, const std::string& script, const std::string& dirName) {
    LevelRun run;
    run.dataDir = MakeTempDir(dirName);
    run.result =
        RunCurbside({"--headless", "--level", std::to_string(level), "--input-script",
                     std::string(LEVELS_TEST_DIR) + "/" + script, "--data-dir", run.dataDir});
    return run;
}

constexpr int kLevels = 30;  // the levelsCount of the shipped main menu

TEST(LevelsE2e, EveryLevelIsWonWithThreeStarsByItsScriptFromAFreshStore) {
    for (int level = 1; level <= kLevels; ++level) {
        char script[32];
        std::snprintf(script, sizeof script, "Level%02d.txt", level);
        SCOPED_TRACE(script);
        LevelRun run = PlayLevel(level, script, "win" + std::to_string(level));
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        SqliteStore store(run.dataDir);
        EXPECT_EQ(store.GetInt("money", -1), 250 * level);
        // The scripts drive cleanly and within each level's star time.
        EXPECT_EQ(store.GetInt("levelProgress" + std::to_string(level), -1), 3);
        if (level < kLevels)
            EXPECT_EQ(store.GetString("levelStatus" + std::to_string(level + 1), ""), "true");
        else {  // the last level unlocks nothing but still stores its stars
            EXPECT_FALSE(store.HasKey("levelStatus" + std::to_string(level + 1)));
            EXPECT_TRUE(store.HasKey("levelProgress" + std::to_string(level)));
        }
    }
}

// The same input as `script`, every line `seconds` later.
std::string DelayedScript(const std::string& script, double seconds, const std::string& dir) {
    std::ifstream in(std::string(LEVELS_TEST_DIR) + "/" + script);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double at = 0;
        if (line.empty() || line[0] == '#' || !(fields >> at)) continue;
        std::string rest;
        std::getline(fields, rest);
        out << at + seconds << rest << "\n";
    }
    const std::string path = dir + "/delayed.txt";
    WriteFile(path, out.str());
    return path;
}

// Level 1's clean drive leaves 49 s of 60; its star time is 45. Started 20 s
// late the same drive is still clean but too slow for the third star, and a
// level keeps its best count whatever order the drives come in.
TEST(LevelsE2e, ASlowCleanDriveEarnsTwoStarsAndTheBestCountStays) {
    const std::string dir = MakeTempDir("stars");
    const std::string late = DelayedScript("Level01.txt", 20, dir);
    struct Case {
        const char* what;
        std::string script;
        int stored;
    } cases[] = {
        {"slow", late, 2},
        {"fast", std::string(LEVELS_TEST_DIR) + "/Level01.txt", 3},
        {"slow again", late, 3},
    };
    for (const Case& c : cases) {
        RunResult r = RunCurbside(
            {"--headless", "--level", "1", "--input-script", c.script, "--data-dir", dir});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        SqliteStore store(dir);
        EXPECT_EQ(store.GetInt("levelProgress1", -1), c.stored) << c.what;
    }
}

// Lost levels: the script's early Restart click finds no end screen, its
// later Next click finds no next-level button, its later Restart click works.
struct LossCase {
    int level;
    const char* script;
    int earlyRestartLine, nextLine, lateRestartLine;
};

TEST(LevelsE2e, LevelsAreLostByTimeAndByWreckingTheCar) {
    const LossCase cases[] = {
        {1, "RunOutOfTime.txt", 4, 5, 6},
        {9, "CrashIntoCones.txt", 8, 9, 10},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.script);
        LevelRun run = PlayLevel(c.level, c.script, std::string("lose") + c.script);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
        const std::string& out = run.result.output;
        auto missing = [](int line, const char* name) {
            return "line " + std::to_string(line) + ": click " + name + ": no active object";
        };
        EXPECT_TRUE(Has(out, missing(c.earlyRestartLine, "RestartButton"))) << out;
        EXPECT_TRUE(Has(out, missing(c.nextLine, "NextButton"))) << out;
        EXPECT_FALSE(Has(out, missing(c.lateRestartLine, "RestartButton"))) << out;
        SqliteStore store(run.dataDir);
        EXPECT_FALSE(store.HasKey("money"));
        EXPECT_FALSE(store.HasKey("levelStatus" + std::to_string(c.level + 1)));
    }
}

TEST(LevelsE2e, PauseStopsTheClockAndResumeIsClickable) {
    // A 70 s pause in a 60 s level: it is still won afterwards.
    LevelRun run = PlayLevel(1, "PauseLevel01.txt", "pause");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_FALSE(Has(run.result.output, "click ResumeButton: no active object"))
        << run.result.output;
    SqliteStore store(run.dataDir);
    EXPECT_EQ(store.GetInt("money", -1), 250);
    EXPECT_EQ(store.GetString("levelStatus2", ""), "true");
}

// The game's line for the frame and the car's pose the level ended on.
std::string EndLine(const std::string& output) {
    const size_t at = output.find(" on frame ");
    if (at == std::string::npos) return "";
    const size_t start = output.rfind("LEVEL: ", at);
    return output.substr(start, output.find('\n', at) - start);
}

// A won drive is kept as the level's best; the grid's Replay on its tile
// shows it again to the same end, for no energy, paying nothing, and the
// drive stays stored. A second, slower win does not replace it.
TEST(LevelsE2e, TheGridReplaysALevelsBestDriveToWhereItEnded) {
    const LevelRun won = PlayLevel(1, "Level01.txt", "best");
    ASSERT_EQ(won.result.exitCode, 0) << won.result.output;
    const std::string drove = EndLine(won.result.output);
    ASSERT_TRUE(Has(drove, "won on frame")) << won.result.output;
    std::string stored;
    {
        SqliteStore store(won.dataDir);
        stored = store.GetString("bestDrive1", "");
    }
    ASSERT_EQ(stored.rfind("d1 3 ", 0), 0u) << stored;

    const std::string slow = DelayedScript("Level01.txt", 20, won.dataDir);
    RunResult again = RunCurbside(
        {"--headless", "--level", "1", "--input-script", slow, "--data-dir", won.dataDir});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_FALSE(Has(again.output, "best drive kept")) << again.output;

    const std::string script = won.dataDir + "/replay.txt";
    WriteFile(script, "1.0 click LevelsButton\n2.0 click Replay\n40 quit\n");
    RunResult replay =
        RunCurbside({"--headless", "--input-script", script, "--data-dir", won.dataDir});
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_TRUE(Has(replay.output, "REPLAY: level 1,")) << replay.output;
    EXPECT_EQ(EndLine(replay.output), drove) << replay.output;
    SqliteStore store(won.dataDir);
    EXPECT_EQ(store.GetString("bestDrive1", ""), stored);
    EXPECT_EQ(store.GetInt("money", -1), 500);  // the two wins, not the replay
    EXPECT_EQ(store.GetInt("energy", 30), 30);
}

// Two busy loops in other processes on the core this test runs on, and this
// test (so the game it starts) held to that core too, while it lives: the
// game gets a third of a core whatever the machine's size, and its frames
// come slow and uneven. The loops also end by themselves after three minutes
// should the test be killed.
class CpuLoad {
public:
    CpuLoad() {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        for (int i = 0; i < 2; ++i) {
            const char* argv[] = {"timeout", "180", "sh", "-c", "while :; do :; done", nullptr};
            pid_t pid = 0;
            if (posix_spawnp(&pid, "timeout", nullptr, nullptr, const_cast<char**>(argv),
                             environ) == 0)
                pids_.push_back(pid);
        }
    }
    ~CpuLoad() {
        for (pid_t pid : pids_) kill(pid, SIGTERM);
        for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
        sched_setaffinity(0, sizeof saved_, &saved_);
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;
    bool running() const { return pids_.size() == 2; }

private:
    cpu_set_t saved_;
    std::vector<pid_t> pids_;
};

// A recorded drive played in a window while the machine is busy ends on the
// same frame, with the car on the same spot, as headless: scripted runs play
// in whole fixed-step frames, however long the window's frames are.
TEST(LevelsE2e, ARecordedDriveEndsInALoadedWindowAsHeadless) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    for (int level : {1, 14}) {
        char script[32];
        std::snprintf(script, sizeof script, "Level%02d.txt", level);
        SCOPED_TRACE(script);
        const LevelRun headless = PlayLevel(level, script, "even" + std::to_string(level));
        ASSERT_EQ(headless.result.exitCode, 0) << headless.result.output;
        const std::string want = EndLine(headless.result.output);
        ASSERT_TRUE(Has(want, "won on frame")) << headless.result.output;

        const std::string dir = MakeTempDir("loaded" + std::to_string(level));
        CpuLoad load;
        ASSERT_TRUE(load.running());
        RunResult windowed = RunCurbside(
            {"--windowed", "--size", "640x360", "--level", std::to_string(level), "--input-script",
             std::string(LEVELS_TEST_DIR) + "/" + script, "--data-dir", dir},
            {{"DISPLAY", display.name()}}, 240);
        ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
        EXPECT_EQ(EndLine(windowed.output), want) << windowed.output;
    }
}

TEST(LevelsE2e, PauseMenuIsDrawnOverTheLevel) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("pauseshot");
    const std::string script = dir + "/pause.txt";
    WriteFile(script, "0.3 key down Escape\n0.4 key up Escape\n");
    const std::string png = dir + "/pause.png";
    RunResult r = RunCurbside({"--level", "1", "--input-script", script, "--data-dir", dir,
                               "--screenshot", png, "--at", "1.5"},
                              {{"DISPLAY", display.name()}});
    Picture pic = LoadPicture(png);
    ASSERT_TRUE(pic.ok()) << r.output;
    ASSERT_EQ(pic.width, 1280);
    EXPECT_GT(pic.DistinctColours(), 40);
    int red, green, blue;
    // The Resume button, green, beside its label in the middle of the screen;
    // the Restart button below it orange.
    pic.At(520, 260, red, green, blue);
    EXPECT_GT(green, red + 40);
    EXPECT_GT(green, blue + 40);
    pic.At(520, 348, red, green, blue);
    EXPECT_GT(red, blue + 80);
    EXPECT_GT(red, green);
    // The level behind the pause menu is dimmed: the sky at the top is dark.
    pic.At(640, 40, red, green, blue);
    EXPECT_LT(red + green + blue, 3 * 110);
}

}  // namespace
}  // namespace cs::e2e
