// The chain of parking targets, driven directly and through the physics.
#include <cmath>

#include "LevelFixture.h"
#include "level/NoseInRule.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "progress/LevelsInfo.h"

namespace cs::test {
namespace {

using State = GameActivity::GameState;

class TargetChainTest : public LevelFixture {
protected:
    MultipleTrigger* Target(int i) { return chain()->triggers.at(static_cast<size_t>(i)).get(); }
    bool Shown(int i) { return Target(i)->gameObject().activeSelf(); }
    bool Won() { return store.GetInt("money") == 750; }
};

TEST_F(TargetChainTest, OneTargetIsShownAtATimeAndTheLastRaisesTheWin) {
    for (int targets : {1, 3}) {
        store.DeleteAll();
        setup.targets = targets;
        Play(3);
        ASSERT_EQ(chain()->triggers.size(), static_cast<size_t>(targets));
        for (int i = 0; i < targets; ++i) EXPECT_EQ(Shown(i), i == 0) << targets;
        for (int step = 1; step < targets; ++step) {
            run()->state = State::AlignTrigger;
            chain()->Next();
            EXPECT_EQ(chain()->Target(), Target(step));
            EXPECT_FALSE(Shown(step - 1));
            EXPECT_TRUE(Shown(step));
            EXPECT_EQ(run()->state, State::FollowTrigger);
            EXPECT_FALSE(Won());
        }
        chain()->Next();
        EXPECT_TRUE(Won()) << targets;
        EXPECT_TRUE(Shown(targets - 1)) << "the last target stays: " << targets;
        EXPECT_EQ(chain()->Target(), Target(targets - 1));
    }
}

TEST_F(TargetChainTest, HoldingTheCarOnAllCornersCompletesTheTarget) {
    Play(3);
    PlaceCar(TargetPosition(0));
    Frames(5);
    EXPECT_EQ(run()->state, State::CompletingTrigger);
    EXPECT_TRUE(level.progressImg->activeSelf());
    EXPECT_FALSE(level.pointerImg->activeSelf());
    EXPECT_FALSE(level.alignImg->activeSelf());

    // Both of the car's "Player" boxes stay in the target: two stay contacts a step.
    const float before = Target(0)->holdTime();
    Frame();
    EXPECT_NEAR(Target(0)->holdTime() - before, 2 * Time::fixedDeltaTime(), 1e-5);
    EXPECT_NEAR(level.progressFill->fillAmount(), Target(0)->holdTime() / 3.f, 1e-5);

    Seconds(1.5);  // 3 s of hold time at twice the rate
    EXPECT_TRUE(Target(0)->completed);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(run()->state, State::FollowTrigger);
    EXPECT_EQ(effectsPlaying(), 1) << "the target sound";
    EXPECT_FALSE(Won());

    PlaceCar(TargetPosition(1));
    Seconds(1.8);
    EXPECT_TRUE(Won());
    EXPECT_TRUE(Shown(1));
}

// A nose-in target: backing in covers every corner but must not count, or
// a turn-round level is won by reversing all the way; the HUD says why
// instead of "align", and the hold starts once the car faces in.
TEST_F(TargetChainTest, ANoseInTargetCountsOnlyWithTheCarFacingIntoIt) {
    setup.noseIn = true;
    Play(3);
    PlaceCar(TargetPosition(0), 180);
    Seconds(4);
    EXPECT_FALSE(Target(0)->completed);
    EXPECT_EQ(Target(0)->holdTime(), 0);
    for (const auto& corner : Target(0)->triggerHelpers) EXPECT_TRUE(corner->trigger);
    EXPECT_EQ(run()->state, State::AlignTrigger);
    EXPECT_TRUE(level.wrongWayImg->activeSelf());
    EXPECT_FALSE(level.alignImg->activeSelf());
    EXPECT_FALSE(Won());

    PlaceCar(TargetPosition(0));
    Frames(5);
    EXPECT_EQ(run()->state, State::CompletingTrigger);
    EXPECT_FALSE(level.wrongWayImg->activeSelf());
    Seconds(1.6);
    EXPECT_TRUE(Target(0)->completed);
}

// Seen from above, within the tolerance either side of the bay's facing,
// whichever way the bay itself is turned.
TEST_F(TargetChainTest, TheNoseInRuleAdmitsHeadingsWithinItsToleranceOfTheBays) {
    setup.noseIn = true;
    Play(3);
    const NoseInRule* rule = Target(0)->noseIn();
    ASSERT_NE(rule, nullptr);
    Transform& bay = Target(0)->transform();
    Transform& body = car()->transform();
    struct Case {
        float bayYaw, carYaw;
        bool admitted;
    };
    for (const Case c :
         {Case{0, 0, true}, Case{0, 44, true}, Case{0, -44, true}, Case{0, 46, false},
          Case{0, 180, false}, Case{0, 90, false}, Case{180, 180, true}, Case{180, 0, false},
          Case{90, 120, true}, Case{-90, 270, true}, Case{-90, 90, false}}) {
        bay.setRotation(math::Euler(0, c.bayYaw, 0));
        body.setRotation(math::Euler(0, c.carYaw, 0));
        EXPECT_EQ(rule->Admits(body), c.admitted) << c.bayYaw << " " << c.carYaw;
    }
    // Pitched nose up on a kerb it still faces in.
    bay.setRotation(math::Euler(0, 0, 0));
    body.setRotation(math::Euler(-30, 20, 0));
    EXPECT_TRUE(rule->Admits(body));
}

// The hold ring on the HUD is drawn again only when its fill moves by a
// visible step, so it trails the hold by less than a step, is never drawn
// full before the target completes, and its fill is full on the very frame
// the target completes (the frame the ring goes for the next target's arrow).
TEST_F(TargetChainTest, HoldRingTrailsTheHoldByLessThanAStepAndFillsOnCompletion) {
    UiSystem ui;
    engine.AddSubsystem(&ui);
    Play(3);
    level.progressImg->transform().parent()->gameObject().AddComponent<Canvas>();
    PlaceCar(TargetPosition(0));
    int drawnFrames = 0;
    for (int frame = 0; frame < 300 && !Target(0)->completed; ++frame) {
        Frame();
        if (Target(0)->completed) break;
        const float drawn = level.progressFill->drawnFillAmount();
        EXPECT_LT(drawn, 1.f) << "frame " << frame;
        EXPECT_NEAR(drawn, level.progressFill->fillAmount(), 1.f / Image::kFillSteps)
            << "frame " << frame;
        drawnFrames += drawn > 0;
    }
    EXPECT_TRUE(Target(0)->completed);
    EXPECT_EQ(level.progressFill->fillAmount(), 1.f);
    EXPECT_GT(drawnFrames, 60) << "the ring was drawn while the car held the target";
    engine.RemoveSubsystem(&ui);
}

TEST_F(TargetChainTest, UncoveredCornerResetsTheHoldButLeavingKeepsIt) {
    Play(3);
    PlaceCar(TargetPosition(0));
    Seconds(0.5);
    EXPECT_GT(Target(0)->holdTime(), 0.5f);

    PlaceCar(TargetPosition(0) + Vector3(0, 0, 2));  // rear corners bare, still in the target
    Frames(3);
    EXPECT_EQ(run()->state, State::AlignTrigger);
    EXPECT_EQ(Target(0)->holdTime(), 0);
    EXPECT_TRUE(level.alignImg->activeSelf());
    EXPECT_FALSE(level.progressImg->activeSelf());

    PlaceCar(TargetPosition(0));
    Seconds(0.5);
    const float held = Target(0)->holdTime();
    EXPECT_GT(held, 0.5f);
    PlaceCar({0, 0, -20});
    Frames(3);
    EXPECT_EQ(run()->state, State::FollowTrigger);
    EXPECT_TRUE(level.pointerImg->activeSelf());
    EXPECT_FALSE(level.progressImg->activeSelf());
    EXPECT_FLOAT_EQ(Target(0)->holdTime(), held);
}

// Each corner's marker tells the player whether that corner is in: red while
// bare, green once the car covers it, red again when the car leaves.
TEST_F(TargetChainTest, CornerMarkersShowWhichCornersAreStillOut) {
    Play(3);
    auto colours = [&] {
        std::vector<bool> covered;
        for (auto& helper : Target(0)->triggerHelpers) {
            const Color c = helper->marker->drawMaterial().color;
            EXPECT_TRUE(c == helper->coveredColor || c == helper->bareColor);
            covered.push_back(c == helper->coveredColor);
        }
        return covered;
    };
    using Corners = std::vector<bool>;  // rear left, rear right, front left, front right
    Frames(2);
    EXPECT_EQ(colours(), Corners({false, false, false, false}));
    PlaceCar(TargetPosition(0) + Vector3(0, 0, 2));  // rear corners bare
    Frames(3);
    EXPECT_EQ(colours(), Corners({false, false, true, true}));
    PlaceCar(TargetPosition(0) + Vector3(1.5f, 0, 0));  // left corners bare
    Frames(3);
    EXPECT_EQ(colours(), Corners({false, true, false, true}));
    PlaceCar(TargetPosition(0));
    Frames(3);
    EXPECT_EQ(colours(), Corners({true, true, true, true}));
    PlaceCar({0, 0, -20});
    Frames(3);
    EXPECT_EQ(colours(), Corners({false, false, false, false}));
}

// Once a bay is done the arrow and its "Park here" show the next one in the
// same frame: the arrow does not swing over from the old bay.
TEST_F(TargetChainTest, TheArrowPointsAtTheNextTargetAsSoonAsOneIsDone) {
    Play(3);
    PlaceCar(TargetPosition(0) + Vector3(0.1f, 0, 0));  // the first bay's centre is to the left
    Frames(3);
    auto arrowAngle = [&] {
        return std::fmod(level.pointerImg->transform().localEulerAngles().z + 180.f, 360.f) - 180.f;
    };
    for (int i = 0; i < 600 && !Target(0)->completed; ++i) Frame();
    ASSERT_TRUE(Target(0)->completed);
    Frame();
    EXPECT_TRUE(level.pointerImg->activeSelf());
    EXPECT_NEAR(arrowAngle(), 0.f, 1.f) << "the next bay is straight ahead";
}

TEST_F(TargetChainTest, IndicatorsKeepTheirStateWhileTheMenuIsNotNormal) {
    Play(3);
    run()->state = State::CompletingTrigger;
    Frame();
    Tap(KeyCode::Escape);
    run()->state = State::FollowTrigger;
    Frames(3);
    EXPECT_TRUE(level.progressImg->activeSelf());
    EXPECT_FALSE(level.pointerImg->activeSelf());
    Tap(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(level.progressImg->activeSelf());
    EXPECT_TRUE(level.pointerImg->activeSelf());
}

}  // namespace
}  // namespace cs::test
