// The first level's three hints: shown on the first start of level 1 only,
// each gone once the player has done what it asks (driven forward, steered,
// parked), not shown again on the next start, and back after the settings'
// switch.
#include "LevelFixture.h"
#include "data/Localization.h"
#include "frontend/DrivingAidSettings.h"
#include "level/FirstLevelIntro.h"
#include "platform/ui/Text.h"
#include "progress/DrivingAidPrefs.h"

namespace cs::test {
namespace {

class FirstLevelIntroTest : public LevelFixture {
protected:
    // Starts level n with the hint panel the level scene carries.
    FirstLevelIntro* Start(int n) {
        Play(n);
        GameObject* panel = engine.scene().CreateGameObject("IntroHint");
        panel->SetActive(false);
        label = engine.scene().CreateGameObject("Label", &panel->transform())->AddComponent<Text>();
        hint = panel;
        auto* intro =
            engine.scene().CreateGameObject("FirstLevelIntro")->AddComponent<FirstLevelIntro>();
        intro->hint = panel;
        intro->hintText = label.get();
        Frames(2);
        return intro;
    }
    bool Shows(const char* key) const {
        return hint && hint->activeSelf() && label && label->text() == Localization::getText(key);
    }

    Ref<GameObject> hint;
    Ref<Text> label;
};

TEST_F(FirstLevelIntroTest, EachHintGoesOnceDoneAndTheNextComes) {
    FirstLevelIntro* intro = Start(1);
    EXPECT_TRUE(Shows("intro_drive"));
    EXPECT_TRUE(DrivingAidPrefs::introSeen()) << "stored on the first start";

    const Vector3 start = car()->transform().position();
    PlaceCar(start - Vector3(0, 0, 3));
    Frames(2);
    EXPECT_TRUE(Shows("intro_drive")) << "backing away is not driving forward";
    PlaceCar(start + Vector3(0, 0, 2.5f));
    Frames(2);
    EXPECT_TRUE(Shows("intro_steer"));

    PlaceCar(start + Vector3(0, 0, 4), 10);
    Frames(2);
    EXPECT_TRUE(Shows("intro_steer")) << "10 degrees is not yet a turn";
    PlaceCar(start + Vector3(0, 0, 4), -25);
    Frames(2);
    EXPECT_TRUE(Shows("intro_park"));

    PlaceCar(TargetPosition(0));
    Seconds(1);
    EXPECT_TRUE(Shows("intro_park")) << "held for a second, not yet parked";
    Seconds(3);
    EXPECT_EQ(intro->step(), FirstLevelIntro::Step::Done);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(FirstLevelIntroTest, ShownOnlyOnTheFirstStartOfLevelOneUntilTheSwitch) {
    EXPECT_EQ(Start(2)->step(), FirstLevelIntro::Step::Done) << "not on level 2";
    EXPECT_FALSE(hint->activeSelf());

    EXPECT_EQ(Start(1)->step(), FirstLevelIntro::Step::Drive);
    EXPECT_TRUE(Shows("intro_drive"));
    EXPECT_EQ(Start(1)->step(), FirstLevelIntro::Step::Done) << "the second start";
    EXPECT_FALSE(hint->activeSelf());

    // The settings' switch, as its button works it.
    auto* settings =
        engine.scene().CreateGameObject("Settings")->AddComponent<DrivingAidSettings>();
    auto* switchLabel = engine.scene().CreateGameObject("Label")->AddComponent<Text>();
    settings->introLabel = switchLabel;
    Frame();
    const std::string seen = switchLabel->text();
    settings->Intro();
    EXPECT_NE(switchLabel->text(), seen) << "the label says the hints are back";
    EXPECT_FALSE(DrivingAidPrefs::introSeen());

    EXPECT_EQ(Start(1)->step(), FirstLevelIntro::Step::Drive) << "back after the switch";
    EXPECT_TRUE(Shows("intro_drive"));
}

}  // namespace
}  // namespace cs::test
