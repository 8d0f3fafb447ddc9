/*
 * Checks how a render quality is chosen from the player's setting and the renderer's name, and how
 * it is lowered later. ChooseQuality gives the level and shadow size, SceneScale then turns the
 * window size into a scale for the 3D pass, and DescribeQuality puts the outcome in one log line.
 * SlowFrameWatch is tested apart from these: it takes frame times and answers at the end of a
 * stretch whether it was too slow.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderQuality.h"

namespace cs {
namespace {

// Both names contain "LLVM", yet one must count as software and the other as a GPU, so a match on
// that word alone would fail the table below.
constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kGpu = "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)";

// The scale is the level's width limit over the window's width, cut to two decimals and held at 1
// or less. Medium allows 1024 pixels: 1024 / 1280 = 0.8, 1024 / 1920 gives 0.53, and 640 stays at
// 1. Low fits 768: 768 / 1920 = 0.4 and 768 / 1280 = 0.6. High keeps the full size.
TEST(RenderQualityTest, ChoiceByRendererWindowSizeAndSetting) {
    struct Case {
        QualitySetting setting;
        const char* renderer;
        int width, height;
        QualitySetting level;
        // True when the level came from the Auto setting, false when the player named one.
        bool automatic;
        float scale;
        int shadows;
    } cases[] = {
        // Software: the 3D pass keeps to 1024x576 pixels, 1024 shadows.
        {QualitySetting::Auto, kLlvmpipe, 1280, 720, QualitySetting::Medium, true, 0.8f, 1024},
        {QualitySetting::Auto, kLlvmpipe, 1920, 1080, QualitySetting::Medium, true, 0.53f, 1024},
        {QualitySetting::Auto, kLlvmpipe, 1024, 576, QualitySetting::Medium, true, 1.f, 1024},
        {QualitySetting::Auto, kLlvmpipe, 640, 360, QualitySetting::Medium, true, 1.f, 1024},
        {QualitySetting::Auto, "softpipe", 2560, 1440, QualitySetting::Medium, true, 0.4f, 1024},
        {QualitySetting::Auto, "Mesa swrast", 1920, 1080, QualitySetting::Medium, true, 0.53f,
         1024},
        // A GPU: everything, at any size.
        {QualitySetting::Auto, kGpu, 1920, 1080, QualitySetting::High, true, 1.f, 2048},
        {QualitySetting::Auto, kGpu, 3840, 2160, QualitySetting::High, true, 1.f, 2048},
        // The player's setting wins, either way.
        {QualitySetting::High, kLlvmpipe, 1920, 1080, QualitySetting::High, false, 1.f, 2048},
        {QualitySetting::Low, kGpu, 1920, 1080, QualitySetting::Low, false, 0.4f, 0},
        {QualitySetting::Low, kLlvmpipe, 1280, 720, QualitySetting::Low, false, 0.6f, 0},
        {QualitySetting::Medium, kGpu, 1920, 1080, QualitySetting::Medium, false, 0.53f, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(QualityName(c.setting)) + " on " + c.renderer + " at " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        const QualityChoice q = ChooseQuality(c.setting, c.renderer);
        EXPECT_EQ(q.level, c.level);
        EXPECT_EQ(q.automatic, c.automatic);
        // This comparison allows a few rounding steps of a float, so 0.5333 would not pass for
        // 0.53: SceneScale itself has to round.
        EXPECT_FLOAT_EQ(SceneScale(q, c.width, c.height), c.scale);
        EXPECT_EQ(q.shadowMapSize, c.shadows);
    }
}

TEST(RenderQualityTest, StepsDownToLowAndSaysSoInOneLine) {
    QualityChoice q = ChooseQuality(QualitySetting::Auto, kGpu);
    // Steps go from high to medium to low, and low stays low. The choice still counts as automatic
    // afterwards, and q is left at low for the second description below.
    q = StepDown(q);
    EXPECT_EQ(q.level, QualitySetting::Medium);
    q = StepDown(q);
    EXPECT_EQ(q.level, QualitySetting::Low);
    EXPECT_EQ(StepDown(q).level, QualitySetting::Low);
    EXPECT_TRUE(q.automatic);

    EXPECT_EQ(DescribeQuality(ChooseQuality(QualitySetting::Auto, kLlvmpipe),
                              "software renderer llvmpipe", 1920, 1080),
              "RENDER: quality medium (software renderer llvmpipe, 1920x1080): scale 0.53, "
              "shadows 1024");
    EXPECT_EQ(DescribeQuality(q, "frames slow at medium", 1280, 720),
              "RENDER: quality low (frames slow at medium, 1280x720): scale 0.60, shadows off");
}

TEST(RenderQualityTest, NamesReadBackAndOthersAreRefused) {
    for (QualitySetting q :
         {QualitySetting::Auto, QualitySetting::Low, QualitySetting::Medium, QualitySetting::High})
        EXPECT_EQ(QualityFromName(QualityName(q)), q);
    // A refusal is a result without a value, which keeps it distinct from Auto. Matching is case
    // sensitive: "medium" is a name and "Medium" is not.
    EXPECT_FALSE(QualityFromName("ultra"));
    EXPECT_FALSE(QualityFromName("Medium"));
    EXPECT_FALSE(QualityFromName(""));
}

TEST(RenderQualityTest, SlowFramesStepDownOnlyWhenMostOfAStretchIsSlow) {
    struct Case {
        const char* what;
        int slowFrames;  // of one stretch, the rest at 60 fps
        bool stepDown;
    } cases[] = {
        {"all at 60 fps", 0, false},
        {"a few hitches", 20, false},
        {"exactly half slow", SlowFrameWatch::kFrames / 2, false},
        {"most slow", SlowFrameWatch::kFrames / 2 + 1, true},
        {"all slow", SlowFrameWatch::kFrames, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlowFrameWatch watch;
        int answers = 0;
        for (int i = 0; i < SlowFrameWatch::kFrames; ++i) {
            // The slow frames come first, at 1/30 s, and the rest take 1/60 s. An early majority
            // must still wait for the last frame of the stretch to be told.
            const bool told = watch.Observe(i < c.slowFrames ? 1.0 / 30 : 1.0 / 60);
            answers += told;
            if (i < SlowFrameWatch::kFrames - 1) {
                EXPECT_FALSE(told) << "before the stretch ended";
            }
        }
        EXPECT_EQ(answers == 1, c.stepDown);
        // It counts afresh: one fast stretch after says nothing.
        bool again = false;
        // If slow frames were carried over from the stretch before, the "all slow" case could
        // answer again here.
        for (int i = 0; i < SlowFrameWatch::kFrames; ++i) again |= watch.Observe(1.0 / 60);
        EXPECT_FALSE(again);
    }
}

}  // namespace
}  // namespace cs
