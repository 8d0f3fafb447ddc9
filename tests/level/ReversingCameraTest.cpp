// The reversing camera with the shipped cars on the real physics: the guide
// lines' arc against the path the car really drives backwards at a fixed
// steering angle, the distance bands at their distances behind the bumper,
// and the camera and its inset on only while the car goes backwards and the
// settings' switch is on.
#include <cmath>
#include <numeric>

#include "LevelFixture.h"
#include "data/Localization.h"
#include "frontend/DrivingAidSettings.h"
#include "level/RearCameraInset.h"
#include "level/ReversingCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/RearGuide.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/DrivingAidPrefs.h"

namespace cs::test {
namespace {

const char* const kCars[] = {"cars/Hatchback", "cars/Saloon", "cars/Suv", "cars/Pickup",
                             "cars/SportsCar"};
const Vector3 kOpenGround{-60.f, 0.3f, -60.f};  // nothing within reach of the car here

class ReversingCameraTest : public LevelFixture {
protected:
    void PlayWith(const char* carTemplate) {
        setup.carTemplate = carTemplate;
        Play(1);
        ASSERT_NE(car(), nullptr) << activeScene();
        PlaceCar(kOpenGround);
        vehicle = car()->GetComponent<VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        vehicle->useInput = false;
        Seconds(1.0);  // settled on its springs
    }
    // The reversing camera and its inset as the level scene carries them.
    ReversingCamera* AddCamera() {
        panel = engine.scene().CreateGameObject("GamePanel");
        GameObject* insetObject =
            engine.scene().CreateGameObject("RearCamera", &panel->transform());
        insetObject->AddComponent<RectTransform>();
        inset = insetObject->AddComponent<RearCameraInset>();
        GameObject* go = engine.scene().CreateGameObject("ReversingCamera");
        camera = go->AddComponent<Camera>();
        auto* rc = go->AddComponent<ReversingCamera>();
        rc->inset = inset.get();
        Frame();
        return rc;
    }
    Vector3 RearAxle() const {
        return car()->transform().TransformPoint(
            {0, 0, vehicle->axleOffset - vehicle->wheelbase * 0.5f});
    }
    VehicleController* vehicle = nullptr;
    Ref<RearCameraInset> inset;
    Ref<Camera> camera;
    Ref<GameObject> panel;  // the HUD around the inset
};

// Every shipped car, reversing at a steady crawl with the wheel held at a
// share of its lock: its rear axle stays within 10 cm of the arc the guide
// lines predicted when it set off, over 3 m.
TEST_F(ReversingCameraTest, GuideArcIsThePathTheCarReversesOn) {
    for (const char* carTemplate : kCars)
        for (float steer : {-1.f, -0.5f, 0.f, 1.f}) {
            SCOPED_TRACE(std::string(carTemplate) + ", steer " + std::to_string(steer));
            PlayWith(carTemplate);
            if (HasFatalFailure()) return;
            vehicle->SetInput(steer, 0, true);
            Seconds(1.0);  // the wheel turned on the spot
            const float angle = vehicle->steerAngle();
            EXPECT_NEAR(std::fabs(angle), std::fabs(steer) * vehicle->maxSteerAngle, 0.5f);
            const Vector3 start = RearAxle();
            const Quaternion facing = car()->transform().rotation();
            float travelled = 0, worst = 0;
            Vector3 last = start;
            for (int frame = 0; frame < 1200 && travelled < 3.f; ++frame) {
                vehicle->SetInput(steer, vehicle->speed() > -1.2f ? -0.35f : 0.f, false);
                Frame();
                const Vector3 now = RearAxle();
                travelled += glm::length(Vector2(now.x - last.x, now.z - last.z));
                last = now;
                const Vector3 seen = glm::inverse(facing) * (now - start);
                const Vector3 predicted =
                    RearGuide::AxleAfter(vehicle->wheelbase, angle, travelled);
                worst = std::max(worst, glm::length(Vector2(seen.x, seen.z) -
                                                    Vector2(predicted.x, predicted.y)));
            }
            EXPECT_GE(travelled, 3.f);
            EXPECT_LT(worst, 0.10f) << "metres off the predicted arc";
        }
}

// The bands lie 0.5, 1 and 2 m behind the bumper measured along the path:
// straight back with the wheel straight, along the curve at full lock (the
// lines start where the path has run the overhang, a few millimetres off
// the bumper's face on a curve); the lines stand the car's width apart,
// square to the path.
TEST_F(ReversingCameraTest, BandsLieAtTheirDistancesBehindTheBumper) {
    RearGuideLayout layout;
    layout.rearAxleZ = -1.3f;
    layout.bumperZ = -2.1f;
    layout.halfWidth = 0.9f;
    for (float angle : {0.f, 35.f, -35.f, 20.f}) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        layout.steerAngle = angle;
        const RearGuideLines g = RearGuide::Build(layout);
        for (size_t b = 0; b < g.bands.size(); ++b) {
            const float d = RearGuideLines::kBands[b];
            const Vector3 mid = (g.bands[b][0] + g.bands[b][1]) * 0.5f;
            EXPECT_NEAR(glm::length(g.bands[b][1] - g.bands[b][0]), 1.8f, 1e-3f);
            if (angle == 0) {
                EXPECT_NEAR(mid.z, layout.bumperZ - d, 1e-4f);
                EXPECT_NEAR(mid.x, 0.f, 1e-4f);
            }
            // Along the path from the bumper, summed in small steps.
            float along = 0;
            Vector3 prev = (g.left[0] + g.right[0]) * 0.5f;
            if (angle == 0) {
                EXPECT_NEAR(prev.z, layout.bumperZ, 1e-4f);
            }
            const int steps = 400;
            for (int i = 1; i <= steps; ++i) {
                const float s = (layout.rearAxleZ - layout.bumperZ) + d * i / steps;
                const Vector3 a = RearGuide::AxleAfter(layout.wheelbase, angle, s);
                const Vector3 p(a.x, 0, layout.rearAxleZ + a.y);
                along += glm::length(p - prev);
                prev = p;
            }
            EXPECT_NEAR(along, d, 2e-3f);
            EXPECT_NEAR(glm::length(prev - mid), 0.f, 1e-3f);
        }
    }
}

// On while reverse is engaged or the car rolls back, for holdTime after;
// off driving forward, and no picture while the HUD is hidden. Switched off
// in the settings (the first press of its button, stored at once), never
// on; the second press brings it back. The camera sits on the rear bumper
// looking back.
TEST_F(ReversingCameraTest, InsetShowsOnlyWhileReversingAndSwitchedOn) {
    ReversingCamera* rc = nullptr;
    struct Step {
        const char* what;
        float throttle;
        double seconds;
        bool shown;
    };
    const Step steps[] = {
        {"standing", 0.f, 0.5, false},        {"reversing", -0.4f, 1.5, true},
        {"stopped a moment", 0.f, 0.4, true}, {"driving forward", 0.5f, 2.5, false},
        {"reversing again", -1.f, 3.0, true},
    };
    for (bool switchedOn : {false, true}) {
        SCOPED_TRACE(switchedOn ? "switched back on" : "switched off");
        // The settings' switch, as its button works it.
        auto* settings =
            engine.scene().CreateGameObject("Settings")->AddComponent<DrivingAidSettings>();
        auto* label = engine.scene().CreateGameObject("Label")->AddComponent<Text>();
        settings->rearCameraLabel = label;
        Frame();
        EXPECT_EQ(label->text(),
                  Localization::getText(switchedOn ? "rear_camera_off" : "rear_camera_on"));
        settings->RearCamera();
        EXPECT_EQ(label->text(),
                  Localization::getText(switchedOn ? "rear_camera_on" : "rear_camera_off"));
        EXPECT_EQ(DrivingAidPrefs::rearCamera(), switchedOn);
        EXPECT_EQ(store.saved.GetInt(DrivingAidPrefs::kRearCameraKey, -1), switchedOn ? 1 : 0)
            << "saved at once";

        PlayWith("cars/Hatchback");
        if (HasFatalFailure()) return;
        rc = AddCamera();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            const bool shown = s.shown && switchedOn;
            vehicle->SetInput(0, s.throttle, false);
            Seconds(s.seconds);
            EXPECT_EQ(rc->showing(), shown);
            EXPECT_EQ(camera->enabled(), shown) << "no second picture drawn";
            EXPECT_EQ(inset->gameObject().activeSelf(), shown);
        }
    }
    // The HUD hidden (the pause menu, the end screen): no picture drawn under it.
    panel->SetActive(false);
    Frame();
    EXPECT_TRUE(rc->showing());
    EXPECT_FALSE(camera->enabled());
    panel->SetActive(true);
    Frame();
    EXPECT_TRUE(camera->enabled());
    // Looking back and down from behind the bumper, the bands in the picture.
    const Vector3 look = camera->transform().rotation() * Vector3(0, 0, 1);
    const Vector3 back = car()->transform().rotation() * Vector3(0, 0, -1);
    EXPECT_GT(glm::dot(look, back), 0.6f);
    EXPECT_LT(look.y, -0.5f);
    for (const auto& band : inset->bands())
        for (const auto& end : band) {
            EXPECT_TRUE(end.seen);
            EXPECT_GT(end.at.y, 0.f);
            EXPECT_LT(end.at.y, 1.f);
        }
    // Nearer bands sit lower in the picture.
    EXPECT_LT(inset->bands()[0][0].at.y, inset->bands()[1][0].at.y);
    EXPECT_LT(inset->bands()[1][0].at.y, inset->bands()[2][0].at.y);
}

}  // namespace
}  // namespace cs::test
