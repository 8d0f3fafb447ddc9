// The real game ended from outside: a stop signal ends any run as a quit
// does, and a SIGKILL at any moment around a win leaves a store that holds
// either nothing of the win or all of it (reward, unlock and stars).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

// Level 1's winning drive without its quit line, then `ending` (lines of
// their own), so the run goes on as they say or until stopped.
std::string WinningScript(const std::string& dir, const std::string& ending = "") {
    std::ifstream in(std::string(LEVELS_TEST_DIR) + "/Level01.txt");
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
        if (line.find("quit") == std::string::npos) out << line << "\n";
    WriteFile(dir + "/win.txt", out.str() + ending);
    return dir + "/win.txt";
}

// Files SQLite leaves behind when the store was not closed, and files kept
// aside as unreadable.
std::vector<std::string> Leftovers(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find("-wal") != std::string::npos || name.find("-journal") != std::string::npos ||
            name.find(".corrupt-") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

TEST(StopSignals, EveryStopSignalEndsAHeadlessRunWithTheStoreSavedAndTheSummary) {
    const struct {
        int signal;
        const char* name;
    } signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& s : signals) {
        SCOPED_TRACE(s.name);
        const std::string dir = MakeTempDir(std::string("stop-") + s.name);
        // A billion frames: hours of real time, unless the signal ends it.
        RunResult r = RunCurbside({"--headless", "--frames", "1000000000", "--level", "1",
                                   "--input-script", WinningScript(dir), "--data-dir", dir},
                                  {}, 60, {s.signal, 0.2, "won, reward 250 stored"});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(Has(r.output, std::string("curbside: ") + s.name + ": ending the run"))
            << r.output;
        EXPECT_TRUE(Has(r.output, "curbside: ran scene 'Level1' headless for ")) << r.output;
        EXPECT_EQ(Leftovers(dir), std::vector<std::string>{}) << "the store was closed";
        SqliteStore store(dir);
        EXPECT_EQ(store.GetInt("money", -1), 250) << "the drive was won before the signal";
    }
}

TEST(StopSignals, SigtermEndsAWindowedRunWithTheSummary) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("stop-window");
    RunResult r = RunCurbside({"--data-dir", dir}, {{"DISPLAY", display.name()}}, 60,
                              {SIGTERM, 1.0, "ADS: house adverts ready"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r.output, "curbside: SIGTERM: ending the run")) << r.output;
    EXPECT_TRUE(Has(r.output, "curbside: ran scene 'MainMenu' in a window for ")) << r.output;
    EXPECT_EQ(Leftovers(dir), std::vector<std::string>{});
}

// Kills the game at moments spread from its start to past its end (level 1
// won by its script, the end screen, level 2's start, the quit); each time the store must
// open and hold either nothing of the win or all of it, and all of it once
// the game has said the win is stored.
TEST(KillAroundAWin, TheStoreHoldsNoneOrAllOfTheWinAtEveryKillPoint) {
    // After the end screen, its Next button starts level 2 (at 15.3 s).
    const std::string script =
        WinningScript(MakeTempDir("kill-script"), "15.3 click NextButton\n20.0 quit\n");
    auto run = [&](const std::string& dir, SignalAt kill) {
        return RunCurbside(
            {"--headless", "--level", "1", "--input-script", script, "--data-dir", dir}, {}, 60,
            kill);
    };
    const auto start = std::chrono::steady_clock::now();
    RunResult whole = run(MakeTempDir("kill-whole"), {});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(whole.exitCode, 0) << whole.output;

    // Kill moments spread ever finer over the run (0, 1/2, 1/4, 3/4, 1/8 ... of
    // it): at least 60, and more until five landed between the win and the
    // run's end, which is only a small part of a run that mostly starts up.
    auto spread = [](int i) {
        double x = 0, part = 0.5;
        for (; i > 0; i /= 2, part /= 2) x += (i % 2) * part;
        return x;
    };
    int points = 0, nothing = 0, all = 0, finished = 0, afterWin = 0;
    for (int i = 0; i < 400 && (i < 60 || afterWin < 5); ++i) {
        ++points;
        const double at = seconds * 1.1 * spread(i);
        SCOPED_TRACE("killed after " + std::to_string(at) + " s");
        const std::string dir = MakeTempDir("kill-" + std::to_string(i));
        RunResult r = run(dir, {SIGKILL, at, ""});
        if (r.exitCode == 0) ++finished;
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 128 + SIGKILL) << r.output;
        for (const std::string& name : Leftovers(dir))
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "the store was readable";
        SqliteStore store(dir);
        ASSERT_TRUE(store.isOpen());
        const bool none = !store.HasKey("money") && !store.HasKey("levelStatus2") &&
                          !store.HasKey("levelProgress1");
        const bool whole = store.GetInt("money", -1) == 250 &&
                           store.GetString("levelStatus2") == "true" &&
                           store.GetInt("levelProgress1", -1) == 3;
        // The game says the win is stored right after its save.
        const bool won = Has(r.output, "LEVEL: level 1 won, reward 250 stored");
        EXPECT_TRUE(whole || (none && !won))
            << (won ? "killed after the win: " : "") << "money " << store.GetInt("money", -1)
            << ", levelStatus2 '" << store.GetString("levelStatus2") << "', levelProgress1 "
            << store.GetInt("levelProgress1", -1);
        nothing += none;
        all += whole;
        afterWin += won && r.exitCode != 0;
    }
    std::printf(
        "kill test: %d kill points over %.3f s: %d kept nothing of the win, %d all of it; %d "
        "killed after the win was stored, before the run's end; %d after the run had ended\n",
        points, seconds * 1.1, nothing, all, afterWin, finished);
    EXPECT_GT(nothing, 0) << "some kills came before the win";
    EXPECT_GT(afterWin, 0) << "some kills came after the win, before the run's end";
}

}  // namespace
}  // namespace cs::e2e
