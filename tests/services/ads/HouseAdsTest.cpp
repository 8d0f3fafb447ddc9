#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "app/GameRun.h"
#include "data/CarsInfo.h"
#include "data/Localization.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screen2d/MApplication.h"
#include "services/AdsHandler.h"
#include "services/ads/HouseAdBanner.h"
#include "services/ads/HouseAds.h"

namespace cs {
namespace {

// A car for sale with the name shown as it stands (no translation row).
HouseAdCar Car(const std::string& name, int price, Color paint) {
    HouseAdCar car;
    car.name = name;
    car.price = price;
    car.paint = paint;
    return car;
}

using test::FrameInput;  // feeds the test's input for the next frame
using test::FrameWithInput;

// Cards whenever asked: the tests of the card itself open many at once.
void Uncap(HouseAds& ads) {
    ads.interstitialCap.firstAfter = 0;
    ads.interstitialCap.interval = 0;
}

class HouseAdsTest : public ::testing::Test {
protected:
    FrameInput input;
    HouseAds houseAds;
    // As in the app: the device input, then the adverts, then the game's UI.
    GameRun game{{.ads = &houseAds, .openScene = false, .subsystems = {&input, &houseAds}}};
    Engine& engine = game.engine();
    UiSystem& ui = game.systems().ui;
    int gameClicks = 0;

    HouseAdsTest() { Uncap(houseAds); }

