/*
 * Checks the command line in two stages. ParseCommandLine judges the arguments by themselves and
 * reports through an error text, empty when they are accepted; CheckStartChoice then holds the
 * parsed scene or level against the scene list and level count it is given. Help is built from the
 * same two inputs, so the tests pass their own small lists and expect them back in the text.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/CommandLine.h"

namespace cs {
namespace {

// Takes three command lines because some options exclude each other: --frames needs --headless, a
// screenshot is refused in a headless run, and --level cannot stand beside --scene.
TEST(CommandLineTest, ReadsEveryOption) {
    auto r = ParseCommandLine({"--fullscreen", "--size", "800x600", "--data-dir", "/tmp/d",
                               "--scene", "Level1", "--input-script", "s.txt", "--screenshot",
                               "a.png", "--at", "2.5", "--offline", "--gles", "--stats",
                               "--quality", "low", "--debug-keys"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.width, 800);
    EXPECT_EQ(r.options.height, 600);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.scene, "Level1");
    EXPECT_EQ(r.options.inputScript, "s.txt");
    EXPECT_EQ(r.options.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(r.options.screenshotAt, 2.5);
    EXPECT_TRUE(r.options.offline);
    EXPECT_TRUE(r.options.gles);
    EXPECT_TRUE(r.options.stats);
    EXPECT_EQ(r.options.quality, "low");
    EXPECT_TRUE(r.options.debugKeys);
    EXPECT_FALSE(ParseCommandLine({}).options.debugKeys) << "the test keys are off for players";
    EXPECT_FALSE(ParseCommandLine({}).options.gles);
    EXPECT_FALSE(ParseCommandLine({}).options.stats);
    EXPECT_EQ(ParseCommandLine({}).options.quality, "");

    auto h = ParseCommandLine({"--headless", "--frames", "120"});
    ASSERT_EQ(h.error, "");
    EXPECT_TRUE(h.options.headless);
    EXPECT_EQ(h.options.frames, 120);

    auto l = ParseCommandLine({"--level", "4"});
    ASSERT_EQ(l.error, "");
    EXPECT_EQ(l.options.level, 4);
}

TEST(CommandLineTest, RefusesBadArguments) {
    // Each row breaks one rule: a value that is missing or malformed, an option without the
    // partner it needs, or two that conflict. In the row with --scene before --headless, the
    // second option must not be swallowed as the scene's name.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--size", "800"},
        {"--size", "800x"},
        {"--size", "axb"},
        {"--size"},
        {"--frames", "10"},
        {"--headless", "--frames", "-3"},
        {"--headless", "--frames", "ten"},
        {"--headless"},
        {"--windowed", "--fullscreen"},
        {"--screenshot", "a.png"},
        {"--at", "1"},
        {"--headless", "--frames", "5", "--screenshot", "a.png", "--at", "1"},
        {"--scene", "--headless"},
        {"--level", "0"},
        {"--level", "x"},
        {"--level", "3", "--scene", "Level1"},
        {"--quality", "ultra"},
        {"--quality"},
    };
    for (auto& args : bad) {
        auto r = ParseCommandLine(args);
        std::string joined;
        for (auto& a : args) joined += a + " ";
        EXPECT_NE(r.error, "") << joined;
    }
}

TEST(CommandLineTest, HelpSaysWhatEachOptionDoesTheControlsAndTheScenes) {
    const std::string help = Help({"MainMenu", "Demo", "Level1", "Reset"}, 12);
    // These parts hold only letters, spaces and hyphens, and only hyphens are escaped for the
    // pattern; a part with other special characters would need more escaping.
    for (const char* part :
         {"--windowed", "--fullscreen", "--size WxH", "--data-dir DIR", "--scene NAME",
          "--headless", "--frames N", "--input-script FILE", "--screenshot FILE --at SECONDS",
          "--offline", "--level N", "--debug-keys", "--help"}) {
        // Each option on a line of its own, followed by what it does.
        const std::regex described("\n  (-h, )?" +
                                   std::regex_replace(std::string(part), std::regex("[-]"), "\\-") +
                                   "( +[a-z(]|\n +[a-z])");
        // The description may follow on the same line after spaces, starting with a small letter
        // or a bracket, or on the next line, indented.
        EXPECT_TRUE(std::regex_search(help, described)) << part << "\n" << help;
    }
    EXPECT_NE(help.find("(1 to 12)"), std::string::npos) << help;
    // The line break right after Level1 is what proves the list ends there; with Reset listed, a
    // comma would follow.
    EXPECT_NE(help.find("scenes: MainMenu, Demo, Level1\n"), std::string::npos)
        << "not the Reset scene\n"
        << help;
    // The space after R keeps a longer word that starts with R from passing for the key.
    for (const char* key : {"Up / Down", "Left / Right", "Space", "Escape", "R ", "F11"})
        EXPECT_NE(help.find("\n  " + std::string(key)), std::string::npos) << key;
}

TEST(CommandLineTest, StartChoicesOutsideTheGameAreRefusedWithTheValidOnes) {
    // The build list as shipped: the Reset scene deletes all progress as it
    // starts, so only a confirmed reset may open it.
    const std::vector<std::string> scenes = {"MainMenu", "Demo", "Level1", "Reset"};
    struct Case {
        std::vector<std::string> args;
        const char* error;  // a part of it; empty: accepted
    } cases[] = {
        {{"--level", "12"}, ""},
        {{"--level", "1"}, ""},
        {{"--scene", "Demo"}, ""},
        {{}, ""},
        {{"--level", "13"}, "--level 13 is out of range: the levels are 1 to 12"},
        {{"--level", "400"}, "the levels are 1 to 12"},
        {{"--scene", "nosuch"}, "no scene 'nosuch'; the scenes are MainMenu, Demo, Level1"},
        {{"--scene", "level1"}, "no scene 'level1'"},  // names compare exactly
    };
    // Every row must pass the parser first, level 400 and the unknown scene included, so that a
    // refusal can only come from CheckStartChoice.
    for (const Case& c : cases) {
        auto parsed = ParseCommandLine(c.args);
        ASSERT_EQ(parsed.error, "");
        const std::string error = CheckStartChoice(parsed.options, scenes, 12);
        // An accepted row needs a comparison of its own: searching for an empty text succeeds in
        // any string, so the other branch would let every error through.
        if (*c.error == 0) {
            // The row without arguments has no last element to name, hence the test before back().
            EXPECT_EQ(error, "") << (c.args.empty() ? "" : c.args.back());
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    // Reset is in the list handed over, yet it gets the same answer as an unknown name, and the
    // scenes offered leave it out. The whole message is compared here, not just a part.
    auto reset = ParseCommandLine({"--scene", "Reset"});
    EXPECT_EQ(CheckStartChoice(reset.options, scenes, 12),
              "--scene: no scene 'Reset'; the scenes are MainMenu, Demo, Level1");
}

}  // namespace
}  // namespace cs
