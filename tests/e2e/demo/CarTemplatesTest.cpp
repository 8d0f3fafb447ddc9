// The driveable cars: what each template carries, that its collider
// matches the published footprint table, and how each one drives on the
// arrow keys.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "DemoFixture.h"
#include "level/PlayerCarParking.h"
#include "level/SteeringWheel.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleAudio.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::demo_test {
namespace {

// Length runs along the car's z, width along x and height along y, and centre is in the same space
// as BoxCollider::center; the test below compares them in that way.
struct Footprint {
    float length = 0, width = 0, height = 0;
    Vector3 centre{0};
};

// The table in CarFootprints.md, which the level scenes place their corner sensors from.
std::map<std::string, Footprint> ReadFootprints() {
    // A file that cannot be opened gives an empty map, which the size check in the test turns into
    // a failure.
    std::ifstream in(std::string(DEMO_TEST_DIR) + "/CarFootprints.md");
    std::map<std::string, Footprint> out;
    std::string line;
    while (std::getline(in, line)) {
        // Only table rows that start with a bar and a space count, and the rule under the heading
        // is skipped by its dashes.
        if (line.rfind("| ", 0) != 0 || line.find("---") != std::string::npos) continue;
        // With bars and commas turned into spaces, a row such as "| Suv | 4.6 | 1.9 | 1.7 | 0,
        // 0.8, 0 |" reads as one name and six numbers. The name must be a single word, because >>
        // stops at a space.
        for (char& c : line)
            if (c == '|' || c == ',') c = ' ';
        std::istringstream row(line);
        std::string name;
        Footprint f;
        // A heading row has words where the numbers belong, so reading it fails and it is left
        // out. If a name came twice, the later row would win.
        if (row >> name >> f.length >> f.width >> f.height >> f.centre.x >> f.centre.y >>
            f.centre.z)
            out[name] = f;
    }
    return out;
}

// Climbs the parents from t. The root counts as under itself, and a null t gives false, so the
// checks that use this also fail on a reference that was not set.
bool IsUnder(const Transform* t, const Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

// Both the parts test and the driving suite run over this list, and its length must equal the
// number of rows in the footprint table.
const char* const kCars[] = {"Hatchback", "Saloon", "Suv", "Pickup", "SportsCar"};

TEST(CarTemplates, EachCarCarriesItsPartsAndMatchesItsFootprint) {
    const auto table = ReadFootprints();
    ASSERT_EQ(table.size(), std::size(kCars)) << "CarFootprints.md should list every car";
    for (const char* name : kCars) {
        SCOPED_TRACE(name);
        DemoFixture f;
        GameObject* car = f.SpawnCar(name);
        ASSERT_NE(car, nullptr);
        const Transform& root = car->transform();
        EXPECT_EQ(car->tag(), "Player");

        auto* rb = car->GetComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_GT(rb->mass, 800.f);
        EXPECT_LT(rb->mass, 2500.f);
        EXPECT_NE(car->GetComponent<VehicleController>(), nullptr);
        auto* parking = car->GetComponent<PlayerCarParking>();
        ASSERT_NE(parking, nullptr);
        EXPECT_FLOAT_EQ(parking->minVelocityToBreak, 1.5f);
        EXPECT_TRUE(IsUnder(parking->driverPoint.get(), root))
            << "driverPoint must be inside the car";
        auto* audio = car->GetComponent<VehicleAudio>();
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(audio->engineClip && audio->impactClip);

        for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
            Transform* w = root.Find(wheel);
            ASSERT_NE(w, nullptr) << wheel;
            EXPECT_NE(w->gameObject().GetComponent<MeshRenderer>(), nullptr) << wheel;
        }

        // One solid box, tagged "Player", so a parking target counts the car once per step.
        std::vector<Collider*> colliders = car->GetComponentsInChildren<Collider>(true);
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_EQ(colliders[0]->gameObject().tag(), "Player");
        auto* box = dynamic_cast<BoxCollider*>(colliders[0]);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(table.count(name));
        const Footprint& fp = table.at(name);
        EXPECT_NEAR(box->size.z, fp.length, 1e-3f);
        EXPECT_NEAR(box->size.x, fp.width, 1e-3f);
        EXPECT_NEAR(box->size.y, fp.height, 1e-3f);
        EXPECT_NEAR(glm::length(box->center - fp.centre), 0.f, 1e-3f);
        // ... and the footprint is the painted body's.
        Transform* body = root.Find("Bodywork/Body");
        ASSERT_NE(body, nullptr);
        const Vector3 visible =
            body->gameObject().GetComponent<MeshRenderer>()->localBounds().size();
        EXPECT_NEAR(visible.z, fp.length, 0.01f);
        EXPECT_NEAR(visible.x, fp.width, 0.01f);

        auto* wheel = car->GetComponentInChildren<SteeringWheel>();
        ASSERT_NE(wheel, nullptr);
        EXPECT_TRUE(IsUnder(wheel->rightHandObj.get(), wheel->transform()));
        EXPECT_TRUE(IsUnder(wheel->leftHandObj.get(), wheel->transform()));
        EXPECT_NE(wheel->rightHandObj.get(), wheel->leftHandObj.get());
        auto* driver = car->GetComponentInChildren<Animator>();
        ASSERT_NE(driver, nullptr);
        EXPECT_TRUE(driver->HasParameter("steer"));
        EXPECT_GE(driver->gameObject().GetComponentsInChildren<MeshRenderer>().size(), 5u)
            << "head, torso, arms";
    }
}

class CarDriving : public ::testing::TestWithParam<const char*> {
protected:
    DemoFixture f;
    GameObject* car = nullptr;
    VehicleController* vc = nullptr;
    void SetUp() override {
        f.AddGround();
        car = f.SpawnCar(GetParam());
        ASSERT_NE(car, nullptr);
        vc = car->GetComponent<VehicleController>();
    }
    // The key is up again on return, but other keys keep their state: the steering test holds Up
    // while it calls this for Right.
    void Hold(KeyCode key, double seconds) {
        Input::PressKey(key);
        f.Seconds(seconds);
        Input::ReleaseKey(key);
    }
};

TEST_P(CarDriving, StandsStillOnItsWheelsAtRest) {
    f.Seconds(2.0);
    // Kept as the resting place, so that the W check below measures movement from here and not
    // from the origin.
    const Vector3 p = car->transform().position();
    EXPECT_LT(glm::length(car->GetComponent<Rigidbody>()->velocity()), 0.05f);
    EXPECT_NEAR(p.y, 0.f, 0.06f) << "the suspension should hold the body at its design height";
    EXPECT_NEAR(p.x, 0.f, 0.02f);
    EXPECT_NEAR(p.z, 0.f, 0.05f);
    EXPECT_GT(car->transform().up().y, 0.999f);
    EXPECT_TRUE(vc->grounded());
    // W and S are not driving keys.
    Hold(KeyCode::W, 1.0);
    EXPECT_NEAR(car->transform().position().z, p.z, 0.02f);
}

TEST_P(CarDriving, AcceleratesBrakesAndReversesOnTheArrows) {
    f.Seconds(0.5);
    Hold(KeyCode::UpArrow, 2.5);
    const float top = vc->speed();
    EXPECT_GT(top, 4.f);
    EXPECT_GT(car->transform().position().z, 4.f);
    EXPECT_NEAR(car->transform().position().x, 0.f, 0.3f) << "it should run straight";

    // Down brakes first: the car stops in a short distance, then backs up.
    const float zBrake = car->transform().position().z;
    Input::PressKey(KeyCode::DownArrow);
    // At most 240 frames, or 4 s. The check after the loop tells a car that really slowed down
    // from one that ran out of time.
    for (int i = 0; i < 240 && vc->speed() > 0.3f; ++i) f.Seconds(1.0 / 60);
    EXPECT_LE(vc->speed(), 0.3f);
    EXPECT_LT(car->transform().position().z - zBrake, top * top / (2 * 3.f))
        << "braking slower than 3 m/s²";
    // Down is still held, so the stopped car now backs up; speed is signed and must fall below -1.
    f.Seconds(2.0);
    Input::ReleaseKey(KeyCode::DownArrow);
    EXPECT_LT(vc->speed(), -1.f);
    EXPECT_EQ(vc->gear(), -1);
}

// From rest on flat ground the arrows creep the car first and drive it when
// held, either way: a 0.3 s press moves it 0.3 ... 1 m (measured once it is at
// rest again), presses of 0.15 s in a row (the shortest a person taps) each
// move it on, and a key held 2 s drives it well above walking pace.
TEST_P(CarDriving, ArrowsCreepOnShortPressesAndDriveWhenHeld) {
    for (auto [key, sign] :
         {std::pair{KeyCode::UpArrow, 1.f}, std::pair{KeyCode::DownArrow, -1.f}}) {
        SCOPED_TRACE(KeyName(key));
        f.Seconds(1.0);
        ASSERT_LT(std::fabs(vc->speed()), 0.01f);
        auto along = [&, sign = sign] { return sign * car->transform().position().z; };
        float start = along();
        Hold(key, 0.3);
        f.Seconds(2.5);
        EXPECT_LT(std::fabs(vc->speed()), 0.01f) << "at rest again";
        const float tap = along() - start;
        EXPECT_GE(tap, 0.3f);
        EXPECT_LE(tap, 1.0f);

        for (int press = 0; press < 8; ++press) {
            start = along();
            Hold(key, 0.15);
            f.Seconds(0.15);
            const float gained = along() - start;
            EXPECT_GT(gained, 0.08f) << "press " << press;
            EXPECT_LT(gained, 0.6f) << "press " << press;
        }

        Hold(key, 2.0);
        EXPECT_GT(sign * vc->speed(), 3.f);
        f.Seconds(6.0);
    }
}

TEST_P(CarDriving, TurnsTowardsTheArrowAndTheDriverFollows) {
    f.Seconds(0.5);
    auto* driver = car->GetComponentInChildren<Animator>();
    auto* wheel = car->GetComponentInChildren<SteeringWheel>();
    Transform* head = car->transform().Find("Cockpit/Driver/Head");
    ASSERT_TRUE(driver && wheel && head);
    Input::PressKey(KeyCode::UpArrow);
    Hold(KeyCode::RightArrow, 2.0);
    EXPECT_GT(Yaw(car->transform()), 20.f) << "right arrow turns clockwise seen from above";
    f.Seconds(0.5);
    EXPECT_FLOAT_EQ(driver->GetFloat("steer"), 0.5f) << "released: straight again";
    Input::PressKey(KeyCode::RightArrow);
    f.Seconds(0.5);
    EXPECT_FLOAT_EQ(driver->GetFloat("steer"), 1.f);
    // The wheel turns clockwise as the driver sees it: its top goes right.
    EXPECT_GT(glm::dot(wheel->transform().up(), car->transform().right()), 0.8f);
    // The head looks into the turn, to the car's right.
    EXPECT_GT(glm::dot(head->forward(), car->transform().right()), 0.2f);
    const Quaternion armRight = car->transform().Find("Cockpit/Driver/ArmL")->localRotation();
    Input::ReleaseKey(KeyCode::RightArrow);
    Input::PressKey(KeyCode::LeftArrow);
    f.Seconds(1.0);
    EXPECT_FLOAT_EQ(driver->GetFloat("steer"), 0.f);
    EXPECT_LT(glm::dot(wheel->transform().up(), car->transform().right()), -0.8f);
    EXPECT_LT(glm::dot(head->forward(), car->transform().right()), -0.2f);
    const Quaternion armLeft = car->transform().Find("Cockpit/Driver/ArmL")->localRotation();
    EXPECT_LT(std::fabs(glm::dot(armRight, armLeft)),
              std::cos(10.f * std::numbers::pi_v<float> / 180.f))
        << "the arms should move more than 20 degrees from lock to lock";
}

INSTANTIATE_TEST_SUITE_P(Cars, CarDriving, ::testing::ValuesIn(kCars));

// Turning circle at walking pace on full lock: the diameter of the path
// after half a turn. The handling data makes the hatchback the nimblest and
// the SUV the widest.
float TurningDiameter(const char* name) {
    DemoFixture f;
    f.AddGround();
    GameObject* car = f.SpawnCar(name);
    // A car that did not spawn gives 0, which fails the lower bound of 4 m on the hatchback and
    // the rising order of the others.
    if (!car) return 0;
    auto* vc = car->GetComponent<VehicleController>();
    // The controller must take its input from SetInput here and not from the keys.
    vc->useInput = false;
    f.Seconds(0.5);
    const Vector3 start = car->transform().position();
    float widest = 0;
    // Gives up after 1800 frames, or 30 s, and then returns the widest point reached so far.
    for (int i = 0; i < 60 * 30; ++i) {
        // Full right lock, with some throttle only below 2 m/s, so the car hovers around walking
        // pace.
        vc->SetInput(1.f, vc->speed() < 2.f ? 0.4f : 0.f, false);
        f.Seconds(1.0 / 60);
        // The car sets off along +z and curves towards +x, so its sideways distance from the start
        // grows to the full diameter at half a turn: on a circle of radius 5 m it is 5 m after a
        // quarter and 10 m after a half.
        widest = std::max(widest, car->transform().position().x - start.x);
        // Yaw jumps from 180 to -180 at half a turn. The second test catches the approach, the
        // first a frame that steps over the jump, say from 177.5 to -179.5. Small negative angles
        // at the start do not end the loop.
        if (Yaw(car->transform()) < -170.f || Yaw(car->transform()) > 178.f) break;
    }
    return widest;
}

TEST(CarHandling, TurningCirclesGrowFromHatchbackToSuv) {
    const float hatch = TurningDiameter("Hatchback"), saloon = TurningDiameter("Saloon"),
                suv = TurningDiameter("Suv");
    EXPECT_GT(hatch, 4.f);
    EXPECT_LT(hatch, saloon);
    EXPECT_LT(saloon, suv);
    EXPECT_LT(suv, 14.f);
}

// Speed after four seconds of full throttle on the flat, then the distance to
// a stop on full brake.
struct Sprint {
    float speed = 0, stoppingDistance = 0;
};

Sprint SprintAndStop(const char* name) {
    DemoFixture f;
    f.AddGround();
    GameObject* car = f.SpawnCar(name);
    if (!car) return {};
    auto* vc = car->GetComponent<VehicleController>();
    vc->useInput = false;
    f.Seconds(0.5);
    // 240 frames of 1/60 s make the four seconds.
    for (int i = 0; i < 4 * 60; ++i) {
        vc->SetInput(0, 1, false);
        f.Seconds(1.0 / 60);
    }
    Sprint out;
    out.speed = vc->speed();
    const float z = car->transform().position().z;
    // Stops measuring at 0.2 m/s, or after 10 s if the car never gets that slow.
    for (int i = 0; i < 10 * 60 && vc->speed() > 0.2f; ++i) {
        vc->SetInput(0, -1, false);
        f.Seconds(1.0 / 60);
    }
    // The distance along z is enough because the car drives straight ahead with no steering.
    out.stoppingDistance = car->transform().position().z - z;
    return out;
}

// The cars for sale each drive differently: the dearer sports car is the
// quickest and stops shortest from a higher speed; the pickup is the slowest
// to stop for its speed and turns wider than the hatchback.
TEST(CarHandling, EachGarageCarHasItsOwnPaceBrakingAndTurning) {
    std::map<std::string, Sprint> sprint;
    std::map<std::string, float> turning;
    for (const char* name : kCars) {
        sprint[name] = SprintAndStop(name);
        turning[name] = TurningDiameter(name);
        // Written to the test report as properties, so the measured figures can be read even when
        // the checks pass.
        RecordProperty(std::string(name) + "_speed4s", std::to_string(sprint[name].speed));
        RecordProperty(std::string(name) + "_stop", std::to_string(sprint[name].stoppingDistance));
        RecordProperty(std::string(name) + "_turning", std::to_string(turning[name]));
    }
    for (const char* other : {"Hatchback", "Saloon", "Suv", "Pickup"})
        EXPECT_GT(sprint["SportsCar"].speed, sprint[other].speed) << other;
    // From v² = 2ad: a car that needs 40 m to stop from 20 m/s slows at 400 / 80 = 5 m/s². The
    // cars begin braking at different speeds, so their bare distances would not compare fairly.
    const auto deceleration = [&](const char* n) {
        return sprint[n].speed * sprint[n].speed / (2 * sprint[n].stoppingDistance);
    };
    for (const char* other : {"Hatchback", "Saloon", "Suv", "Pickup"})
        EXPECT_GT(deceleration("SportsCar"), deceleration(other)) << other;
    EXPECT_LT(deceleration("Pickup"), deceleration("Suv"));
    EXPECT_LT(turning["Hatchback"], turning["Pickup"]);
    EXPECT_LT(turning["Hatchback"], turning["SportsCar"]);
}

}  // namespace
}  // namespace cs::demo_test
