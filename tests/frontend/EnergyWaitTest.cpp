// Waiting for energy in the menu, over a fixed clock: the low-energy notice
// counts down to the next unit and lets the player in once it has come, in
// the same run; a level tile pressed at no energy says why nothing starts
// and when it can.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/io/Application.h"
#include "platform/io/LocalClock.h"

namespace cs::test {
namespace {

using State = MainMenu::State;
constexpr int64_t kMinute = Energy::kTicksPerMinute;

class EnergyWaitTest : public MenuFixture {
protected:
    // No energy, the next unit `wait` away (a 30-minute period).
    void NoEnergyFor(int64_t wait) {
        now = Application::LocalNowTicks();
        store.SetInt("energy", 0);
        store.SetString("lastTimeLaunch", std::to_string(now));
        store.SetString("timeStock", std::to_string(30 * kMinute - wait));
    }
    void At(int64_t sinceOpening) {
        Application::SetFixedTicks(now + sinceOpening);
        Frame();
    }
    std::string Text(const std::string& object) const {
        GameObject* go = Object(object);
        return go ? go->GetComponent<cs::Text>()->text() : "(hidden)";
    }
    int64_t now = 0;
};

TEST_F(EnergyWaitTest, TheLowEnergyNoticeCountsDownAndGivesWayToTheMenuOnceAUnitCame) {
    NoEnergyFor(90 * kTicksPerSecond);
    OpenMenu();
    EXPECT_EQ(menu()->state, State::Init);
    EXPECT_EQ(Notice(), "Low energy. Please wait...\nNext energy in 1:30");
    At(60 * kTicksPerSecond);
    EXPECT_EQ(Notice(), "Low energy. Please wait...\nNext energy in 0:30");
    EXPECT_EQ(menu()->state, State::Init);
    At(89 * kTicksPerSecond + kTicksPerSecond / 2);
    EXPECT_EQ(Notice(), "Low energy. Please wait...\nNext energy in 0:01");

    At(90 * kTicksPerSecond);
    EXPECT_EQ(menu()->state, State::Menu);
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_FALSE(Shown("InitPanel"));
    EXPECT_EQ(Energy::Instance->count(), 1);
    EXPECT_EQ(store.GetInt("energy", -1), 1);
    EXPECT_EQ(Text("EnergyLabel"), "1 / 30");
    EXPECT_TRUE(log.Contains("MENU: energy is back"));
}

TEST_F(EnergyWaitTest, ATilePressedAtNoEnergySaysWhyAndWhenThenGoes) {
    NoEnergyFor(12 * kMinute + 34 * kTicksPerSecond);
    OpenMenu();
    Tap(KeyCode::Escape);  // past the notice
    menu()->LevelsButton();
    Frame();
    EXPECT_FALSE(Shown("EnergyNotice")) << "nothing to say before a press";
    Button(1)->OnClick();
    Frame();
    EXPECT_EQ(menu()->state, State::Levels);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(Text("EnergyNoticeText"), "No energy: next in 12:34");
    EXPECT_TRUE(log.Contains("ENERGY: No energy: next in 12:34"));
    At(4 * kTicksPerSecond);
    EXPECT_EQ(Text("EnergyNoticeText"), "No energy: next in 12:30") << "it counts down while up";
    for (int i = 0; i < 4 * 60; ++i) Frame();
    EXPECT_FALSE(Shown("EnergyNotice")) << "gone after a few seconds";

    // Once the unit has come the same tile starts the level, and says nothing.
    At(12 * kMinute + 34 * kTicksPerSecond);
    Button(1)->OnClick();
    EXPECT_FALSE(Shown("EnergyNotice"));
    EXPECT_EQ(menu()->state, State::Loading);
    Frame();
    EXPECT_EQ(activeScene(), "Level1");
    EXPECT_EQ(Energy::Instance->count(), 0) << "the unit that came is spent on the start";
}

}  // namespace
}  // namespace cs::test