    // The game's own UI: one big button across the middle of the screen.
    Button* MakeGameButton() {
        GameObject* canvas = engine.scene().CreateGameObject("GameCanvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* go = engine.scene().CreateGameObject("GameButton", &canvas->transform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        rect->setSizeDelta({0, 0});
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick().Subscribe([this] { ++gameClicks; });
        return b;
    }

    void Frame(std::function<void()> in = {}) { FrameWithInput(engine, input, std::move(in)); }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Frame();
    }
    void Click(Vector2 p) {
        Frame([p] {
            Input::SetMousePosition(p);
            Input::SetMouseButton(0, true);
        });
        Frame([p] {
            Input::SetMousePosition(p);
            Input::SetMouseButton(0, false);
        });
    }
    Vector2 CentreOf(const std::string& name) {
        auto c = ui.ScreenCenterOf(name);
        EXPECT_TRUE(c.has_value()) << name;
        return c.value_or(Vector2(-1, -1));
    }
    Rect ScreenRectOf(const std::string& name) {
        GameObject* go = engine.scene().Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<RectTransform>()->screenRect() : Rect{};
    }
    std::string TextOf(const std::string& name) {
        GameObject* go = engine.scene().Find(name);
        return go ? go->GetComponent<Text>()->text() : "";
    }
};

TEST_F(HouseAdsTest, BannerStripFollowsShowAndHide) {
    struct Case {
        int w, h;
        AdPosition position;
        BannerType type;
    } cases[] = {
        {1280, 720, AdPosition::Bottom, BannerType::Smart},
        {1080, 1920, AdPosition::Bottom, BannerType::Smart},
        {800, 600, AdPosition::Top, BannerType::Smart},
        {1920, 1080, AdPosition::Bottom, BannerType::Standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        houseAds.ShowBanner(c.position, c.type);
        Frame();
        EXPECT_TRUE(houseAds.IsBannerOnScreen());
        const float height = 0.15625f * std::min(c.w, c.h);
        const float width = c.type == BannerType::Smart ? c.w : height * 6.4f;
        const Rect r = ScreenRectOf("HouseAdBanner");
        EXPECT_NEAR(r.height, height, 0.5f);
        EXPECT_NEAR(r.width, width, 0.5f);
        EXPECT_NEAR(r.x, (c.w - width) / 2, 0.5f);
        EXPECT_NEAR(r.y, c.position == AdPosition::Bottom ? 0 : c.h - height, 0.5f);
        EXPECT_TRUE(ui.IsOverUi(
            {r.x + r.width / 2, r.y + r.height / 2}));  // taps on it stay with the advert

        houseAds.HideBanner();
        Frame();
        EXPECT_FALSE(houseAds.IsBannerOnScreen());
        EXPECT_FALSE(ui.IsOverUi({r.x + r.width / 2, r.y + r.height / 2}));
    }
}

TEST_F(HouseAdsTest, BannerNamesTheNextGarageCarAndItsPrice) {
    HouseAds ads(
        {Car("Roadster", 5000, Color(1, 0, 0)), Car("Grand Tourer", 50000, Color(0, 1, 0))});
    engine.RemoveSubsystem(&houseAds);
    ads.ShowBanner(AdPosition::Bottom, BannerType::Smart);
    EXPECT_EQ(TextOf("BannerTitle"), "Drive the Roadster");
    EXPECT_EQ(TextOf("BannerPrice"), "5 000 coins in the garage");
    ads.ShowBanner(AdPosition::Bottom, BannerType::Smart);  // still up: same car
    EXPECT_EQ(TextOf("BannerTitle"), "Drive the Roadster");
    ads.HideBanner();
    ads.ShowBanner(AdPosition::Bottom, BannerType::Smart);
    EXPECT_EQ(TextOf("BannerTitle"), "Drive the Grand Tourer");
    EXPECT_EQ(TextOf("BannerPrice"), "50 000 coins in the garage");
}

// What the game ships: the cars for sale in its car data, cheapest first;
// the car the player starts with is never promoted.
TEST_F(HouseAdsTest, TheGarageCarsForSaleAreTheOnesPromoted) {
    const std::pair<const char*, const char*> expected[] = {{"Saloon", "5 000"},
                                                            {"SUV", "12 000"},
                                                            {"Pickup", "20 000"},
                                                            {"Sports car", "32 000"},
                                                            {"Saloon", "5 000"}};
    for (const auto& [name, price] : expected) {
        SCOPED_TRACE(name);
        houseAds.ShowBanner(AdPosition::Bottom, BannerType::Smart);
        EXPECT_EQ(TextOf("BannerTitle"), std::string("Drive the ") + name);
        EXPECT_EQ(TextOf("BannerPrice"), std::string(price) + " coins in the garage");
        houseAds.HideBanner();
        houseAds.ShowInterstitial();
        EXPECT_EQ(TextOf("HouseAdName"), name);
        EXPECT_EQ(TextOf("HouseAdPrice"), price);
        houseAds.CloseInterstitial();
    }
}

// Every word of the adverts comes from the translation table: in languages
// of other scripts no Latin word is left but the game's name (and a car name
// the table keeps in Latin, as "SUV" in Japanese).
TEST_F(HouseAdsTest, AdvertsSpeakThePlayersLanguage) {
    using L = Localization;
    L::setDictionary("xml/localisation");
    // Latin words left once the game's name and the car's (as the table gives it) are taken out.
    const auto latinWords = [](std::string text, const std::string& carName) {
        for (const std::string& name : {std::string("CURBSIDE"), carName})
            for (size_t at; (at = text.find(name)) != std::string::npos;)
                text.erase(at, name.size());
        int run = 0;
        for (unsigned char c : text)
            if ((run = std::isalpha(c) ? run + 1 : 0) >= 2) return true;
        return false;
    };
    for (int column : {L::RU, L::JP, L::CN, L::KR, L::TW}) {
        SCOPED_TRACE(L::langMap[column]);
        L::instance().setLang(column);
        houseAds.ShowBanner(AdPosition::Bottom, BannerType::Smart);
        houseAds.ShowInterstitial();
        // The shipped cars for sale take turns, each named as the table names it.
        const std::string carName = TextOf("HouseAdName");
        bool aCarForSale = false;
        const CarsInfo shipped;
        for (const CarInfo& car : shipped.cars())
            aCarForSale |= car.price > 0 && carName == L::getText(car.nameKey);
        EXPECT_TRUE(aCarForSale) << carName;
        EXPECT_NE(TextOf("BannerTitle").find(carName), std::string::npos) << TextOf("BannerTitle");
        EXPECT_NE(TextOf("BannerPrice").find(" 000"), std::string::npos);
        EXPECT_EQ(TextOf("HouseAdPlayLabel"), L::getText("ad_play_now"));
        for (const char* root : {"HouseAdBanner", "HouseAdInterstitial"})
            for (Text* text : engine.scene().Find(root)->GetComponentsInChildren<Text>())
                EXPECT_FALSE(latinWords(text->text(), carName))
                    << text->gameObject().name() << ": '" << text->text() << "'";
        houseAds.CloseInterstitial();
        houseAds.HideBanner();
    }
    L::instance().setLang(L::EN);
    houseAds.ShowBanner(AdPosition::Bottom, BannerType::Smart);
    const std::string title = TextOf("BannerTitle");  // the garage's name for the car
    EXPECT_TRUE(title == "Drive the Sedan" || title == "Drive the SUV") << title;
    L::Reset();
}

// The longest words of any language fit the banner's and the card's labels
// whole: they shrink, and no word breaks in two.
TEST_F(HouseAdsTest, AdvertTextsFitInEveryLanguage) {
    using L = Localization;
    L::setDictionary("xml/localisation");
    for (int column = 1; column < 14; ++column) {
        SCOPED_TRACE(L::langMap[column]);
        L::instance().setLang(column);
        for (int car = 0; car < 2; ++car) {  // the shipped cars for sale take turns
            houseAds.ShowBanner(AdPosition::Bottom, BannerType::Smart);
            houseAds.ShowInterstitial();
            Frame();
            for (const char* root : {"HouseAdBanner", "HouseAdInterstitial"})
                for (Text* text : engine.scene().Find(root)->GetComponentsInChildren<Text>()) {
                    const Rect r = text->GetComponent<RectTransform>()->screenRect();
                    if (text->text().empty()) continue;
                    ASSERT_GE(text->renderedPixelSize(), text->minFontSize())
                        << text->gameObject().name() << " was not laid out";
                    EXPECT_TRUE(text->font()->Fits(text->text(), text->renderedPixelSize(),
                                                   {r.width, r.height}, text->wrap()))
                        << text->gameObject().name() << ": '" << text->text() << "' at "
                        << text->renderedPixelSize();
                }
            houseAds.CloseInterstitial();
            houseAds.HideBanner();
        }
    }
    L::Reset();
}

TEST_F(HouseAdsTest, WithoutCarDataNothingShowsAndTheFaultIsLogged) {
    Resources::SetRoots({});
    LogSink log;
    HouseAds ads;
    engine.RemoveSubsystem(&houseAds);
    engine.AddSubsystem(&ads);
    ads.Initialize();
    ads.ShowBanner(AdPosition::Bottom, BannerType::Smart);
    ads.ShowInterstitial();
    Frame();
    EXPECT_FALSE(ads.IsBannerOnScreen());
    EXPECT_FALSE(ads.IsInterstitialOnScreen());
    EXPECT_TRUE(log.Contains("CARS: xml/cars: not found"));
    EXPECT_EQ(log.Count("ADS: no car for sale in the car data; no house adverts"), 1);
    engine.RemoveSubsystem(&ads);
}

TEST_F(HouseAdsTest, CloseButtonShowsAfterTheDelayInRealTime) {
    for (float gameScale : {0.f, 1.f}) {  // a paused game, a running one
        SCOPED_TRACE(gameScale);
        Time::setTimeScale(gameScale);
        houseAds.ShowInterstitial();
        Frame();
        EXPECT_TRUE(houseAds.IsInterstitialOnScreen());
        EXPECT_FALSE(houseAds.IsCloseButtonShown());
        EXPECT_EQ(Time::timeScale(), 0.f);  // the game stands still behind the card
        Seconds(1.9);
        EXPECT_FALSE(houseAds.IsCloseButtonShown());
        Seconds(0.15);
        EXPECT_TRUE(houseAds.IsCloseButtonShown());
        Click(CentreOf("HouseAdClose"));
        EXPECT_FALSE(houseAds.IsInterstitialOnScreen());
        EXPECT_EQ(Time::timeScale(), gameScale);
    }
}

TEST_F(HouseAdsTest, CardTakesEveryPressUntilClosed) {
    struct Case {
        const char* how;
        bool waitForClose;  // Play works at once; close and Escape need the button shown
        std::function<void()> close;
    } cases[] = {
        {"close button", true, [this] { Click(CentreOf("HouseAdClose")); }},
        {"Play", false, [this] { Click(CentreOf("HouseAdPlay")); }},
        {"Escape", true,
         [this] {
             Frame([] { Input::PressKey(KeyCode::Escape); });
             Frame([] { Input::ReleaseKey(KeyCode::Escape); });
         }},
    };
    MakeGameButton();
    const Vector2 middle(640, 360), corner(40, 700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        gameClicks = 0;
        houseAds.ShowInterstitial();
        Frame();
        Click(middle);
        Click(corner);
        Frame([] { Input::PressKey(KeyCode::Escape); });  // too early: the card stays
        Frame([] { Input::ReleaseKey(KeyCode::Escape); });
        EXPECT_TRUE(houseAds.IsInterstitialOnScreen());
        if (c.waitForClose) Seconds(2.1);
        Click(middle);
        EXPECT_EQ(gameClicks, 0);
        c.close();
        EXPECT_FALSE(houseAds.IsInterstitialOnScreen());
        Click(corner);
        EXPECT_EQ(gameClicks, 1);
    }
}

TEST_F(HouseAdsTest, HeldPressesAndDrivingAxesAreTakenWhileTheCardIsUp) {
    Button* pedal = MakeGameButton();
    Frame([] {
        Input::SetMousePosition({640, 360});
        Input::SetMouseButton(0, true);
        Input::PressKey(KeyCode::RightArrow);
    });
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    EXPECT_TRUE(pedal->isPressed());
    houseAds.ShowInterstitial();
    Frame();
    EXPECT_FALSE(pedal->isPressed());  // the held press ended as cancelled
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    Frame([] { Input::SetMouseButton(0, false); });  // the press began on the game's button
    EXPECT_EQ(gameClicks, 0);
    Click(CentreOf("HouseAdPlay"));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);  // the arrow key, still held, counts again
}

TEST_F(HouseAdsTest, EachCardPromotesTheNextCarAndOneCardShowsAtATime) {
    HouseAds ads({Car("Roadster", 5000, Color(1, 0, 0)), Car("Pickup", 12000, Color(0, 0, 1))});
    Uncap(ads);
    engine.RemoveSubsystem(&houseAds);
    ads.ShowInterstitial();
    EXPECT_EQ(TextOf("HouseAdName"), "Roadster");
    EXPECT_EQ(TextOf("HouseAdPrice"), "5 000");
    ads.ShowInterstitial();  // already up: the same card stays
    EXPECT_EQ(TextOf("HouseAdName"), "Roadster");
    ads.CloseInterstitial();
    ads.ShowInterstitial();
    EXPECT_EQ(TextOf("HouseAdName"), "Pickup");
    EXPECT_EQ(TextOf("HouseAdPrice"), "12 000");
}

TEST_F(HouseAdsTest, AdvertsStayUpAcrossSceneLoads) {
    engine.scenes().SetBuildList({"Menu", "Level1"});
    engine.scenes().SetSource(
        [](const std::string&) { return std::optional<SceneBuilder>([](Scene&) {}); });
    houseAds.ShowBanner(AdPosition::Bottom, BannerType::Smart);
    houseAds.ShowInterstitial();
    SceneManager::LoadScene("Level1");
    Frame();
    Frame();
    EXPECT_TRUE(houseAds.IsBannerOnScreen());
    EXPECT_TRUE(houseAds.IsInterstitialOnScreen());
    EXPECT_TRUE(ui.IsOverUi({640, 360}));
}

// The whole road: the in-level pause asks the advert control, which drives the house adverts.
TEST_F(HouseAdsTest, APauseInALevelShowsTheCardThenTheBanner) {
    Application::SetOffline(true);
    AdsHandler::Instance = nullptr;
    AdsHandler* handler = engine.scene().CreateGameObject("Ads")->AddComponent<AdsHandler>();
    handler->EnableAds();
    Frame();
    EXPECT_FALSE(houseAds.IsBannerOnScreen());

    Time::setTimeScale(0);  // what the in-level menu does on pause
    MApplication::instance().pause = true;
    Frame();
    EXPECT_TRUE(houseAds.IsInterstitialOnScreen());
    EXPECT_TRUE(houseAds.IsBannerOnScreen());
    Seconds(2.1);
    Click(CentreOf("HouseAdClose"));
    EXPECT_FALSE(houseAds.IsInterstitialOnScreen());
    EXPECT_TRUE(houseAds.IsBannerOnScreen());
    EXPECT_EQ(Time::timeScale(), 0.f);  // still paused

    MApplication::instance().pause = false;
    Time::setTimeScale(1);
    Frame();
    EXPECT_FALSE(houseAds.IsBannerOnScreen());
    EXPECT_FALSE(houseAds.IsInterstitialOnScreen());

    AdsHandler::Instance = nullptr;
}

// The game asks on every pause and level end; the package opens a card only
// after the session's first minute and then once per 90 s, pauses included,
// and says which requests it held back.
TEST_F(HouseAdsTest, CardsAreCappedToOnePerNinetySecondsAfterTheFirstMinute) {
    HouseAds capped({Car("Roadster", 5000, Color(1, 0, 0))});
    engine.RemoveSubsystem(&houseAds);
    engine.AddSubsystem(&capped);
    AdsPackage::Use(&capped);
    struct Ask {
        double at;  // seconds into the session
        bool opens;
    } asks[] = {{0.5, false}, {30, false},  {59.5, false}, {60.5, true},
                {100, false}, {150, false}, {151, true},   {200, false}};
    for (const Ask& a : asks) {
        while (engine.time().unscaledTime < a.at) engine.Step(0.25);
        SCOPED_TRACE(a.at);
        EXPECT_EQ(capped.ShowInterstitial(), a.opens);
        Frame();
        EXPECT_EQ(capped.IsInterstitialOnScreen(), a.opens);
        capped.CloseInterstitial();
    }
    // A card already up is not a second card either.
    while (engine.time().unscaledTime < 300) engine.Step(0.25);
    EXPECT_TRUE(capped.ShowInterstitial());
    EXPECT_FALSE(capped.ShowInterstitial());
    capped.CloseInterstitial();
    AdsPackage::Use(&houseAds);
    engine.RemoveSubsystem(&capped);
}

}  // namespace
}  // namespace cs
