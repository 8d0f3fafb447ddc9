// Hand IK on a seated figure's two-bone arms: each hand reaches a goal in
// reach, elbows bend down and outward, weights blend and release the pose.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorIKHandler.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace cs::test {
namespace {

constexpr float kBone = 0.24f;      // metres, upper arm and forearm alike
constexpr float kReached = 0.005f;  // metres: a hand "at" its goal

// Sets both hand goals from fields, as the game's handlers do.
class GoalSetter : public Component, public AnimatorIKHandler {
public:
    Vector3 left{0}, right{0};
    Quaternion rotation{1, 0, 0, 0};
    float weight = 1, rotationWeight = 0;
    int calls = 0;
    void OnAnimatorIK(Animator& a) override {
        ++calls;
        a.SetIKPosition(AvatarIKGoal::LeftHand, left);
        a.SetIKPosition(AvatarIKGoal::RightHand, right);
        a.SetIKRotation(AvatarIKGoal::LeftHand, rotation);
        a.SetIKRotation(AvatarIKGoal::RightHand, rotation);
        for (auto g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            a.SetIKPositionWeight(g, weight);
            a.SetIKRotationWeight(g, rotationWeight);
        }
    }
};

struct Arm {
    Transform *upper, *lower, *hand;
};

class HandIKTest : public ::testing::Test {
protected:
    Engine engine;
    AnimationSystem animation;
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    GoalSetter* goals = nullptr;
    Arm left{}, right{};

    Arm MakeArm(const char* side, float x) {
        auto* shoulder = engine.scene().CreateGameObject(std::string("Arm") + side);
        shoulder->transform().SetParent(&figure->transform());
        shoulder->transform().setLocalPosition({x, 0.31f, 0});
        auto* elbow = engine.scene().CreateGameObject(std::string("Forearm") + side);
        elbow->transform().SetParent(&shoulder->transform());
        elbow->transform().setLocalPosition({0, 0, kBone});
        auto* hand = engine.scene().CreateGameObject(std::string("Hand") + side);
        hand->transform().SetParent(&elbow->transform());
        hand->transform().setLocalPosition({0, 0, kBone});
        return {&shoulder->transform(), &elbow->transform(), &hand->transform()};
    }

    void SetUp() override {
        engine.AddSubsystem(&animation);
        figure = engine.scene().CreateGameObject("Driver");
        figure->transform().setPosition({2, 0.8f, -1});
        figure->transform().setRotation(math::Euler(0, 30, 0));  // not aligned with the world
        left = MakeArm("L", -0.19f);
        right = MakeArm("R", 0.19f);
        animator = figure->AddComponent<Animator>();
        animator->leftUpperArm = left.upper;
        animator->leftLowerArm = left.lower;
        animator->leftHand = left.hand;
        animator->rightUpperArm = right.upper;
        animator->rightLowerArm = right.lower;
        animator->rightHand = right.hand;
        goals = figure->AddComponent<GoalSetter>();
    }
    // A point in the figure's own axes, in the world.
    Vector3 Local(Vector3 p) const { return figure->transform().TransformPoint(p); }
    // Where the elbow sits, in the figure's axes, relative to the line
    // from shoulder to hand: x outward (+ = away from the body's middle), y up.
    Vector3 ElbowOffset(const Arm& arm) const {
        const Transform& f = figure->transform();
        const Vector3 s = f.InverseTransformPoint(arm.upper->position());
        const Vector3 e = f.InverseTransformPoint(arm.lower->position());
        const Vector3 h = f.InverseTransformPoint(arm.hand->position());
        const Vector3 dir = glm::normalize(h - s);
        const Vector3 off = (e - s) - glm::dot(e - s, dir) * dir;
        return {s.x < 0 ? -off.x : off.x, off.y, off.z};
    }
};

TEST_F(HandIKTest, HandsReachGoalsInReachWithElbowsDownAndOut) {
    const Vector3 cases[][2] = {
        // left goal, right goal (figure axes): a wheel ahead, a low grip, a high one
        {{-0.17f, 0.28f, 0.38f}, {0.17f, 0.28f, 0.38f}},
        {{-0.05f, 0.15f, 0.30f}, {0.25f, 0.40f, 0.35f}},
        {{-0.30f, 0.45f, 0.25f}, {0.05f, 0.20f, 0.42f}},
    };
    for (const auto& c : cases) {
        goals->left = Local(c[0]);
        goals->right = Local(c[1]);
        engine.Step(1.0 / 60);
        EXPECT_LT(glm::distance(left.hand->position(), goals->left), kReached) << c[0].z;
        EXPECT_LT(glm::distance(right.hand->position(), goals->right), kReached) << c[1].z;
        for (const Arm* arm : {&left, &right}) {
            const Vector3 off = ElbowOffset(*arm);
            EXPECT_LT(off.y, -0.01f) << "elbow below the shoulder-hand line";
            EXPECT_GT(off.x, 0.f) << "elbow out from the body";
            // Bones keep their lengths.
            EXPECT_NEAR(glm::distance(arm->upper->position(), arm->lower->position()), kBone,
                        1e-4f);
            EXPECT_NEAR(glm::distance(arm->lower->position(), arm->hand->position()), kBone, 1e-4f);
        }
    }
    EXPECT_EQ(goals->calls, 3) << "the handler is asked once a pass";
}

TEST_F(HandIKTest, GoalOutOfReachStretchesTheArmTowardsIt) {
    goals->left = Local({-0.19f, 0.31f, 2.0f});
    goals->right = Local({0.19f, 0.31f, 2.0f});
    engine.Step(1.0 / 60);
    const Vector3 toGoal = glm::normalize(goals->left - left.upper->position());
    const Vector3 toHand = left.hand->position() - left.upper->position();
    EXPECT_NEAR(glm::length(toHand), 2 * kBone, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(toHand), toGoal), 0.9999f);
}

