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

// A frame's CPU cost at a share of the window: a part that does not depend
// on the 3D pass's pixels and one that grows with them, in milliseconds at
// share 1; `load` adds to both from a given second to another (other work
// on the machine), `hitch` makes every 45th frame cost 100 ms.
struct FrameCost {
    double fixedMs, pixelsMs;
    double loadFrom = -1, loadTo = -1, loadFactor = 1;
    bool hitch = false;
    double operator()(float scale, int frame) const {
        const double t = frame / 60.0;
        const double k = t >= loadFrom && t < loadTo ? loadFactor : 1.0;
        if (hitch && frame % 45 == 0) return 0.1;
        return k * (fixedMs + pixelsMs * scale * scale) / 1000.0;
    }
};

TEST(RenderQualityTest, TheSceneShareFollowsFrameCostsWithinItsBoundsWithoutFlipFlopping) {
    constexpr double kBudget = 0.018;
    struct Case {
        const char* what;
        FrameCost cost;
        float start, floor, ceiling;
        double seconds;
        float lowest, highest;  // the share over the last 10 seconds
        int mostChanges;        // in the whole run
        float underLoad = 1;    // the highest share while the load lasts
    } cases[] = {
        // Rises a step at a time to its ceiling, and no further.
        {"cheap", {5, 8}, 0.6f, 0.6f, 1, 20, 1, 1, 8},
        {"cheap, under a ceiling", {5, 8}, 0.6f, 0.6f, 0.8f, 20, 0.8f, 0.8f, 4},
        // Drops under the budget and stays.
        {"dear", {8, 30}, 0.8f, 0.4f, 0.8f, 30, 0.5f, 0.6f, 3},
        {"too dear even at the floor", {20, 30}, 0.8f, 0.6f, 0.8f, 20, 0.6f, 0.6f, 1},
        // Settles, no flip-flop.
        {"just at the budget", {6, 18.7}, 0.8f, 0.4f, 1, 60, 0.75f, 0.8f, 2},
        {"hitches of 100 ms", {8, 12, -1, -1, 1, true}, 0.8f, 0.6f, 1, 20, 0.8f, 0.8f, 0},
        // Down under the load, back up after it.
        {"a load that comes and goes",
         {6, 14, 5, 20, 1.6},
         0.8f,
         0.4f,
         0.8f,
         60,
         0.75f,
         0.8f,
         9,
         0.7f},
        // One stretch over the budget: a scene loading.
        {"a burst of half a second", {8, 12, 5, 5.5, 2}, 0.8f, 0.4f, 0.8f, 20, 0.8f, 0.8f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneScaleControl control;
        control.Start(c.start, c.floor, c.ceiling, kBudget);
        const int frames = static_cast<int>(c.seconds * 60);
        int changes = 0;
        float lowest = 1, highest = 0, underLoad = 1;
        for (int f = 0; f < frames; ++f) {
            changes += control.Observe(c.cost(control.scale(), f));
            ASSERT_GE(control.scale(), c.floor);
            ASSERT_LE(control.scale(), c.ceiling);
            if (f >= frames - 600) {
                lowest = std::min(lowest, control.scale());
                highest = std::max(highest, control.scale());
            }
            if (f / 60.0 >= c.cost.loadFrom && f / 60.0 < c.cost.loadTo)
                underLoad = std::min(underLoad, control.scale());
        }
        EXPECT_GE(lowest, c.lowest - 1e-4f);
        EXPECT_LE(highest, c.highest + 1e-4f);
        EXPECT_EQ(lowest, highest) << "still changing at the end";
        EXPECT_LE(changes, c.mostChanges);
        EXPECT_LE(underLoad, c.underLoad + 1e-4f);
        // Where it settled, the frames keep to the budget (or it is at the floor).
        EXPECT_TRUE(c.cost(lowest, 1) <= kBudget || lowest <= c.floor);
    }
}

}  // namespace
}  // namespace cs
