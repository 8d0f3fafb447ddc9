/*
 * Turns live scene objects into the flat numbers a planner works with: a rear-axle car frame,
 * oriented boxes on the ground plane, and goal poses. The car frame comes first, because its body
 * height decides which colliders count as obstacles and its offset from axle to body centre places
 * each goal. Nothing is cached here, so a result describes the scene only as it stood at the call.
 */
#include "autopilot/driver/LevelWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "autopilot/planner/Arc.h"
#include "level/CarRecovery.h"
#include "level/MultipleTrigger.h"
#include "level/NoseInRule.h"
#include "level/TriggersSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::autopilot {
namespace {

constexpr double kPi = std::numbers::pi;
// The planner's turning circle over the one at full lock: steering headroom.
constexpr double kTurnHeadroom = 1.2;
// Anything lower than this above the ground is driven over (the ground's own top, paint).
constexpr double kGroundClearance = 0.03;
// Room above the body's top still counted (the body rocks on its springs).
constexpr double kAboveBody = 0.2;
// The obstacles' box grows by this round the last one when no area is set.
constexpr double kBoundsRoom = 10;

// Dropping the forward vector's y leaves its direction on the ground, and passing x before z makes
// 0 face +z: forward (1, 0, 0) gives pi/2.
double HeadingOf(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(static_cast<double>(f.x), static_cast<double>(f.z));
}

const BoxCollider* BodyColliderOf(const GameObject& car) {
    for (BoxCollider* box : car.GetComponentsInChildren<BoxCollider>(true))
        if (!box->isTrigger) return box;
    return nullptr;
}

bool IsPartOf(const GameObject& object, const GameObject& car) {
    return &object == &car || object.transform().IsChildOf(car.transform());
}

}  // namespace

CarFrame CarFrameOf(const GameObject& car) {
    CarFrame frame;
    double lockDegrees = 35;
    if (const auto* vc = car.GetComponent<VehicleController>()) {
        frame.shape.wheelBase = vc->wheelbase;
        // The axle offset marks the midpoint between the axles, so the rear one lies half a
        // wheelbase behind it: offset 0.1 and wheelbase 2.5 give -1.15.
        frame.rearAxleZ = vc->axleOffset - vc->wheelbase * 0.5;
        lockDegrees = vc->maxSteerAngle;
    } else {
        frame.rearAxleZ = -frame.shape.wheelBase * 0.5;
    }
    // Bicycle model: radius is wheelbase over the tangent of the lock. With 2.5 m and 35 degrees
    // that is 3.57 m, or 4.28 m with the headroom. The clamp keeps a lock of 0 from dividing by
    // zero and one near 90 from giving a radius near nothing.
    frame.shape.minTurnRadius = kTurnHeadroom * frame.shape.wheelBase /
                                std::tan(std::clamp(lockDegrees, 5.0, 60.0) * kPi / 180);
    if (const BoxCollider* body = BodyColliderOf(car)) {
        const Vector3 scale = body->transform().lossyScale();
        // The collider may sit on a child object, so its centre goes through world space into the
        // car's own axes.
        const Vector3 centre =
            car.transform().InverseTransformPoint(body->transform().TransformPoint(body->center));
        const double halfLength = 0.5 * body->size.z * std::fabs(scale.z);
        frame.bodyCentreZ = centre.z;
        // Both lengths are measured from the rear axle, so rearAxleZ must be settled before this.
        // With the centre at 0.1, half length 2 and the axle at -1.25, front is 3.35 and rear
        // 0.65, together the full 4 m.
        frame.shape.front = centre.z + halfLength - frame.rearAxleZ;
        frame.shape.rear = frame.rearAxleZ - (centre.z - halfLength);
        frame.shape.width = body->size.x * std::fabs(scale.x);
        frame.bodyTop = centre.y + 0.5 * body->size.y * std::fabs(scale.y);
    }
    return frame;
}

Pose RearAxlePose(const GameObject& car, const CarFrame& frame) {
    // The body's own pose when it has one: the transform may be drawn between two steps.
    const Vector3 axleLocal(0, 0, static_cast<float>(frame.rearAxleZ));
    if (const auto* rb = car.GetComponent<Rigidbody>()) {
        const Vector3 axle = rb->position() + rb->rotation() * axleLocal;
        const Vector3 f = rb->rotation() * Vector3(0, 0, 1);
        return {axle.x, axle.z, std::atan2(static_cast<double>(f.x), static_cast<double>(f.z))};
    }
    const Transform& t = car.transform();
    const Vector3 axle = t.TransformPoint(axleLocal);
    return {axle.x, axle.z, HeadingOf(t)};
}

