#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace cs {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    auto r = ParseCommandLine({"--fullscreen", "--size", "800x600", "--data-dir", "/tmp/d",
                               "--scene", "Level1", "--input-script", "s.txt", "--screenshot",
                               "a.png", "--at", "2.5", "--offline", "--gles"});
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
    EXPECT_FALSE(ParseCommandLine({}).options.gles);

    auto h = ParseCommandLine({"--headless", "--frames", "120"});
    ASSERT_EQ(h.error, "");
    EXPECT_TRUE(h.options.headless);
    EXPECT_EQ(h.options.frames, 120);

    auto l = ParseCommandLine({"--level", "4"});
    ASSERT_EQ(l.error, "");
    EXPECT_EQ(l.options.level, 4);
}

TEST(CommandLineTest, RefusesBadArguments) {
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
    };
    for (auto& args : bad) {
        auto r = ParseCommandLine(args);
        std::string joined;
        for (auto& a : args) joined += a + " ";
        EXPECT_NE(r.error, "") << joined;
    }
}

}  // namespace
}  // namespace cs
