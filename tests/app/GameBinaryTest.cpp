// The real binary's answers to its command line: refused start choices exit
// with status 2 like every bad argument and touch no progress (the Reset
// scene among them: it deletes all progress, so only a confirmed reset opens
// it), and a headless run names its level.
#include <gtest/gtest.h>

#include <regex>

#include "../e2e/E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

// The last row already fails in the parser; the others are well formed and fail only against the
// game's own scenes and its 30 levels. Those carry --headless and --frames 5, so a choice accepted
// by mistake would end after five frames instead of leaving a window open.
TEST(GameBinary, RefusesStartChoicesOutsideTheGameWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--level", "31", "--headless", "--frames", "5"}, "the levels are 1 to 30"},
        {{"--scene", "nosuch", "--headless", "--frames", "5"}, "no scene 'nosuch'"},
        {{"--scene", "Reset", "--headless", "--frames", "5"},
         "no scene 'Reset'; the scenes are MainMenu, Demo, Level1\n"},
        {{"--level", "0"}, "--level wants a level number from 1"},
    };
    for (const Case& c : cases) {
        const std::string dir = MakeTempDir("bad-start");
        {
            // The inner block closes this store before the game starts on the same folder, so the
            // saved money is on disk and two programs do not hold the database at once.
            SqliteStore store(dir);
            store.SetInt("money", 5000);
            store.Save();
        }
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir});
        RunResult run = RunCurbside(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // The default of -1 differs from the saved 5000, so a deleted or emptied store fails the
        // check instead of passing unnoticed.
        EXPECT_EQ(SqliteStore(dir).GetInt("money", -1), 5000) << "the progress is untouched";
    }
}

// No scene is named, so this also shows that --level 3 by itself leads to the scene Level1.
TEST(GameBinary, HeadlessSummaryNamesTheLevel) {
    const std::string dir = MakeTempDir("level-summary");
    RunResult run =
        RunCurbside({"--level", "3", "--headless", "--frames", "10", "--data-dir", dir});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The game time is matched only by its shape, not its value. The comma after the level
    // matters: without it, a summary for level 30 would match as well.
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex("ran scene 'Level1' headless for 10 frames \\([0-9.]+ s of game "
                               "time\\), level 3, ")))
        << run.output;
}

TEST(GameBinary, StatsPrintsOneFigureALineAtTheEnd) {
    const std::string dir = MakeTempDir("stats");
    RunResult run = RunCurbside({"--headless", "--frames", "20", "--stats", "--data-dir", dir});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string number = " [0-9]+\\.[0-9]+\n";
    // Timings and memory differ from machine to machine, so only their form is fixed: digits, a
    // point, digits and the end of the line. The frame count is exact, 19 for the 20 frames asked
    // for, and both launch figures read none in a headless run. Each line is searched for
    // separately, so their order is not checked.
    const std::vector<std::string> lines = {"stats: frames 19\n",
                                            "stats: frame_median_ms" + number,
                                            "stats: frame_p99_ms" + number,
                                            "stats: frame_worst_ms" + number,
                                            "stats: cpu_per_frame_ms" + number,
                                            "stats: peak_rss_mib" + number,
                                            "stats: launch_first_frame_s none\n",
                                            "stats: launch_fully_drawn_s none\n"};
    for (const std::string& line : lines)
        EXPECT_TRUE(std::regex_search(run.output, std::regex(line))) << line << run.output;
    // No --stats, no figures.
    EXPECT_EQ(RunCurbside({"--headless", "--frames", "2", "--data-dir", dir}).output.find("stats:"),
              std::string::npos);
}

// The stored "quality" setting is the player's; --quality wins over it.
TEST(GameBinary, QualityComesFromTheCommandLineElseTheStoreElseTheRenderer) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    // The second and third rows store the same value and differ only in the option, which shows
    // the option winning. The last row shows that a bad stored value is milder than a bad
    // argument: the parser refuses --quality ultra, while a stored ultra is logged and the run
    // still ends with status 0.
    struct Case {
        const char* stored;  // nullptr: none
        std::vector<std::string> args;
        const char* logged;
    } cases[] = {
        {nullptr, {}, "RENDER: quality medium (software renderer llvmpipe, 1280x720): scale 0.80"},
        {"low", {}, "RENDER: quality low (set by the player, 1280x720): scale 0.60, shadows off"},
        {"low", {"--quality", "high"}, "RENDER: quality high (set by the player, 1280x720)"},
        {"ultra", {}, "the stored quality 'ultra' is not auto, low, medium or high"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        const std::string dir = MakeTempDir("quality");
        // Without a stored value the key stays absent, which leaves the choice to the renderer.
        if (c.stored) {
            SqliteStore store(dir);
            store.SetString("quality", c.stored);
            store.Save();
        }
        // A windowed run cannot be limited with --frames, which needs --headless, so a script has
        // to end it; otherwise the test would wait on an open window.
        WriteFile(dir + "/quit.txt", "0.2 quit\n");
        std::vector<std::string> args = {"--windowed",     "--scene", "Demo",
                                         "--data-dir",     dir,       "--input-script",
                                         dir + "/quit.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The variable makes Mesa draw in software even where there is a graphics card; the first
        // row depends on it, as it expects the quality picked for llvmpipe.
        RunResult run =
            RunCurbside(args, {{"DISPLAY", display.name()}, {"LIBGL_ALWAYS_SOFTWARE", "1"}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
    }
}

// Checks the help with the scenes and the level count the program itself supplies, 30 here, where
// the parser's own test passes in 12. It also looks for --quality and the list of --stats figures,
// which that test does not.
TEST(GameBinary, HelpListsTheScenesAndLevels) {
    RunResult run = RunCurbside({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("scenes: MainMenu, Demo, Level1\n"), std::string::npos)
        << "not the Reset scene\n"
        << run.output;
    EXPECT_NE(run.output.find("(1 to 30)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--quality LEVEL"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stats: frames N, frame_median_ms"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace cs::e2e
