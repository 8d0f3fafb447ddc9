// The autopilot drives whole levels in the real game: it wins them with
// different cars, plans again when the car is pushed off its path, and
// says "no path" when the car is walled in.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelSession.h"
#include "autopilot/driver/Autopilot.h"
#include "autopilot/driver/InputRecorder.h"
#include "level/GameActivity.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

constexpr int kHatchback = 0, kSuv = 2;

struct Drive {
    explicit Drive(int level, int car)
        : session(level, car, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR) {
        GameObject* c = session.WaitForCar();
        if (c) pilot = &Autopilot::For(*c);
    }
    // Frames until the level ends or the autopilot gives up; the slowest
    // speed seen (negative: it reversed).
    double RunFor(double seconds) {
        double slowest = 0;
        for (int f = 0; f < seconds * 60 && pilot->status() != Autopilot::Status::Failed &&
                        pilot->status() != Autopilot::Status::Finished;
             ++f) {
            session.Step();
            if (auto* vc =
                    session.car() ? session.car()->GetComponent<VehicleController>() : nullptr)
                slowest = std::min(slowest, static_cast<double>(vc->speed()));
        }
        return slowest;
    }
    levelcheck::LevelSession session;
    Autopilot* pilot = nullptr;
};

TEST(Autopilot, WinsLevelsForwardsAndInReverseWithTwoCars) {
    struct Case {
        int level, car;
        bool reverses;  // the level cannot be won without backing up
    } cases[] = {
        {1, kHatchback, false},
        {1, kSuv, false},
        {4, kHatchback, true},
        {4, kSuv, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", car " + std::to_string(c.car));
        Drive drive(c.level, c.car);
        ASSERT_NE(drive.pilot, nullptr);
        drive.pilot->Engage();
        EXPECT_TRUE(drive.pilot->engaged());
        const double slowest = drive.RunFor(90);
        EXPECT_EQ(drive.pilot->status(), Autopilot::Status::Finished) << drive.pilot->failure();
        EXPECT_TRUE(drive.session.won());
        EXPECT_EQ(drive.session.run()->hits(), 0);
        if (c.reverses) {
            EXPECT_LT(slowest, -0.3);
        }
        // Finished hands the car back.
        EXPECT_FALSE(drive.pilot->engaged());
    }
}

// Where and when a level ended: the frame and the car's position.
struct LevelEnd {
    int frame = -1;
    Vector3 car{0};
};

LevelEnd PlayToTheEnd(levelcheck::LevelSession& session, double seconds) {
    LevelEnd end;
    for (int f = 0; f < seconds * 60; ++f) {
        session.Step();
        if (session.run() && session.run()->ended()) {
            end.frame = f;
            if (session.car()) end.car = session.car()->transform().position();
            break;
        }
    }
    return end;
}

// The drive's inputs written down replay, through the inputs a player has,
// to the same win in the same frame: what the autopilot gives the car is
// exactly what an input script gives it.
TEST(Autopilot, ItsRecordedDriveReplaysTheSameThroughThePlayersInputs) {
    InputRecorder recorder;
    LevelEnd driven;
    double quitAt = 0;
    {
        Drive drive(4, kHatchback);
        ASSERT_NE(drive.pilot, nullptr);
        drive.pilot->RecordInto(&recorder);
        drive.pilot->Engage();
        driven = PlayToTheEnd(drive.session, 90);
        ASSERT_TRUE(drive.session.won());
        drive.session.Step();  // the autopilot sees the end and lets go
        EXPECT_EQ(drive.pilot->status(), Autopilot::Status::Finished);
        quitAt = drive.session.engine().time().unscaledTime + 1;
    }
    ScriptParseResult script = ParseInputScript(recorder.Script("level 4", quitAt), "level 4");
    ASSERT_TRUE(script.ok()) << script.error;
    InputScriptPlayer player(std::move(script.events));
    levelcheck::LevelSession replay(4, kHatchback, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR,
                                    &player);
    ASSERT_NE(replay.WaitForCar(), nullptr);  // as the drive did before it engaged
    const LevelEnd replayed = PlayToTheEnd(replay, 90);
    EXPECT_TRUE(replay.won());
    EXPECT_EQ(replayed.frame, driven.frame);
    EXPECT_NEAR(replayed.car.x, driven.car.x, 1e-3);
    EXPECT_NEAR(replayed.car.z, driven.car.z, 1e-3);
    // The recording ends with the car let go: no pedal, straight wheels, no handbrake.
    for (int f = 0; f < 120 && !player.finished(); ++f) replay.Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(Autopilot, PlansAgainWhenTheCarIsPushedOffItsPath) {
    Drive drive(1, kHatchback);
    ASSERT_NE(drive.pilot, nullptr);
    drive.pilot->Engage();
    drive.RunFor(2);
    ASSERT_EQ(drive.pilot->status(), Autopilot::Status::Driving);
    EXPECT_EQ(drive.pilot->plansMade(), 1);
    auto* body = drive.session.car()->GetComponent<Rigidbody>();
    body->MovePosition(body->position() + Vector3(1.5f, 0, 0));
    drive.RunFor(60);
    EXPECT_GE(drive.pilot->plansMade(), 2);
    EXPECT_EQ(drive.pilot->status(), Autopilot::Status::Finished) << drive.pilot->failure();
    EXPECT_TRUE(drive.session.won());
}

TEST(Autopilot, AWalledInCarHasNoPath) {
    Drive drive(1, kHatchback);
    ASSERT_NE(drive.pilot, nullptr);
    // Walls half a metre round the hatchback at its start (0, -16): no room to turn.
    struct Wall {
        float x, z, sizeX, sizeZ;
    } walls[] = {{-1.5f, -16, 0.3f, 6},
                 {1.5f, -16, 0.3f, 6},
                 {0, -13.4f, 3.3f, 0.3f},
                 {0, -18.6f, 3.3f, 0.3f}};
    for (const Wall& w : walls) {
        GameObject* go = CreateGameObject("TestWall");
        go->transform().setPosition(Vector3(w.x, 0, w.z));
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(w.sizeX, 2, w.sizeZ);
        box->center = Vector3(0, 1, 0);
        box->ShapeChanged();
    }
    drive.pilot->Engage();
    drive.RunFor(5);
    EXPECT_EQ(drive.pilot->status(), Autopilot::Status::Failed);
    EXPECT_EQ(drive.pilot->failure().rfind("no path", 0), 0u) << drive.pilot->failure();
    EXPECT_FALSE(drive.pilot->engaged());
    // Handed back: the car takes the player's input again.
    EXPECT_TRUE(drive.session.car()->GetComponent<VehicleController>()->useInput);
}

}  // namespace
}  // namespace cs
