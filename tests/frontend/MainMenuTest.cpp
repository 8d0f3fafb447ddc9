// The main menu: the start-up checks and their notices, the back step of
// every state, the buttons, Escape, the time scale and the adverts asked for.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "progress/LevelsInfo.h"
#include "services/ModalPanel.h"

namespace cs::test {
namespace {

using State = MainMenu::State;

// Adds nothing to the fixture. A test fills setup and store first and calls OpenMenu after that,
// because the scene text is written from setup when the scene loads.
class MainMenuTest : public MenuFixture {};

// Each row sets up the store and the network anew, opens the menu and compares its state, panels
// and notice. The row with neither internet nor energy proves the order: with both missing, the
// internet notice wins and the confirm button shows, which the energy notice leaves hidden.
TEST_F(MainMenuTest, StartUpChecksInternetBeforeEnergy) {
    struct Case {
        const char* what;
        bool requireInternet, online, useEnergy;
        // A stored 0 and no stored value differ: 0 holds the player at the notice, while a missing
        // key counts as a full store.
        int storedEnergy;  // -1: none stored
        State state;
        const char* notice;  // nullptr: the notice is gone
        bool confirmShown;
    } cases[] = {
        {"nothing required", false, false, false, 0, State::Menu, nullptr, false},
        {"energy left", false, false, true, 5, State::Menu, nullptr, false},
        {"fresh install: full energy", false, false, true, -1, State::Menu, nullptr, false},
        {"no energy", false, true, true, 0, State::Init,
         "Low energy. Please wait...\nNext energy in 30:00", false},
        {"no internet", true, false, true, 5, State::Init,
         "For full functionality need internet connection.", true},
        {"no internet and no energy: the internet notice", true, false, true, 0, State::Init,
         "For full functionality need internet connection.", true},
        {"internet there", true, true, true, 5, State::Menu, nullptr, false},
        {"energy not used: a count of 0 does not matter", false, false, false, 0, State::Menu,
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setup.requireInternet = c.requireInternet;
        setup.useEnergy = c.useEnergy;
        Online(c.online);
        store.DeleteAll();
        if (c.storedEnergy >= 0) store.SetInt("energy", c.storedEnergy);
        // The last launch is set to this moment, so no waiting time is credited and a stored 0
        // stays 0. That also makes the countdown in the notice a full 30:00.
        store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
        // A counter left by the row before would carry its count along, so it goes before the next
        // menu opens. The first row has none yet, hence the test for null.
        if (Energy::Instance) Destroy(&Energy::Instance->gameObject());
        OpenMenu();
        ASSERT_TRUE(menu());
        EXPECT_EQ(menu()->state, c.state);
        EXPECT_EQ(Shown("MainPanel"), c.state == State::Menu);
        EXPECT_EQ(Shown("InitPanel"), c.state == State::Init);
        // Rows without a notice need no check here: Notify is a child of InitPanel, which was just
        // seen to be hidden.
        if (c.notice) {
            EXPECT_EQ(Notice(), c.notice);
        }
        EXPECT_EQ(Shown("ConfirmButton"), c.confirmShown);
        // The scene text gives useEnergy to the menu alone, so this shows that the menu's setting
        // reaches the counter.
        EXPECT_EQ(Energy::Instance->enabled(), c.useEnergy);
        // The bar is a child of MainPanel, so in the Init state it is hidden whatever useEnergy
        // says.
        if (c.state == State::Menu) {
            EXPECT_EQ(Shown("EnergyBar"), c.useEnergy);
        }
    }
}

// The menu must judge by the refilled count, not the stored one. At 30 minutes a unit, 120 minutes
// give 120 / 30 = 4; a check that read the stored 0 would stop in Init.
TEST_F(MainMenuTest, TheCheckSeesTheRefilledCountWhicheverStartsFirst) {
    // Stored 0, but two hours since the last start: four units by now.
    store.SetInt("energy", 0);
    store.SetString("lastTimeLaunch",
                    std::to_string(Application::LocalNowTicks() - 120 * Energy::kTicksPerMinute));
    OpenMenu();
    EXPECT_EQ(menu()->state, State::Menu);
    EXPECT_EQ(Energy::Instance->count(), 4);
    EXPECT_EQ(Object("EnergyLabel")->GetComponent<Text>()->text(), "4 / 30");
}

// One menu serves all rows. Each row puts it into a state by hand instead of clicking there, so
// the panels have to be set to match before BackButton is called.
TEST_F(MainMenuTest, BackStepsOneScreenFromEveryState) {
    struct Case {
        State before;
        const char* panel;  // the panel shown in that state
        State after;
        const char* shownAfter;
    } cases[] = {
        {State::Init, "InitPanel", State::Menu, "MainPanel"},
        {State::Menu, "MainPanel", State::Exit, "ExitPanel"},
        {State::Tutorial, "TutorialPanel", State::Menu, "MainPanel"},
        {State::Settings, "SettingsPanel", State::Menu, "MainPanel"},
        {State::Levels, "LevelsPanel", State::Menu, "MainPanel"},
        {State::Exit, "ExitPanel", State::Menu, "MainPanel"},
        {State::Loading, "LoadingPanel", State::Loading, "LoadingPanel"},
    };
    setup.useEnergy = false;
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Object finds active objects only, so a panel that is already hidden gives null and is
        // passed over.
        for (const char* p : {"InitPanel", "MainPanel", "TutorialPanel", "SettingsPanel",
                              "LevelsPanel", "ExitPanel", "LoadingPanel"})
            if (GameObject* go = Object(p)) go->SetActive(false);
        // The panel has just been hidden, so Object would miss it; the search through the canvas
        // transform also reaches inactive children.
        Transform* panel = engine.scene().Find("Canvas")->transform().Find(c.panel);
        ASSERT_TRUE(panel);
        panel->gameObject().SetActive(true);
        menu()->state = c.before;
        menu()->BackButton();
        EXPECT_EQ(menu()->state, c.after);
        EXPECT_TRUE(Shown(c.shownAfter));
        // Loading is the row that stays where it is, so its panel must remain visible and is not
        // expected to be gone.
        if (c.after != c.before) {
            EXPECT_FALSE(Shown(c.panel));
        }
    }
}

// The advert asked for with the exit question waits while the question is
// open, and shows once the player has answered it by going back.
TEST_F(MainMenuTest, ExitConfirmationAsksForOneAdvertAndShowsItOnlyOnceTheQuestionCloses) {
    Online(true);
    OpenMenu();
    Frame();  // the advert handler sees the network
    // The scene's exit prompt counts as a question; this panel stands for it.
    engine.scene()
        .Find("Canvas")
        ->transform()
        .Find("ExitPanel")
        ->gameObject()
        .AddComponent<ModalPanel>();
    // Start-up calls are dropped here, so the counts below are totals from the Escape on: 0 while
    // the question is open, 1 after it closes, 2 after the level grid opens.
    ads.calls.clear();
    Tap(KeyCode::Escape);
    EXPECT_EQ(menu()->state, State::Exit);
    EXPECT_TRUE(Shown("ExitPanel"));
    Frame();
    EXPECT_EQ(ads.Count("showInterstitial"), 0) << "no advert over the question";
    menu()->BackButton();
    EXPECT_EQ(menu()->state, State::Menu);
    Frame();
    EXPECT_EQ(ads.Count("showInterstitial"), 1) << "the held advert, once the question is gone";
    Frame();
    EXPECT_EQ(ads.Count("showInterstitial"), 1) << "no second advert on the way back";
    // Opening the level grid asks for an advert of its own, which shows that the handler still
    // works after holding one back.
    menu()->LevelsButton();
    Frame();
    EXPECT_EQ(ads.Count("showInterstitial"), 2);
}

// The stored energy is still 0 when Escape is pressed: the notice informs the player but does not
// bar the way to the menu.
TEST_F(MainMenuTest, EscapeLeavesANoticeForTheMenu) {
    store.SetInt("energy", 0);
    store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
    OpenMenu();
    ASSERT_EQ(menu()->state, State::Init);
    Tap(KeyCode::Escape);
    EXPECT_EQ(menu()->state, State::Menu);
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_FALSE(Shown("InitPanel"));
}

// PlayButton acts by state: Menu leads to Tutorial, Tutorial leads to Loading, and in Settings the
// press is ignored.
TEST_F(MainMenuTest, PlayOpensTheGarageThenLevelOneAndDoesNothingElsewhere) {
    OpenMenu();
    menu()->SettingsButton();
    menu()->PlayButton();
    EXPECT_EQ(menu()->state, State::Settings);
    menu()->BackButton();
    menu()->PlayButton();
    EXPECT_EQ(menu()->state, State::Tutorial);
    EXPECT_TRUE(Shown("TutorialPanel"));
    EXPECT_FALSE(Shown("MainPanel"));
    menu()->PlayButton();
    EXPECT_EQ(menu()->state, State::Loading);
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_FALSE(Shown("TutorialPanel"));
    // Once loading has begun there is no way back, so the state must not change.
    menu()->BackButton();
    EXPECT_EQ(menu()->state, State::Loading);
    // The panel and state change at once, but the scene itself changes in the next frame, which is
    // why the Loading state can be checked before this.
    Frame();
    EXPECT_EQ(activeScene(), "Level1");
    EXPECT_EQ(LevelsInfo::CurrentLevel(), 1);
}

// These settings are static and outlive a scene, so each is first given the opposite of what the
// menu should set; otherwise the checks could pass on leftover values.
TEST_F(MainMenuTest, TheMenuStartsTimeAgainAndKeepsTheScreenAwake) {
    Time::setTimeScale(0);  // a level left from its pause menu
    Application::setSleepTimeout(Application::kSystemSetting);
    Application::setRunInBackground(false);
    OpenMenu();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    EXPECT_TRUE(Application::runInBackground());
}

// The button quits at once, with no frame run and no exit question. The question belongs to the
// back step from the Menu state.
TEST_F(MainMenuTest, ExitQuits) {
    OpenMenu();
    menu()->ExitButton();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace cs::test
