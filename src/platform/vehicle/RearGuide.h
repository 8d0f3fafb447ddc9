#pragma once
// The reversing camera's guide lines on the ground: the path the car will
// drive backwards at the steering angle it has now, and bands across it at
// set distances behind the rear bumper. At parking pace the car follows the
// bicycle model (see VehicleController.h): its rear axle's midpoint runs on
// a circle of radius wheelbase / tan(steer angle) about a centre level with
// the rear axle. The lines run the car's width apart, each square to the
// path where it stands, from the bumper back `length` metres along it.
//
// Everything is in the car's axes now (x right, y up, z forward; metres),
// on the ground (y = 0, where the wheels meet it).
#include <array>

#include "platform/core/Math.h"

namespace cs {

struct RearGuideLayout {
    float wheelbase = 2.6f;   // m, front axle to rear axle
    float steerAngle = 0;     // degrees at the front wheels, positive to the right
    float rearAxleZ = -1.3f;  // m, the rear axle's midpoint along the car
    float bumperZ = -2.2f;    // m, the rear bumper's face along the car (behind the axle)
    float halfWidth = 0.85f;  // m, half the car's width
    float length = 3.f;       // m of path the lines show behind the bumper
};

struct RearGuideLines {
    static constexpr int kPoints = 16;                             // along each line, bumper first
    static constexpr std::array<float, 3> kBands{0.5f, 1.f, 2.f};  // m behind the bumper
    std::array<Vector3, kPoints> left{}, right{};
    std::array<std::array<Vector3, 2>, kBands.size()> bands{};  // left end, right end
};

class RearGuide {
public:
    // Where the rear axle's midpoint is after reversing `distance` metres at a
    // fixed `steerAngle` (degrees), relative to where it is now: x to the
    // right, y forward (so y is about −distance), and the heading (radians,
    // clockwise seen from above) the car has there in z.
    static Vector3 AxleAfter(float wheelbase, float steerAngle, float distance);
    // The lines and bands for the car as `layout` gives it.
    static RearGuideLines Build(const RearGuideLayout& layout);
};

}  // namespace cs