TEST_F(HandIKTest, WeightsBlendAndZeroGivesTheRestPoseBack) {
    const Vector3 rest = left.hand->position();
    goals->left = Local({-0.1f, 0.2f, 0.35f});
    goals->rotation = math::Euler(0, 0, 60);
    goals->rotationWeight = 1;
    engine.Step(1.0 / 60);
    EXPECT_LT(glm::distance(left.hand->position(), goals->left), kReached);
    EXPECT_LT(math::Angle(left.hand->rotation(), goals->rotation), 0.1f);
    goals->weight = 0.5f;
    engine.Step(1.0 / 60);
    EXPECT_LT(glm::distance(left.hand->position(), (rest + goals->left) * 0.5f), kReached)
        << "half weight: half way from the pose to the goal";
    goals->weight = 0;
    goals->rotationWeight = 0;
    for (int i = 0; i < 2; ++i) engine.Step(1.0 / 60);
    EXPECT_LT(glm::distance(left.hand->position(), rest), 1e-4f) << "the rest pose, not drift";
}

// The grips move with the car, so a car that drives without turning its
// wheel must not pay for new solves; any real change still gets one.
TEST_F(HandIKTest, ArmsSolvedAgainOnlyWhenSomethingMovesAgainstTheFigure) {
    const Vector3 rest = figure->transform().InverseTransformPoint(left.hand->position());
    const Vector3 grip{-0.17f, 0.28f, 0.38f}, otherGrip{0.17f, 0.28f, 0.38f};
    goals->left = Local(grip);
    goals->right = Local(otherGrip);
    engine.Step(1.0 / 60);
    const Quaternion solved = left.upper->localRotation();
    const uint64_t version = left.hand->version();
    engine.Step(1.0 / 60);
    EXPECT_EQ(left.hand->version(), version) << "nothing changed: the arm is left as it is";

    // The figure drives on and turns, its goals with it.
    figure->transform().setPosition({40, 0.8f, 25});
    figure->transform().setRotation(math::Euler(0, 115, 0));
    goals->left = Local(grip);
    goals->right = Local(otherGrip);
    engine.Step(1.0 / 60);
    EXPECT_EQ(left.upper->localRotation(), solved) << "the same solve, carried along";
    EXPECT_LT(glm::distance(left.hand->position(), goals->left), kReached);

    // Each real change gets a new solve: where the hand must be after it.
    const Vector3 moved = grip + Vector3(0.03f, -0.02f, 0);
    const struct {
        const char* change;
        std::function<void()> make;
        Vector3 hand;  // figure axes
    } cases[] = {
        {"the wheel turned", [&] { goals->left = Local(moved); }, moved},
        {"something bent the elbow", [&] { left.lower->setLocalRotation(math::Euler(40, 0, 0)); },
         moved},
        {"the grip let go", [&] { goals->weight = 0; }, rest},
        {"the grip held again", [&] { goals->weight = 1; }, moved},
    };
    for (const auto& c : cases) {
        c.make();
        engine.Step(1.0 / 60);
        EXPECT_LT(glm::distance(left.hand->position(), Local(c.hand)), kReached) << c.change;
    }
}

TEST_F(HandIKTest, LookAtTurnsTheHeadByItsWeight) {
    auto* head = engine.scene().CreateGameObject("Head");
    head->transform().SetParent(&figure->transform());
    head->transform().setLocalPosition({0, 0.5f, 0});
    animator->head = &head->transform();
    const Vector3 point = Local({1, 0.5f, 0});  // to the figure's right
    animator->SetLookAtPosition(point);
    animator->SetLookAtWeight(1);
    engine.Step(1.0 / 60);
    EXPECT_GT(glm::dot(head->transform().forward(), figure->transform().right()), 0.999f);
    animator->SetLookAtWeight(0);
    EXPECT_EQ(animator->lookAtWeight(), 0.f);
}

TEST(TwoBoneIK, FromToRotationTurnsOneDirectionOntoAnother) {
    const Vector3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {0, 0, -3}}, {{1, 1, 0}, {1, 1, 0}}};
    for (const auto& p : pairs) {
        const Vector3 turned = FromToRotation(p[0], p[1]) * glm::normalize(p[0]);
        EXPECT_LT(glm::distance(turned, glm::normalize(p[1])), 1e-5f);
    }
}

}  // namespace
}  // namespace cs::test
