// The real binary against content and disks that fail it: a menu scene
// nested deep enough to overflow any stack if it were followed, and a
// screenshot that cannot be written. Each ends with a clear error line, never
// a crash or a false "saved".
#include <gtest/gtest.h>

#include <filesystem>

#include "../e2e/E2eSupport.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

TEST(BrokenRun, AMenuSceneNestedTooDeepIsAnErrorNotACrash) {
    const int depth = 100000;
    const std::string assets = AssetsWithMenuChange(
        "deepmenu", "\"requireInternet\": false",
        "\"requireInternet\": " + std::string(depth, '[') + std::string(depth, ']'));
    ASSERT_FALSE(assets.empty()) << "the shipped menu scene names requireInternet";
    const std::string error = "/scenes/MainMenu.json: line ";
    const std::string reason = ": values nest deeper than 256 levels";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--help", {"--help"}, 0, "usage: curbside"},
        {"a normal start",
         {"--headless", "--frames", "30"},
         1,
         "curbside: the scene 'MainMenu' could not be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", MakeTempDir("deepmenu-data")});
        RunResult run = RunCurbside(args, {{"CURBSIDE_ASSETS", assets}});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE(Has(run.output, error) && Has(run.output, reason)) << run.output;
        EXPECT_TRUE(Has(run.output, c.says)) << run.output;
    }
}

TEST(BrokenRun, AScreenshotThatCannotBeWrittenFailsTheRunAndLeavesNoFile) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("badshot");
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
        int fileBlocks;  // the largest file the run may write, in 512-byte blocks; 0: no limit
    } cases[] = {
        {"a full disk", "/dev/full", "No space left on device", 0},
        {"a missing folder", dir + "/nosuch/shot.png", "No such file or directory", 0},
        // Cut off part-way: the half-written picture is removed. The store's
        // small file still fits.
        {"a file-size limit", dir + "/cut.png", "File too large", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> game = {CURBSIDE_BINARY, "--windowed",
                                               "--size",        "640x360",
                                               "--data-dir",    MakeTempDir("badshot-data"),
                                               "--screenshot",  c.path,
                                               "--at",          "1"};
        std::vector<std::string> args = {
            "-c", "trap '' XFSZ; [ \"$LIMIT\" = 0 ] || ulimit -f \"$LIMIT\"; exec \"$0\" \"$@\""};
        args.insert(args.end(), game.begin(), game.end());
        RunResult run = RunProgram("/bin/sh", args,
                                   {{"DISPLAY", display.name()},
                                    {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                    {"LIMIT", std::to_string(c.fileBlocks)}});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Has(run.output, "SCREENSHOT: cannot write " + c.path + ": " + c.reason))
            << run.output;
        EXPECT_FALSE(Has(run.output, "SCREENSHOT: saved")) << run.output;
        if (c.path != "/dev/full") {
            EXPECT_FALSE(fs::exists(c.path)) << "no partial file is left";
        }
    }
    EXPECT_TRUE(fs::exists("/dev/full")) << "a device is never removed";
}

}  // namespace
}  // namespace cs::e2e