PlanWorld ReadPlanWorld(const Scene& scene, const GameObject& car, const CarFrame& frame) {
    PlanWorld world;
    const double ground = car.transform().position().y;
    const double top = ground + frame.bodyTop + kAboveBody;
    // Starts inside out so that the first obstacle sets all four limits; they are read only when
    // there is at least one obstacle.
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Collider* c : scene.FindObjectsOfType<Collider>()) {
        if (c->isTrigger || !c->isActiveAndEnabled() || IsPartOf(c->gameObject(), car)) continue;
        const Bounds around = c->bounds();
        if (around.max().y < kGroundClearance || around.min().y > top) continue;
        const Transform& t = c->transform();
        // The world bounds serve for height and area, but would swell a turned box: a 4 by 0.2 m
        // wall at 45 degrees fills about 3 by 3 m. Local extents with the heading keep its true
        // footprint.
        const Bounds local = c->localBounds();
        const Vector3 centre = t.TransformPoint(local.center);
        const Vector3 scale = t.lossyScale();
        world.obstacles.push_back({centre.x, centre.z, local.extents.x * std::fabs(scale.x),
                                   local.extents.z * std::fabs(scale.z), HeadingOf(t)});
        lo[0] = std::min(lo[0], static_cast<double>(around.min().x));
        lo[1] = std::min(lo[1], static_cast<double>(around.min().z));
        hi[0] = std::max(hi[0], static_cast<double>(around.max().x));
        hi[1] = std::max(hi[1], static_cast<double>(around.max().z));
    }
    // A recovery area wins over the obstacles' box; with neither, the bounds keep PlanWorld's
    // defaults.
    if (const CarRecovery* area = scene.FindObjectOfType<CarRecovery>()) {
        world.minX = area->areaMin.x, world.maxX = area->areaMax.x;
        world.minZ = area->areaMin.z, world.maxZ = area->areaMax.z;
    } else if (!world.obstacles.empty()) {
        world.minX = lo[0] - kBoundsRoom, world.maxX = hi[0] + kBoundsRoom;
        world.minZ = lo[1] - kBoundsRoom, world.maxZ = hi[1] + kBoundsRoom;
    }
    return world;
}

std::vector<TargetGoal> ReadTargets(const TriggersSystem& system, const CarFrame& frame) {
    std::vector<MultipleTrigger*> chain;
    for (const auto& t : system.triggers)
        if (t) chain.push_back(t.get());
    // Before the chain's Start its list is still empty: its children, in order.
    if (chain.empty()) chain = system.GetComponentsInChildren<MultipleTrigger>(true);
    std::vector<TargetGoal> targets;
    for (const MultipleTrigger* bay : chain) {
        TargetGoal target;
        target.name = bay->gameObject().name();
        const Transform& t = bay->transform();
        // The middle of what counts: the corner sensors' centre.
        Vector3 middle = t.position();
        int sensors = 0;
        Vector3 sum(0);
        for (const auto& h : bay->triggerHelpers)
            if (h) sum += h->transform().position(), ++sensors;
        // A bay without sensors falls back to its own position.
        if (sensors > 0) middle = sum / static_cast<float>(sensors);
        target.centreX = middle.x, target.centreZ = middle.z;
        target.heading = HeadingOf(t);
        // The body's centre on the bay's middle: the rear axle sits behind it.
        const double back = frame.bodyCentreZ - frame.rearAxleZ;
        // Steps back from the middle along heading h. For a bay at (10, 20) facing 0 and back
        // 1.35, nose in puts the axle at (10, 18.65), and tail in, with h = pi, at (10, 21.35).
        auto addGoal = [&](double h) {
            target.goals.push_back(
                {target.centreX - back * std::sin(h), target.centreZ - back * std::cos(h), h});
        };
        addGoal(target.heading);
        // A nose-in bay does not count tail first: that pose is no goal.
        if (!bay->GetComponent<NoseInRule>()) addGoal(WrapAngle(target.heading + kPi));
        targets.push_back(std::move(target));
    }
    return targets;
}

LevelWorld ReadLevelWorld(const GameObject& car) {
    LevelWorld level;
    level.car = CarFrameOf(car);
    level.world = ReadPlanWorld(car.scene(), car, level.car);
    // A scene without a trigger system leaves the target list empty.
    if (const auto* system = car.scene().FindObjectOfType<TriggersSystem>())
        level.targets = ReadTargets(*system, level.car);
    return level;
}

}  // namespace cs::autopilot
