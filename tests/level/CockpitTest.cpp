// The cockpit wheel, the control selector and the two overlay helpers.
#include <algorithm>
#include <cmath>

#include "LevelFixture.h"
#include "frontend/GarageParking.h"
#include "frontend/InputSelector.h"
#include "level/Indicator.h"
#include "level/ResetPositionParking.h"
#include "level/SteeringWheel.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::test {
namespace {

using Axis = SteeringWheel::Axis;

class CockpitTest : public LevelFixture {
protected:
    // Looked up anew at each call, because Play loads a scene and a pointer kept from before would
    // belong to the old car.
    SteeringWheel* Wheel() { return car()->GetComponentInChildren<SteeringWheel>(); }
    VehicleController* Controller() { return car()->GetComponent<VehicleController>(); }
    // Degrees between the wheel's local rotation and the given Euler angles.
    float Off(Vector3 euler) {
        Quaternion a = Wheel()->transform().localRotation();
        Quaternion b = math::Euler(euler);
        // A quaternion and its negative are the same rotation, hence fabs. The cap at 1 keeps
        // rounding from pushing acos out of its range. Rotations 120 degrees apart have a dot of
        // 0.5; acos gives 60 degrees, doubled to 120.
        float d = std::min(1.f, std::fabs(glm::dot(a, b)));
        return 2.f * std::acos(d) * 57.29578f;
    }
};

TEST_F(CockpitTest, WheelReachesFullLockInAThirdOfASecond) {
    struct Case {
        Axis axis;
        bool inverse;
        Vector3 start;  // the wheel's own Euler angles
        Vector3 turn;   // unit turn: full lock is 120 x this
    } cases[] = {
        {Axis::X, false, {0, 0, 0}, {1, 0, 0}},
        {Axis::X, true, {0, 0, 0}, {-1, 0, 0}},
        {Axis::Y, false, {10, 0, 20}, {0, 1, 0}},  // only y is written
        {Axis::Z, true, {0, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        // Each case loads the level again and so gets a wheel that has not been turned or changed
        // by the case before.
        Play(3);
        Wheel()->axis = c.axis;
        Wheel()->inverse = c.inverse;
        Wheel()->transform().setLocalEulerAngles(c.start);
        Controller()->SetInput(1, 0, false);
        const int axis = static_cast<int>(c.axis);
        // Replaces the turning axis and keeps the other two start angles: in the Y case, at(60) is
        // (10, 60, 20).
        auto at = [&](float degrees) {
            Vector3 e = c.start;
            e[axis] = c.turn[axis] * degrees;
            return e;
        };
        // Ten frames for 60 degrees and ten more for 120 make 6 degrees per frame.
        Frames(10);
        EXPECT_LT(Off(at(60)), 0.05f) << "half way: axis " << axis << " inverse " << c.inverse;
        Frames(10);
        EXPECT_LT(Off(at(120)), 0.05f) << "full lock: axis " << axis << " inverse " << c.inverse;
        // With the steering still held, the wheel must neither pass the lock nor swing back.
        for (int f = 0; f < 5; ++f) {
            Frame();
            EXPECT_LT(Off(at(120)), 0.05f) << "and stays there: axis " << axis << " frame " << f;
        }
    }
}

TEST_F(CockpitTest, WheelHoldsStillOutsideNormalPlay) {
    Play(3);
    Controller()->SetInput(1, 0, false);
    Frames(10);
    Tap(KeyCode::Escape);
    Time::setTimeScale(1);  // the menu state alone holds the wheel
    // Steering hard the other way would show a wheel that still runs: at 6 degrees per frame, 20
    // frames would carry it from 60 to -60.
    Controller()->SetInput(-1, 0, false);
    Frames(20);
    EXPECT_LT(Off({60, 0, 0}), 0.05f);
    // The position is the share of full lock: 60 of 120 degrees is 0.5.
    EXPECT_FLOAT_EQ(Wheel()->position(), 0.5f);
    EXPECT_EQ(Wheel()->rightHandObj.get(), Wheel()->transform().Find("R"));
    EXPECT_EQ(Wheel()->leftHandObj.get(), Wheel()->transform().Find("L"));
}

TEST_F(CockpitTest, InputSelectorShowsTheControlsChosenInTheGarage) {
    for (bool tilt : {false, true}) {
        GlobalData::useAcceleration = tilt;
        GameObject* arrows = engine.scene().CreateGameObject("Arrows");
        GameObject* tiltPanel = engine.scene().CreateGameObject("Tilt");
        // The panels start in the state for arrows. With tilt chosen, the selector therefore has
        // to switch both.
        tiltPanel->SetActive(false);
        auto* selector = engine.scene().CreateGameObject("Selector")->AddComponent<InputSelector>();
        selector->arrowsInput = arrows;
        selector->tiltPanel = tiltPanel;
        Frame();
        EXPECT_EQ(arrows->activeSelf(), !tilt);
        EXPECT_EQ(tiltPanel->activeSelf(), tilt);
    }
}

TEST_F(CockpitTest, OverlayHelpersResetTheAnchorAndSetTheFill) {
    GameObject* go = engine.scene().CreateGameObject("Panel");
    auto* rect = go->AddComponent<RectTransform>();
    rect->setAnchoredPosition({40, -25});
    go->AddComponent<ResetPositionParking>();
    auto* image = go->AddComponent<Image>();
    auto* indicator = go->AddComponent<Indicator>();
    indicator->img = image;
    // The anchor is reset by the component's start, so a frame is needed. SetProgress below acts
    // at once and needs none.
    Frame();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
    indicator->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
}

}  // namespace
}  // namespace cs::test
