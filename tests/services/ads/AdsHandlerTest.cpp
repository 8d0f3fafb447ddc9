#include <gtest/gtest.h>

#include "platform/ads/AdsPackage.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "platform/io/Store.h"
#include "screen2d/MApplication.h"
#include "services/AdsHandler.h"
#include "services/ModalPanel.h"
#include "support/RecordingAdsPackage.h"

namespace cs {
namespace {

class AdsHandlerTest : public ::testing::Test {
protected:
    Store& store = *Prefs::Installed();  // this test's fresh store
    Engine engine;
    RecordingAdsPackage ads;

    AdsHandlerTest() {
        AdsPackage::Use(&ads);
        Application::SetOffline(true);  // reachability is the test's choice, not the machine's
        MApplication::ResetForTests();
        AdsHandler::Instance = nullptr;
        engine.scenes().SetBuildList({"Menu", "Levels", "Settings", "Level1", "Level2"});
        engine.scenes().SetSource(
            [](const std::string&) { return std::optional<SceneBuilder>([](Scene&) {}); });
    }
    ~AdsHandlerTest() override {
        AdsPackage::Use(nullptr);
        Application::SetOffline(false);
        AdsHandler::runningInEditor = false;
        MApplication::ResetForTests();
    }

    // A handler on its own object; `switchOn` turns adverts on as a scene button would.
    AdsHandler* Make(bool switchOn = true) {
        AdsHandler* h = engine.scene().CreateGameObject("Ads")->AddComponent<AdsHandler>();
        if (switchOn) h->EnableAds();
        // Switching on asks for a banner itself; with the record emptied, a test counts only what
        // comes later.
        ads.calls.clear();
        return h;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    // Only the scene-loaded step, without a frame's update around it.
    void LoadNow(const std::string& scene) {
        engine.scenes().Request(scene);
        // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the
        // calling test goes on.
        ASSERT_TRUE(engine.scenes().PerformPendingLoad(engine.scene()));
    }
    int Shown() const { return ads.Count("showInterstitial"); }
};

TEST_F(AdsHandlerTest, TimerAtZeroShowsEverySecondFrameAndStopsAtTimeScaleZero) {
    AdsHandler* h = Make();
    h->showInterstitialOnTimer = true;
    h->interstitialTime = 0;
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        counts.push_back(Shown());
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 2, 2, 3}));

    // The sixth frame has just shown one, so after the freeze it takes two running frames to bring
    // the fourth.
    Time::setTimeScale(0);
    Frames(20);
    EXPECT_EQ(Shown(), 3);
    Time::setTimeScale(1);
    Frames(2);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(AdsHandlerTest, OneInterstitialPerPauseAndTheBannerOnlyWhilePaused) {
    struct Case {
        const char* name;
        std::vector<int> paused;  // the pause flag, frame by frame
        int interstitials;
    } cases[] = {
        {"two pauses", {0, 1, 1, 0, 1, 0}, 2},
        {"a long pause", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, 1},
        {"no pause", {0, 0, 0}, 0},
    };
    AdsHandler* h = Make();
    // With the timer off, only a change from 0 to 1 in the flags can bring an interstitial: the
    // first case has two. Each case ends unpaused, so the next one starts afresh with the same
    // handler.
    h->showInterstitialOnTimer = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.calls.clear();
        for (int p : c.paused) {
            MApplication::instance().pause = p != 0;
            Frames(1);
            EXPECT_EQ(ads.bannerShown, p != 0);
        }
        EXPECT_EQ(Shown(), c.interstitials);
    }
}

TEST_F(AdsHandlerTest, SceneLoadsHideOrRequestTheBanner) {
    struct Case {
        const char* scene;
        bool bannerBefore;
        bool interstitialsOnLoad;
        int shows, hides, interstitials;
    } cases[] = {
        {"Level1", true, true, 0, 1, 0},  {"Level1", false, true, 0, 1, 0},
        {"Level2", false, true, 1, 0, 0}, {"Level2", true, true, 0, 0, 0},
        {"Levels", false, true, 1, 0, 1}, {"Settings", true, true, 0, 0, 1},
        {"Levels", true, false, 0, 0, 0}, {"Menu", false, true, 1, 0, 0},
    };
    AdsHandler* h = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) +
                     (c.bannerBefore ? " with a banner" : " without a banner"));
        h->showInterstitialOnLwasL = c.interstitialsOnLoad;
        ads.calls.clear();
        ads.bannerShown = c.bannerBefore;
        LoadNow(c.scene);
        EXPECT_EQ(ads.Count("showBanner"), c.shows);
        EXPECT_EQ(ads.Count("hideBanner"), c.hides);
        EXPECT_TRUE(AdsHandler::Instance == h);  // kept across the load
        Frames(1);  // an interstitial shows at the end of the next frame
        EXPECT_EQ(Shown(), c.interstitials);
    }
}

TEST_F(AdsHandlerTest, InterstitialBeforeSwitchOnIsDroppedNotRemembered) {
    AdsHandler* h = Make(false);
    h->ShowInterstitial();
    Frames(3);
    EXPECT_FALSE(h->AdsEnabled());
    h->EnableAds();
    Frames(1);
    EXPECT_EQ(Shown(), 0);
    h->ShowInterstitial();
    Frames(1);
    EXPECT_EQ(Shown(), 1);
}

