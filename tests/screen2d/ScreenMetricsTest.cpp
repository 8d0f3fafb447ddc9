/*
 * Checks the numbers a flat screen is laid out by: view areas in pixels and world units, banner
 * size, display density and the room panels leave for a banner. Tables of screen sizes are run
 * through the shared application object and compared with worked results. Tests that read files
 * get a temporary folder as the only resource root, so they decide what is found and what is
 * missing. Screen, banner, asset and advert state is static, so it is reset between cases or put
 * back at the end.
 */
#include <filesystem>
#include <fstream>

#include "Screen2DFixture.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/ui/RectTransform.h"
#include "screen2d/AndroidScreenInfo.h"
#include "screen2d/MAssets.h"
#include "screen2d/UIManagerParking.h"
#include "services/AdsHandler.h"
#include "support/RecordingAdsPackage.h"

namespace cs::test {
namespace {
namespace fs = std::filesystem;

// Compares field by field with a tolerance, because the expected values come from float divisions.
// A failure is reported at these lines and not at the caller's, so the label has to say which
// rectangle was wrong.
void ExpectRect(const Rect& r, Rect e, const char* what) {
    EXPECT_NEAR(r.x, e.x, 1e-3) << what;
    EXPECT_NEAR(r.y, e.y, 1e-3) << what;
    EXPECT_NEAR(r.width, e.width, 1e-3) << what;
    EXPECT_NEAR(r.height, e.height, 1e-3) << what;
}

class ScreenMetrics : public Screen2DFixture {};

TEST_F(ScreenMetrics, BeforeTheFirstResizeNothingIsMeasured) {
    // The fixture's constructor has already measured a 1280 x 720 screen, so a new instance is
    // needed to see the state before that.
    MApplication::ResetForTests();
    const MApplication& app = MApplication::instance();
    EXPECT_EQ(app.viewArea, Rect{});
    EXPECT_EQ(app.worldViewArea, Rect{});
    EXPECT_EQ(app.scaleFactor, 1);
    EXPECT_EQ(app.appWidth, 0);
}

TEST_F(ScreenMetrics, ResizeMeasuresTheScreenWithAndWithoutTheBanner) {
    // For 1080 x 1920 the design size is 720 x 1280 and the scale 1080 / 720 = 1.5. The banner's
    // 168.75 pixels are 168.75 / 1.5 / 100 = 1.125 world units, so the world area starts at -6.4 +
    // 1.125 = -5.275 and is 12.8 - 1.125 = 11.675 high. Scale follows the width: 800 / 1280 =
    // 0.625.
    struct Case {
        int w, h;
        bool banner;
        Rect view, world;
        float appW, scale, bannerH;
    } cases[] = {
        {1080,
         1920,
         true,
         {0, 168.75f, 1080, 1751.25f},
         {-3.6f, -5.275f, 7.2f, 11.675f},
         720,
         1.5f,
         168.75f},
        {1920, 1080, false, {0, 0, 1920, 1080}, {-6.4f, -3.6f, 12.8f, 7.2f}, 1280, 1.5f, 0},
        {1920,
         1080,
         true,
         {0, 168.75f, 1920, 911.25f},
         {-6.4f, -2.475f, 12.8f, 6.075f},
         1280,
         1.5f,
         168.75f},
        {800, 450, false, {0, 0, 800, 450}, {-6.4f, -3.6f, 12.8f, 7.2f}, 1280, 0.625f, 0},
        {720, 1280, false, {0, 0, 720, 1280}, {-3.6f, -6.4f, 7.2f, 12.8f}, 720, 1, 0},
        // A square screen takes the upright design size.
        {720, 720, false, {0, 0, 720, 720}, {-3.6f, -3.6f, 7.2f, 7.2f}, 720, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.banner ? " banner" : ""));
        // The banner keeps its size in static state, so it is cleared to be measured anew for each
        // screen.
        MBanner::ResetForTests();
        SetScreen(c.w, c.h, c.banner);
        const MApplication& app = MApplication::instance();
        ExpectRect(app.viewArea, c.view, "viewArea");
        ExpectRect(app.worldViewArea, c.world, "worldViewArea");
        EXPECT_EQ(app.appWidth, c.appW);
        EXPECT_EQ(app.appHeight, c.appW == 720 ? 1280 : 720);
        EXPECT_NEAR(app.scaleFactor, c.scale, 1e-5);
        EXPECT_NEAR(MBanner::height(), c.bannerH, 1e-3);
        // The banner is as wide as the shorter side, 1080 both upright and lying, which is why its
        // height is the same 168.75 in both.
        EXPECT_EQ(MBanner::width(), c.banner ? std::min(c.w, c.h) : 0);
        EXPECT_TRUE(camera->orthographic);
        // The camera stays centred with a banner too. Only the view areas give way to it.
        EXPECT_EQ(camera->transform().position(), Vector3(0, 0, -10));
    }
}

class ResourceFolder : public Screen2DFixture {
protected:
    // One folder a test: ctest runs the tests of this fixture side by side.
    fs::path dir = fs::path(::testing::TempDir()) /
                   (std::string("screen2d_") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left, then makes this folder the only root, so a file
    // that a test does not write cannot be found elsewhere.
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "ui");
        Resources::SetRoots({dir.string()});
    }
    void TearDown() override { MAssets::ResetForTests(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the code under test reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
};

TEST_F(ResourceFolder, TheBannerFlagIsReadWholeAndCaseBlind) {
    // A file that holds neither flag says what it holds; a missing one is not found.
    struct Case {
        const char* text;
        bool flag;
        const char* error;  // nullptr: no error line
    } cases[] = {
        {"  True \r\n", true, nullptr},
        {"false", false, nullptr},
        {"yes", false, "BANNER: the banner file holds 'yes', neither true nor false; no banner"},
        {nullptr, false, "Banner file not found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        // Takes away the file of the case before. Without this the last case, which writes
        // nothing, would read "yes" instead of finding no file.
        fs::remove(dir / "banner.txt");
        if (c.text) Write("banner.txt", c.text);
        // File first, then an empty log, then the reset: the flag is read for the new instance,
        // and only lines from that reading may be counted.
        log.Clear();
        MApplication::ResetForTests();
        EXPECT_EQ(MApplication::instance().hasBanner, c.flag);
        EXPECT_EQ(log.Count("Banner file not found"),
                  c.error && std::string(c.error) == "Banner file not found" ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(log.Count(c.error), 1);
        }
    }
}

TEST_F(ResourceFolder, GetTextureLoadsEachPathOnceAndRemembersAMissingOne) {
    // A real picture under a name of its own, so that decoding succeeds for this path while
    // "ui/none" has no file.
    fs::copy_file(fs::path(CURBSIDE_GENERATED_DIR) / "resources" / "ui" / "white.png",
                  dir / "ui" / "dot.png");
    // The counter is shared by the whole run, so the test compares differences.
    const int before = MAssets::loads();
    TextureRef a = MAssets::getTexture("ui/dot");
    TextureRef b = MAssets::getTexture("ui/dot");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(MAssets::loads(), before + 1);
    EXPECT_FALSE(MAssets::getTexture("ui/none"));
    EXPECT_FALSE(MAssets::getTexture("ui/none"));
    // A failed load counts as one as well, and the second request for the missing path neither
    // tries again nor logs again.
    EXPECT_EQ(MAssets::loads(), before + 2);
    EXPECT_EQ(log.Count("Asset ui/none not found!"), 1);
}

TEST_F(ScreenMetrics, DisplayMetricsComeFromTheScreenAndItsDpi) {
    // The dpi is static and the fixture does not restore it, so the test keeps the old value to
    // put back.
    const float dpi = Screen::dpi();
    struct Case {
        float dpi;
        float density;
        bool tablet;
    } cases[] = {{320, 2, false}, {480, 3, false}, {160, 1, true}};
    Screen::SetSize(1080, 1920);
    for (const Case& c : cases) {
        Screen::SetDpi(c.dpi);
        AndroidScreenInfo::Fill();
        EXPECT_FLOAT_EQ(AndroidScreenInfo::Density, c.density) << c.dpi;
        EXPECT_EQ(AndroidScreenInfo::DensityDPI, static_cast<int>(c.dpi));
        EXPECT_EQ(AndroidScreenInfo::WidthPixels, 1080);
        EXPECT_EQ(AndroidScreenInfo::isTablet, c.tablet) << AndroidScreenInfo::size;
    }
    Screen::SetDpi(dpi);
}

TEST_F(ScreenMetrics, TheBannerRoomIsMadeOnceFromTheFirstFrameWithANetwork) {
    RecordingAdsPackage ads;
    AdsPackage::Use(&ads);
    engine.scene().CreateGameObject("Adverts")->AddComponent<AdsHandler>();
    Screen::SetSize(1080, 1920);
    Screen::SetDpi(320);
    GameObject* root = engine.scene().CreateGameObject("Canvas");
    // The canvas is 1280 units high on a 1920 pixel screen, so a height in pixels must be
    // converted before it is given to a panel.
    root->AddComponent<RectTransform>()->setSizeDelta({720, 1280});  // canvas units
    GameObject* mainGo = engine.scene().CreateGameObject("Main", &root->transform());
    GameObject* bannerGo = engine.scene().CreateGameObject("Banner", &root->transform());
    auto* mainPanel = mainGo->AddComponent<RectTransform>();
    auto* bannerPanel = bannerGo->AddComponent<RectTransform>();
    auto* room = mainGo->AddComponent<UIManagerParking>();
    room->mainPanel = mainPanel;
    room->bannerPanel = bannerPanel;
    const Vector2 untouched = mainPanel->sizeDelta();

    // Without a network several frames pass and nothing may change, not even the flag that marks
    // the work as done.
    Application::SetReachabilityOverride(false);
    Frames(3);
    EXPECT_FALSE(room->isResized);
    EXPECT_EQ(mainPanel->sizeDelta(), untouched);

    Application::SetReachabilityOverride(true);
    Frame();
    // 50 dp at density 2 is 100 screen pixels, 2/3 of a canvas unit each.
    const float h = 100.f * 1280 / 1920;
    EXPECT_TRUE(room->isResized);
    EXPECT_NEAR(room->bannerHeight(), h, 1e-3);
    // The main panel gives up the 66.67 units that the banner panel receives. Their pivots sit at
    // opposite ends, the top for the main panel and the bottom for the banner.
    EXPECT_NEAR(mainPanel->sizeDelta().y, -h, 1e-3);
    EXPECT_EQ(mainPanel->pivot(), Vector2(0.5f, 1));
    EXPECT_NEAR(bannerPanel->sizeDelta().y, h, 1e-3);
    EXPECT_EQ(bannerPanel->pivot(), Vector2(0.5f, 0));

    Application::SetReachabilityOverride(false);
    // Zero differs from the -66.67 written before, so a second pass over the panel would show.
    mainPanel->setSizeDelta({0, 0});
    Frame();
    EXPECT_EQ(mainPanel->sizeDelta(), Vector2(0, 0)) << "made once, never redone";
    Application::SetReachabilityOverride(std::nullopt);
    Screen::SetDpi(96);
    AdsPackage::Use(nullptr);
}

}  // namespace
}  // namespace cs::test
