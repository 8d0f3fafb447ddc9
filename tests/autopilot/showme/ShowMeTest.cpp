// "Show me" in the shipped level scene: the pause menu hands the car to the
// autopilot and offers "Take over" while it drives; taking over, or the
// autopilot giving up, gives the car back, and the HUD says why.
#include <gtest/gtest.h>

#include "LevelSession.h"
#include "autopilot/driver/Autopilot.h"
#include "autopilot/showme/ShowMeParking.h"
#include "data/Localization.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

using State = GameMenuParking::State;

// Runs a whole level for a test. The constructor waits for the car and looks up the scene's
// ShowMeParking; tests then call the menu's handlers directly, or feed an input script, and step
// frames to let the effects show. The tests assert car before using it, and neither pointer may be
// used once the session is gone.
struct ShowMe {
    explicit ShowMe(int level, InputScriptPlayer* script = nullptr)
        : session(level, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR, script) {
        car = session.WaitForCar();
        showMe = session.engine().scene().FindObjectOfType<ShowMeParking>();
    }
    GameMenuParking& menu() const { return *GameMenuParking::Instance; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session.Step();
    }
    // The pause menu's two places for the autopilot's button.
    bool Offers(const char* button) const {
        // Each button must be active exactly when its name is asked for, so both showing or both
        // hidden fails. Asking for "Take over" needs the first off and the second on. activeSelf
        // reads the button's own flag, so tests can ask while the menu is closed.
        return showMe->showMeButton->activeSelf() == (std::string(button) == "Show me") &&
               showMe->takeOverButton->activeSelf() == (std::string(button) == "Take over");
    }
    // activeInHierarchy needs the notice's parents to be active too, so the line must really be on
    // show.
    bool Says(const char* key) const {
        return showMe->notice->activeInHierarchy() &&
               showMe->noticeText->text() == Localization::getText(key);
    }
    bool PlayerSteers() const { return car->GetComponent<VehicleController>()->useInput; }
    // Waits on the unscaled clock, so that it also ends while the game is paused, at the first
    // frame at or past the given time.
    void Until(double unscaledSeconds) {
        while (session.engine().time().unscaledTime < unscaledSeconds) session.Step();
    }

    levelcheck::LevelSession session;
    GameObject* car = nullptr;
    ShowMeParking* showMe = nullptr;
};

TEST(ShowMe, TheAutopilotDrivesThroughPausesUntilThePlayerTakesOver) {
    ShowMe level(1);
    ASSERT_NE(level.car, nullptr);
    ASSERT_NE(level.showMe, nullptr);
    EXPECT_TRUE(level.Offers("Show me"));
    EXPECT_FALSE(level.showMe->notice->activeSelf());

    level.menu().OnPause();
    level.showMe->OnShowMe();
    EXPECT_EQ(level.menu().state, State::Normal) << "the button resumes the level";
    EXPECT_EQ(Time::timeScale(), 1.f);
    Autopilot& pilot = Autopilot::For(*level.car);
    EXPECT_TRUE(pilot.engaged());
    EXPECT_TRUE(GameActivity::Instance->assisted());
    EXPECT_FALSE(level.PlayerSteers());
    EXPECT_TRUE(level.Says("autopilot_driving"));
    const Vector3 start = level.car->transform().position();
    // At 60 frames a second this and the 30 frames below make two seconds of driving, enough to
    // pass the one metre asked for.
    level.Frames(90);

    // Paused again: "Take over" in its place; Resume lets the autopilot go on.
    level.menu().OnPause();
    EXPECT_TRUE(level.Offers("Take over"));
    level.menu().OnBack();
    level.Frames(30);
    EXPECT_TRUE(pilot.engaged());
    EXPECT_GT(glm::distance(level.car->transform().position(), start), 1.f) << "it drove";

    level.menu().OnPause();
    level.showMe->OnTakeOver();
    EXPECT_EQ(level.menu().state, State::Normal);
    EXPECT_FALSE(pilot.engaged());
    EXPECT_TRUE(level.PlayerSteers());
    EXPECT_TRUE(level.Offers("Show me"));
    EXPECT_FALSE(level.showMe->notice->activeSelf());
    EXPECT_TRUE(GameActivity::Instance->assisted())
        << "a win after the autopilot helped pays nothing";
}

