#include <gtest/gtest.h>

#include <filesystem>

#include "E2eSupport.h"

namespace cs::e2e {
namespace {

// 1280x720: the banner is 112.5 pixels high along the bottom; the card is
// 760x620 in the middle, its light panel around the car picture. The
// points below are where those parts fall on this screen.
TEST(HouseAdsScreenshot, BannerDuringAPauseAndAnInterstitialCard) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display(1280, 720);
    ASSERT_TRUE(display.running()) << display.error();
    const std::string dir = MakeTempDir("house-ads");
    const std::string banner = dir + "/ads-banner-pause.png", card = dir + "/ads-interstitial.png";
    RunResult run = RunCurbside(
        {banner, card},
        {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Picture b = LoadPicture(banner);
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b.width, 1280);
    ASSERT_EQ(b.height, 720);
    EXPECT_GT(b.DistinctColours(), 40);
    // The strip's dark blue between its text and the Play tag.
    EXPECT_GT(b.ShareNear(600, 615, 1000, 705, 36, 44, 66, 24), 0.9);
    // The green Play tag at the right end, the orange badge at the left.
    int r, g, bl;
    b.At(1150, 660, r, g, bl);
    EXPECT_GT(g, r + 60);
    EXPECT_GT(g, bl + 60);
    b.At(35, 630, r, g, bl);
    EXPECT_GT(r, bl + 80);
    // Above it the paused game: the green Resume button of the pause panel.
    b.At(640, 290, r, g, bl);
    EXPECT_GT(g, r + 60);

    Picture c = LoadPicture(card);
    ASSERT_TRUE(c.ok());
    // The light card in the middle, the dimmed game beside it.
    EXPECT_GT(c.ShareNear(290, 440, 500, 470, 237, 241, 247, 16), 0.9);
    EXPECT_GT(c.ShareNear(20, 100, 200, 600, 12, 14, 22, 24), 0.8);
    // The car's red paint in the picture at the top of the card.
    EXPECT_GT(c.ShareNear(560, 285, 720, 300, 180, 42, 35, 50), 0.8);
    // The green Play button low on the card.
    c.At(640, 595, r, g, bl);
    EXPECT_GT(g, r + 60);
    // The folder is this process's own; a failed run keeps its pictures for a look.
    if (!HasFailure()) std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}

}  // namespace
}  // namespace cs::e2e
