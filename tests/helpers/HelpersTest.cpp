// The camera movers, the garage's walking character, the driver's hand
// goals and the test mesh, each on a small scene built in code.
#include <gtest/gtest.h>

#include "frontend/GarageParking.h"
#include "frontend/MainMenu.h"
#include "helpers/Cameramove.h"
#include "helpers/CharacterMovement.h"
#include "helpers/IKControl.h"
#include "helpers/MyTestMesh.h"
#include "helpers/SmoothFollow.h"
#include "level/SteeringWheel.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/render/MeshRenderer.h"

namespace cs::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Base of the suites here: an engine with animation, a log sink whose counts start empty for each
// test, and helpers to make objects and step frames of fixed length.
class HelpersTest : public ::testing::Test {
protected:
    Engine engine;
    AnimationSystem animation;
    LogSink log;

    void SetUp() override {
        // With animation registered, one engine step also runs the animation work of that frame.
        engine.AddSubsystem(&animation);
        Time::setTimeScale(1);
    }
    // The time scale and the input axis are static and outlive the engine, so a test that changes
    // them would otherwise disturb the next one.
    void TearDown() override {
        Time::setTimeScale(1);
        Input::SetAxis("Horizontal", 0);
    }
    // Without a parent the object becomes a root of the scene.
    GameObject* Make(const char* name, Transform* parent = nullptr) {
        return engine.scene().CreateGameObject(name, parent);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
};

TEST_F(HelpersTest, CameramovePansOnlyWithTheAxisAndScaledTime) {
    // At speed 6 and 1/60 s per frame, a full axis moves the camera 6 / 60 = 0.1. Half left gives
    // -0.05 along the camera's right. At yaw 90 that vector is world +z 0.05, and read again in
    // the camera's own axes it becomes world +x 0.05, the last row's value.
    struct Case {
        const char* what;
        float axis, timeScale, yaw;
        Vector3 step;  // expected move per frame at speed 6
    } cases[] = {
        {"axis at 0", 0, 1, 0, {0, 0, 0}},
        {"time scale 0", 1, 0, 0, {0, 0, 0}},
        {"full right", 1, 1, 0, {0.1f, 0, 0}},
        // Turned 90 degrees: right is world -z, taken again in its own axes: world -x.
        {"turned, half left", -0.5f, 1, 90, {0.05f, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* cam = Make("Camera");
        cam->transform().setRotation(math::Euler(0, c.yaw, 0));
        cam->AddComponent<Cameramove>()->speed = 6;
        Input::SetAxis("Horizontal", c.axis);
        Time::setTimeScale(c.timeScale);
        Frames(1);  // Start
        // Measured after the first frame, so whatever happens at start does not count as movement.
        const Vector3 before = cam->transform().position();
        Frames(1);
        const Vector3 moved = cam->transform().position() - before;
        EXPECT_LT(glm::distance(moved, c.step), 1e-5f)
            << c.what << ": moved " << moved.x << ", " << moved.y << ", " << moved.z;
        // Removes this case's camera, so the next one is not running beside it under the same
        // axis.
        Destroy(cam);
    }
}

TEST_F(HelpersTest, SmoothFollowSitsFiveAboveAndTenAlongZWhateverTheTargetsRotation) {
    GameObject* target = Make("Target");
    target->transform().setPosition({3, 1, -2});
    GameObject* cam = Make("Camera");
    auto* follow = cam->AddComponent<SmoothFollow>();
    follow->target = &target->transform();
    for (Vector3 euler : {Vector3(0, 0, 0), Vector3(0, 135, 0), Vector3(40, 200, 70)}) {
        target->transform().setRotation(math::Euler(euler));
        // Shifts the target by 0.5 in world x, whatever its rotation. In the first round it stands
        // at (3.5, 1, -2), so the camera belongs at (3.5, 6, 8).
        target->transform().Translate({0.5f, 0, 0}, Space::World);
        // A single frame has to be enough: the camera is expected at its place at once, without
        // easing towards it.
        Frames(1);
        const Vector3 want = target->transform().position() + Vector3(0, 5, 10);
        EXPECT_LT(glm::distance(cam->transform().position(), want), 1e-4f) << euler.y;
        const Vector3 toTarget =
            glm::normalize(target->transform().position() - cam->transform().position());
        // A dot product above 0.9999 means the view direction is less than about 0.8 degrees off
        // the target.
        EXPECT_GT(glm::dot(cam->transform().forward(), toTarget), 0.9999f) << euler.y;
    }
}

TEST_F(HelpersTest, SmoothFollowWithoutTargetStays) {
    GameObject* cam = Make("Camera");
    cam->transform().setPosition({1, 2, 3});
    cam->AddComponent<SmoothFollow>();
    Frames(3);
    EXPECT_EQ(cam->transform().position(), Vector3(1, 2, 3));
}

// Adds a menu, a garage and a walker with two walk targets. The tests set the menu state and the
// car number by hand and watch which target the walker is given.
class CharacterMovementTest : public HelpersTest {
protected:
    MainMenu* menu = nullptr;
    GarageParking* garage = nullptr;
    AICharacterControl* chara = nullptr;
    CharacterMovement* movement = nullptr;
    std::vector<GameObject*> spots;

    void SetUp() override {
        HelpersTest::SetUp();
        // The menu and the garage only hold their state here; they do not run.
        GameObject* menus = Make("Menus");
        menu = menus->AddComponent<MainMenu>();
        garage = menus->AddComponent<GarageParking>();
        menu->setEnabled(false);
        garage->setEnabled(false);
        // Three spots are made, but only the first two become walk targets, so car 2 has none.
        for (const char* n : {"Spot0", "Spot1", "Spot2"}) spots.push_back(Make(n));
        GameObject* walker = Make("Walker");
        chara = walker->AddComponent<AICharacterControl>();
        chara->setEnabled(false);  // no mesh here: only its target is watched
        movement = walker->AddComponent<CharacterMovement>();
        movement->targets = {&spots[0]->transform(), &spots[1]->transform()};
    }
    // Null while the walker has no target.
    Transform* walkTarget() const { return chara->target.get(); }
};

TEST_F(CharacterMovementTest, TargetFollowsTheShownCarOnlyInTheGarageState) {
    // The steps run in order on one walker, so an expected spot can be a leftover: in the Levels
    // and Settings rows the car is 1, yet the target stays at spot 0, chosen in the row before
    // them.
    struct Step {
        MainMenu::State state;
        int carID;
        int spot;  // expected walk target, -1 none
    } steps[] = {
        {MainMenu::State::Menu, 1, -1},     // not browsing yet
        {MainMenu::State::Tutorial, 1, 1},  // the garage opens on car 1
        {MainMenu::State::Tutorial, 0, 0},  // browsing
        {MainMenu::State::Levels, 1, 0},    // another car outside the garage: no change
        {MainMenu::State::Settings, 1, 0}, {MainMenu::State::Tutorial, 1, 1},  // back in the garage
    };
    for (const Step& s : steps) {
        menu->state = s.state;
        garage->carID = s.carID;
        Frames(1);
        // A spot of -1 stands for no target and must not be used as an index.
        Transform* want = s.spot < 0 ? nullptr : &spots[size_t(s.spot)]->transform();
        EXPECT_EQ(walkTarget(), want) << "state " << int(s.state) << " car " << s.carID;
    }
}

TEST_F(CharacterMovementTest, CarWithoutWalkTargetLogsOnceAndStops) {
    menu->state = MainMenu::State::Tutorial;
    // Car 0 comes first so that the walker has a target to lose when the car without one is shown.
    garage->carID = 0;
    Frames(1);
    garage->carID = 2;  // three cars, two targets
    // Three frames with the same car must add a single log line, so the message comes on the
    // change and not per frame.
    Frames(3);
    EXPECT_EQ(walkTarget(), nullptr) << "the character stops where it is";
    EXPECT_EQ(
        log.Count("HELPERS: Walker: no walk target for car 2; the character stops where it is"), 1);
    // Going back to a car with a target must recover: the missing one does not switch the
    // component off.
    garage->carID = 1;
    Frames(1);
    EXPECT_EQ(walkTarget(), &spots[1]->transform());
}

TEST_F(CharacterMovementTest, GarageHiddenAtCreationIsFoundWhenTheGarageOpens) {
    GameObject* hidden = Make("TutorialPanel");
    // Inactive before the garage component is added, so the garage is hidden from the start.
    hidden->SetActive(false);
    auto* late = hidden->AddComponent<GarageParking>();
    late->setEnabled(false);
    Destroy(garage);  // only the hidden garage is left
    // A frame passes after the old garage is destroyed and before the new walker is made, so the
    // late walker cannot hold on to the old one.
    Frames(1);
    GameObject* walker = Make("LateWalker");
    auto* walking = walker->AddComponent<AICharacterControl>();
    walking->setEnabled(false);
    walker->AddComponent<CharacterMovement>()->targets = {&spots[0]->transform(),
                                                          &spots[1]->transform()};
    hidden->SetActive(true);  // the menu shows the garage as it enters the state
    // The car number is set before the state changes, so the first frame in the garage already
    // sees car 1.
    late->carID = 1;
    menu->state = MainMenu::State::Tutorial;
    Frames(1);
    EXPECT_EQ(walking->target.get(), &spots[1]->transform());
}

// Built on the plain base fixture, which has no menu or garage. A walk target is supplied, so the
// missing menu is what keeps the walker still. The message must come once over three frames.
TEST_F(HelpersTest, CharacterMovementWithoutMainMenuOrGarageLogsAndStays) {
    GameObject* walker = Make("Walker");
    auto* chara = walker->AddComponent<AICharacterControl>();
    chara->setEnabled(false);
    walker->AddComponent<CharacterMovement>()->targets = {&Make("Spot")->transform()};
    Frames(3);
    EXPECT_EQ(chara->target.get(), nullptr);
    EXPECT_EQ(log.Count("HELPERS: Walker: CharacterMovement needs a main menu in the scene; the "
                        "character stays"),
              1);
}

// Builds a small car by hand, so a test can choose whether the driver has a wheel to find.
class IKControlTest : public HelpersTest {
protected:
    GameObject* car = nullptr;
    Animator* animator = nullptr;
    IKControl* ik = nullptr;
    SteeringWheel* wheel = nullptr;

    // A car root with a wheel (two grips) and a driver, wheel first or not at all.
    void Build(bool withWheel) {
        car = Make("Car");
        if (withWheel) {
            GameObject* w = Make("SteeringWheel", &car->transform());
            // The car stands at the origin, so this world position is also the wheel's place
            // within the car.
            w->transform().setPosition({-0.4f, 1.1f, 0.2f});
            wheel = w->AddComponent<SteeringWheel>();
            GameObject* r = Make("RightGrip", &w->transform());
            r->transform().setLocalPosition({0.17f, 0.03f, 0});
            GameObject* l = Make("LeftGrip", &w->transform());
            l->transform().setLocalPosition({-0.17f, 0.03f, 0});
            wheel->rightHandObj = &r->transform();
            wheel->leftHandObj = &l->transform();
        }
        // The driver sits beside the wheel, not above it, so the wheel has to be searched for from
        // the car's root.
        GameObject* driver = Make("Driver", &car->transform());
        animator = driver->AddComponent<Animator>();
        ik = driver->AddComponent<IKControl>();
    }
    // Checks position and rotation weight of both hands, four values, for exact equality.
    void ExpectWeights(float w, const char* when) {
        for (auto g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            EXPECT_EQ(animator->GetIKPositionWeight(g), w) << when;
            EXPECT_EQ(animator->GetIKRotationWeight(g), w) << when;
        }
    }
};

TEST_F(IKControlTest, ActiveHoldsBothHandsOnTheWheelsGrips) {
    Build(true);
    ik->ikActive = true;
    // Turning the wheel by 45 degrees takes the right grip from (0.17, 0.03) to about (0.10, 0.14)
    // around the hub. The goals are compared with the grips' current world pose, so the place at
    // rest would not pass.
    wheel->transform().setLocalRotation(math::Euler(0, 0, 45));
    Frames(1);
    ExpectWeights(1, "active");
    // The test never sets the hand objects on the IK component, so these must have been taken over
    // from the wheel.
    EXPECT_EQ(ik->rightHandObj.get(), wheel->rightHandObj.get());
    EXPECT_EQ(ik->leftHandObj.get(), wheel->leftHandObj.get());
    EXPECT_LT(glm::distance(animator->GetIKPosition(AvatarIKGoal::RightHand),
                            wheel->rightHandObj->position()),
              1e-6f);
    EXPECT_LT(math::Angle(animator->GetIKRotation(AvatarIKGoal::LeftHand),
                          wheel->leftHandObj->rotation()),
              0.01f);
}

TEST_F(IKControlTest, InactiveClearsEveryHandWeightAndTheLookAtInEveryPass) {
    Build(true);
    // Starts active so that the weights are really 1 before switching off. Zero weights on a new
    // animator would prove nothing.
    ik->ikActive = true;
    Frames(1);
    ExpectWeights(1, "while active");
    ik->ikActive = false;
    for (int pass = 0; pass < 3; ++pass) {
        // Whatever set them in between, the next pass clears them again.
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.7f);
        animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.4f);
        animator->SetLookAtWeight(0.9f);
        Frames(1);
        ExpectWeights(0, "inactive");
        EXPECT_EQ(animator->lookAtWeight(), 0.f);
    }
}

TEST_F(IKControlTest, NoWheelUnderTheRootLogsAndLeavesTheGoalsAlone) {
    Build(false);
    ik->ikActive = true;
    // Two frames and one expected message: the missing wheel is reported once.
    Frames(2);
    ExpectWeights(0, "no wheel");
    EXPECT_EQ(log.Count("HELPERS: Driver: no SteeringWheel under Car; the hands keep their pose"),
              1);
}

TEST_F(HelpersTest, MyTestMeshBuildsOneTriangleAtTheOrigin) {
    GameObject* go = Make("TestMesh");
    // Placed away from the origin so that the final check can see the object being moved there.
    go->transform().setPosition({4, 5, 6});
    auto* holder = go->AddComponent<MeshRenderer>();
    go->AddComponent<MyTestMesh>();
    Frames(1);
    // Fatal, because the mesh is dereferenced next.
    ASSERT_TRUE(holder->mesh);
    const Mesh& m = *holder->mesh;
    EXPECT_EQ(m.vertices(), (std::vector<Vector3>{{-1, 1, 0}, {1, 1, 0}, {-2, -1, 0}}));
    // One texture coordinate per vertex, in the same order as the vertices above.
    EXPECT_EQ(m.uv(), (std::vector<Vector2>{{0, 1}, {1, 1}, {0, 0}}));
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(m.IsValid());
    EXPECT_EQ(go->transform().position(), Vector3(0));
}

}  // namespace
}  // namespace cs::test