// Without a pointer: Escape pauses, the arrows walk Resume, Restart, Show me
// and Return presses it; Escape still pauses while the autopilot drives.
TEST(ShowMe, KeysAndPadsReachShowMeAfterRestart) {
    // Times are seconds, and each key is held for 0.05 s. The arrow at 0.5 only shows the focus on
    // Resume, 0.7 moves it to Restart, 0.9 to Show me, and Return at 1.1 presses that.
    ScriptParseResult script = ParseInputScript(
        "0.3 key down Escape\n0.35 key up Escape\n"
        "0.5 key down DownArrow\n0.55 key up DownArrow\n"  // the first shows the focus
        "0.7 key down DownArrow\n0.75 key up DownArrow\n"
        "0.9 key down DownArrow\n0.95 key up DownArrow\n"
        "1.1 key down Return\n1.15 key up Return\n"
        "3.0 key down Escape\n3.05 key up Escape\n",
        "keys");
    ASSERT_TRUE(script.ok()) << script.error;
    InputScriptPlayer player(std::move(script.events));
    // The player is declared before the level, so it is destroyed after the session that was given
    // its address.
    ShowMe level(1, &player);
    ASSERT_NE(level.car, nullptr);
    // Each wait ends in a gap of the script: 0.45 lies between letting go of Escape and the first
    // arrow, 1.3 after Return, 3.2 after the second Escape.
    level.Until(0.45);
    ASSERT_EQ(level.menu().state, State::Pause);
    level.Until(1.3);
    EXPECT_EQ(level.menu().state, State::Normal);
    EXPECT_TRUE(Autopilot::For(*level.car).engaged());
    level.Until(3.2);
    EXPECT_EQ(level.menu().state, State::Pause);
    EXPECT_TRUE(level.Offers("Take over"));
}

TEST(ShowMe, AnAutopilotThatGivesUpSaysWhyAndHandsTheCarBack) {
    ShowMe level(1);
    ASSERT_NE(level.car, nullptr);
    // Walls half a metre round the hatchback at its start (0, -16): no room to turn.
    struct Wall {
        float x, z, sizeX, sizeZ;
    } walls[] = {{-1.5f, -16, 0.3f, 6},
                 {1.5f, -16, 0.3f, 6},
                 {0, -13.4f, 3.3f, 0.3f},
                 {0, -18.6f, 3.3f, 0.3f}};
    for (const Wall& w : walls) {
        GameObject* go = level.session.engine().scene().CreateGameObject("TestWall");
        go->transform().setPosition(Vector3(w.x, 0, w.z));
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(w.sizeX, 2, w.sizeZ);
        box->center = Vector3(0, 1, 0);
        box->ShapeChanged();
    }
    level.menu().OnPause();
    level.showMe->OnShowMe();
    level.Frames(5);
    EXPECT_EQ(Autopilot::For(*level.car).status(), Autopilot::Status::Failed);
    EXPECT_TRUE(level.Says("autopilot_no_way_out"));
    EXPECT_TRUE(level.PlayerSteers());
    EXPECT_FALSE(level.showMe->watching());
    level.menu().OnPause();
    EXPECT_TRUE(level.Offers("Show me")) << "the player may ask again";
    level.menu().OnBack();
    level.Frames(static_cast<int>(level.showMe->noticeSeconds * 60) + 2);
    EXPECT_FALSE(level.showMe->notice->activeSelf()) << "the line goes after a while";
}

// A search stopped by its bound is not a car with no way out: the line says
// it stopped looking.
TEST(ShowMe, AnAutopilotCutShortByItsBoundSaysItStoppedLooking) {
    ShowMe level(1);
    ASSERT_NE(level.car, nullptr);
    Autopilot::For(*level.car).planning.maxExpansions = 0;
    level.menu().OnPause();
    level.showMe->OnShowMe();
    level.Frames(5);
    EXPECT_EQ(Autopilot::For(*level.car).status(), Autopilot::Status::Failed);
    EXPECT_TRUE(level.Says("autopilot_search_bound")) << Autopilot::For(*level.car).failure();
    EXPECT_TRUE(level.PlayerSteers());
}

// Lost while the autopilot drives: the end screen says why, and the HUD
// offers no car to take over.
TEST(ShowMe, ALevelLostWhileTheAutopilotDrivesSaysWhyOnTheEndScreen) {
    ShowMe level(1);
    ASSERT_NE(level.car, nullptr);
    level.menu().OnPause();
    level.showMe->OnShowMe();
    level.Frames(30);
    // The loop deals damage until the run ends, so the test does not depend on how much the car
    // can take.
    GameActivity& run = *GameActivity::Instance;
    while (!run.ended()) run.Damage(1);
    level.Frames(2);
    EXPECT_EQ(Autopilot::For(*level.car).failure(), "wrecked");
    EXPECT_FALSE(level.showMe->notice->activeSelf());
    level.Frames(static_cast<int>(level.menu().endDelay * 60) + 10);
    ASSERT_EQ(level.menu().state, State::Complete);
    EXPECT_TRUE(level.menu().reasonLabel->gameObject().activeSelf());
    EXPECT_EQ(level.menu().reasonLabel->text(), Localization::getText("car_wrecked"));
}

TEST(ShowMe, EachWayOfGivingUpHasItsLine) {
    struct Case {
        const char* failure;
        const char* key;
    } cases[] = {
        {"no path: the start pose is blocked", "autopilot_no_path"},
        {"no path: no way out from here (searched 812 states)", "autopilot_no_way_out"},
        {"no path: the search bound ran out (searched 60000 states)", "autopilot_search_bound"},
        {"out of time", "autopilot_out_of_time"},
        {"wrecked", "autopilot_gave_up"},
        {"stuck: 10 plans for Bay1 and still not parked", "autopilot_gave_up"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ShowMeParking::FailureKey(c.failure), c.key);
}

}  // namespace
}  // namespace cs