// A card never covers a question: asked for while one is open, or in the
// frame that opens one, it waits and shows when the screen is free again;
// a scene change drops it.
TEST_F(AdsHandlerTest, AQuestionHoldsTheInterstitialBackUntilItCloses) {
    struct Case {
        const char* name;
        bool askBeforeOpening;  // asked in the frame the question opens, before it opens
        bool sceneChange;       // the scene changes while the question is open
        int shownAfterClose;
    } cases[] = {
        {"asked while open", false, false, 1},
        {"asked, then the question opens", true, false, 1},
        {"the scene changes meanwhile", false, true, 0},
    };
    AdsHandler* h = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* question = engine.scene().CreateGameObject("Question");
        question->SetActive(false);
        question->AddComponent<ModalPanel>();
        ads.calls.clear();
        if (c.askBeforeOpening) h->ShowInterstitial();
        question->SetActive(true);
        if (!c.askBeforeOpening) h->ShowInterstitial();
        Frames(5);
        EXPECT_EQ(Shown(), 0) << "not over the question";
        EXPECT_TRUE(h->InterstitialWaiting());
        if (c.sceneChange) LoadNow("Level2");  // the question goes with its scene
        if (!c.sceneChange) question->SetActive(false);
        Frames(2);
        EXPECT_EQ(Shown(), c.shownAfterClose);
        EXPECT_FALSE(h->InterstitialWaiting());
        EXPECT_FALSE(ModalPanel::AnyOpen());
        if (!c.sceneChange) Destroy(question);
    }
}

// A banner asked for while adverts are off would stay over the menu for
// good: none is asked for, by a scene load or a scene button.
TEST_F(AdsHandlerTest, WithoutNetworkAdvertsStayOffAndNoBannerShows) {
    AdsHandler* h = Make(false);
    h->showInterstitialOnTimer = true;
    MApplication::instance().pause = true;
    Frames(10);
    MApplication::instance().pause = false;
    Frames(2);
    EXPECT_FALSE(h->AdsEnabled());
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(ads.Count("showBanner"), 0);

    LoadNow("Menu");
    Frames(10);
    // Offline, EnableAdMob brings no banner, whereas EnableAds further down does.
    h->EnableAdMob();
    LoadNow("Levels");
    Frames(2);
    EXPECT_FALSE(ads.bannerShown);
    EXPECT_EQ(ads.Count("showBanner"), 0);
    h->EnableAds();
    EXPECT_EQ(ads.Count("showBanner"), 1);  // switched on, the banner is asked for
    Frames(1);
    EXPECT_FALSE(ads.bannerShown);  // and the first frame without pause hides it
}

TEST_F(AdsHandlerTest, FirstFrameWithNetworkSwitchesAdvertsOnForGood) {
    Application::SetOffline(false);
    Application::SetReachabilityOverride(true);
    AdsHandler* h = Make(false);
    Frames(1);
    EXPECT_TRUE(h->AdsEnabled());
    EXPECT_EQ(ads.Count("initialize"), 1);
    EXPECT_EQ(ads.Count("showBanner"), 1);
    Application::SetOffline(true);
    Frames(5);
    EXPECT_TRUE(h->AdsEnabled());  // losing the connection does not switch them off
    EXPECT_EQ(ads.Count("showBanner"), 1);
    // The fixture's destructor does not clear this override, so it has to be cleared here or it
    // would outlast the test.
    Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(AdsHandlerTest, ASecondHandlerRemovesItselfAndTheFirstStays) {
    AdsHandler* first = Make();
    Frames(1);
    GameObject* again = engine.scene().CreateGameObject("AdsAgain");
    again->AddComponent<AdsHandler>()->EnableAds();
    ads.calls.clear();
    Frames(2);
    EXPECT_TRUE(AdsHandler::Instance == first);
    // Only the component goes; its object stays and can still be asked.
    EXPECT_EQ(again->GetComponent<AdsHandler>(), nullptr);
    EXPECT_EQ(ads.Count("initialize"), 0);  // the second never started
    LoadNow("Menu");
    EXPECT_EQ(ads.Count("showBanner"), 1);  // one handler answers the load
}

TEST_F(AdsHandlerTest, InTheEditorTheHandlerHidesTheBannerAndSleeps) {
    AdsHandler::runningInEditor = true;
    // The flag must be set before the component is added, as the banner is hidden without any
    // frame having run. Make will not do: it would switch adverts on and empty the record that the
    // next check reads.
    AdsHandler* h = engine.scene().CreateGameObject("Ads")->AddComponent<AdsHandler>();
    EXPECT_EQ(ads.Count("hideBanner"), 1);
    EXPECT_FALSE(h->enabled());
    MApplication::instance().pause = true;
    Frames(3);
    EXPECT_EQ(ads.Count("initialize"), 0);
    EXPECT_EQ(Shown(), 0);
}

}  // namespace
}  // namespace cs
