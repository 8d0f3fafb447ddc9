// The tracker drives the hatchback along paths built here, in the game's
// own physics on the open lot of level 1, and keeps close to them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "LevelSession.h"
#include "autopilot/driver/LevelWorld.h"
#include "autopilot/driver/PathTracker.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::autopilot {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSpacing = 0.1;  // metres between path points, as the planner gives them

// Appends a straight run from the path's last point.
void Straight(std::vector<PathPoint>& path, double length, bool reverse) {
    // Copied, not referenced: push_back may move the vector's storage while the new points are
    // still measured from this one.
    const PathPoint from = path.back();
    const double dir = reverse ? -1 : 1;
    // Starts one step on because the path already holds the start. The 1e-9 admits the final point
    // when repeated adding of 0.1 lands a hair above the length.
    for (double s = kSpacing; s <= length + 1e-9; s += kSpacing)
        path.push_back({from.x + dir * s * std::sin(from.heading),
                        from.z + dir * s * std::cos(from.heading), from.heading, reverse});
}

// Appends an arc of `radius` through `angle` radians, turning right
// (steering right) when `right`, forwards or backwards.
void Arc(std::vector<PathPoint>& path, double radius, double angle, bool right, bool reverse) {
    const PathPoint from = path.back();
    const double side = right ? 1 : -1;
    // Heading 0 faces +z and grows towards +x, so the unit vector to the right of h is (cos h,
    // -sin h).
    auto rightOf = [](double h, double& x, double& z) { x = std::cos(h), z = -std::sin(h); };
    double rx, rz;
    rightOf(from.heading, rx, rz);
    const double cx = from.x + side * radius * rx, cz = from.z + side * radius * rz;
    // Backing with the wheels to one side swings the heading the other way, so the sign flips in
    // reverse: a left-hand arc backwards has side -1 and turn +1.
    const double turn = side * (reverse ? -1 : 1);
    // Steps by arc length. A quarter turn of radius 6 is 9.42 m, so its last point lies at 9.4 m,
    // just short of the full angle.
    for (double s = kSpacing; s <= radius * angle + 1e-9; s += kSpacing) {
        const double h = from.heading + turn * s / radius;
        rightOf(h, rx, rz);
        // Radius 6 to the right from the origin at heading 0 has its centre at (6, 0); after a
        // quarter turn rightOf gives (0, -1) and the point is (6, 6).
        path.push_back({cx - side * radius * rx, cz - side * radius * rz, h, reverse});
    }
}

double DistanceToPath(const std::vector<PathPoint>& path, const Pose& p) {
    double best = 1e9;
    for (size_t i = 1; i < path.size(); ++i) {
        const double ax = path[i - 1].x, az = path[i - 1].z;
        const double dx = path[i].x - ax, dz = path[i].z - az;
        // Projects the pose onto the segment, clamped to its ends. Consecutive points must differ,
        // or this divides by zero.
        const double t =
            std::clamp(((p.x - ax) * dx + (p.z - az) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - ax - t * dx, p.z - az - t * dz));
    }
    return best;
}

struct TrackCase {
    const char* name;
    std::function<void(std::vector<PathPoint>&)> build;
    double tolerance;  // metres off the path at most on the way
};

TEST(PathTracker, FollowsStraightLinesAndArcsInTheCarsPhysics) {
    const TrackCase cases[] = {
        {"straight ahead", [](auto& p) { Straight(p, 14, false); }, 0.1},
        {"straight back", [](auto& p) { Straight(p, 8, true); }, 0.1},
        {"right-hand arc", [](auto& p) { Straight(p, 2, false), Arc(p, 6, kPi / 2, true, false); },
         0.3},
        {"left-hand arc in reverse", [](auto& p) { Arc(p, 5, kPi / 3, false, true); }, 0.3},
        {"forward, then back round a bend",
         [](auto& p) { Straight(p, 5, false), Arc(p, 5, kPi / 3, true, true); }, 0.3},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(c.name);
        levelcheck::LevelSession session(1, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
        GameObject* car = session.WaitForCar();
        ASSERT_NE(car, nullptr);
        auto* vc = car->GetComponent<VehicleController>();
        vc->useInput = false;
        const CarFrame frame = CarFrameOf(*car);
        const Pose start = RearAxlePose(*car, frame);
        // Seeds the path with the rear axle's pose, the point measured each frame below. The
        // builders extend path.back(), so the path must not be empty.
        std::vector<PathPoint> path{{start.x, start.z, start.heading, false}};
        c.build(path);
        PathTracker tracker;
        tracker.Follow(path);
        double worst = 0;
        // At most 2400 frames, 40 seconds at 60 a second, so a stuck tracker fails the done()
        // check instead of hanging the test.
        for (int f = 0; f < 40 * 60 && !tracker.done(); ++f) {
            CarMotion m;
            m.pose = RearAxlePose(*car, frame);
            m.speed = vc->speed();
            m.wheelBase = frame.shape.wheelBase;
            m.maxSteer = vc->maxSteerAngle * kPi / 180;
            m.steerNow = vc->steerInput();
            if (tracker.state() == PathTracker::State::Moving)
                worst = std::max(worst, DistanceToPath(path, m.pose));
            const DriveCommand cmd = tracker.Step(m);
            vc->SetInput(cmd.steer, cmd.throttle, cmd.handbrake);
            session.Step();
        }
        EXPECT_TRUE(tracker.done());
        EXPECT_LT(worst, c.tolerance);
        const Pose end = RearAxlePose(*car, frame);
        EXPECT_LT(std::hypot(end.x - path.back().x, end.z - path.back().z), 0.15);
        // The remainder wraps the difference, so headings of 3.14 and -3.14 count as 0.003 apart,
        // not 6.28.
        EXPECT_LT(std::fabs(std::remainder(end.heading - path.back().heading, 2 * kPi)), 0.06);
    }
}

}  // namespace
}  // namespace cs::autopilot
