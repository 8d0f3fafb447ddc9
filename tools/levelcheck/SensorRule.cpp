/*
 * Tests by brute force whether a parked car counts exactly when it should, for each pairing of bay
 * and car. CheckFloorPlan goes through the pairs and turns each verdict into a slack line and
 * faults; CheckBay makes the verdict by placing the car's rectangle at many poses with CarAt and
 * asking CoversAll, Admits, Inside and TurnOff about each. These all rest on two pieces of plane
 * geometry, Overlap and Within. Verdicts are kept by bay shape and car name, so bays of equal
 * shape share one search.
 */
#include "SensorRule.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace cs::levelcheck {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kStep = 0.02;     // metres between tried centre offsets
constexpr double kTurnStep = 1.0;  // degrees between tried turns
constexpr double kMaxTurn =
    20.0;  // degrees either way (beyond ~15 no car reaches all four sensors)
constexpr double kPoseReach = 1.6;         // metres either way the centre is moved
constexpr double kHeightTolerance = 0.15;  // the car bobs on its springs

struct Axes {
    double rx, rz;  // the rectangle's own x axis on the ground
    double fx, fz;  // its own z axis
};
// Yaw turns the z axis towards x: at 90 degrees the rectangle's z axis points along world x and
// its x axis along minus z. Both have unit length, so a dot product with them gives metres.
Axes AxesOf(double yaw) {
    const double c = std::cos(yaw * kDeg), s = std::sin(yaw * kDeg);
    return {c, -s, s, c};
}

// Half the rectangle's extent along a ground direction.
double Radius(const Box2& b, const Axes& a, double dx, double dz) {
    // Projects both half sizes on the direction, which must have unit length, and adds them.
    // Halves of 1 and 2 at yaw 0 give 1 along x and about 2.12 along the diagonal.
    return b.halfX * std::fabs(a.rx * dx + a.rz * dz) + b.halfZ * std::fabs(a.fx * dx + a.fz * dz);
}

// The car's footprint in world space at a pose relative to the bay's frame.
Box2 CarAt(const CarPlan& car, const Box2& bay, double along, double across, double turn) {
    const double yaw = bay.yaw + turn;
    const Axes bayAxes = AxesOf(bay.yaw), carAxes = AxesOf(yaw);
    Box2 b = car.footprint;
    const double ox = bay.centre.x + bayAxes.rx * across + bayAxes.fx * along;
    const double oz = bay.centre.z + bayAxes.rz * across + bayAxes.fz * along;
    // The footprint's centre may lie off the car's origin, and that offset turns with the car.
    // With 0.1 m along z, a half turn shifts the rectangle by 0.2 m, so the two ways round are
    // different poses.
    b.centre = {ox + carAxes.rx * car.footprint.centre.x + carAxes.fx * car.footprint.centre.z,
                oz + carAxes.rz * car.footprint.centre.x + carAxes.fz * car.footprint.centre.z};
    b.yaw = yaw;
    return b;
}

// Looks at the ground only; CheckBay compares the heights separately.
bool CoversAll(const Box2& car, const BayPlan& bay) {
    for (const Box2& s : bay.sensors)
        if (!Overlap(car, s)) return false;
    // With no sensors the loop rejects nothing, so an empty list has to be refused here.
    return !bay.sensors.empty();
}

// Every corner of `car` within `frame` grown by `margin` on each side.
bool Within(const Box2& car, const Box2& frame, double margin) {
    // Four corners are enough because the frame is convex. They are measured along the frame's own
    // axes, and the 1e-6 lets a car that just touches the edge pass despite rounding.
    const Axes c = AxesOf(car.yaw), b = AxesOf(frame.yaw);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sz = -1; sz <= 1; sz += 2) {
            const double px =
                car.centre.x + c.rx * car.halfX * sx + c.fx * car.halfZ * sz - frame.centre.x;
            const double pz =
                car.centre.z + c.rz * car.halfX * sx + c.fz * car.halfZ * sz - frame.centre.z;
            if (std::fabs(px * b.rx + pz * b.rz) > frame.halfX + margin + 1e-6) return false;
            if (std::fabs(px * b.fx + pz * b.fz) > frame.halfZ + margin + 1e-6) return false;
        }
    return true;
}

// Within the outer edges of the painted lines.
bool Inside(const Box2& car, const BayPlan& bay) {
    return Within(car, bay.painted, bay.lineWidth / 2);
}

// Degrees the car is off the bay's axis, either way round (0 ... 90).
double TurnOff(const Box2& car, const BayPlan& bay) {
    // Headings half a turn apart count as equal: a difference of 350 leaves 170, and 180 - 170
    // gives 10.
    const double t = std::fmod(std::fabs(car.yaw - bay.painted.yaw), 180.0);
    return std::min(t, 180.0 - t);
}

// What the game's InsideLinesRule says of a pose.
bool Admits(const Box2& car, const BayPlan& bay) {
    // Without a rule the sensors decide alone.
    if (!bay.hasRule) return true;
    return Within(car, bay.rule, 0) && TurnOff(car, bay) <= bay.tolerance + 1e-9;
}

// What the game counts: every sensor covered and the lines rule met.
bool Counts(const Box2& car, const BayPlan& bay) {
    return CoversAll(car, bay) && Admits(car, bay);
}

// How far a straight car can slide from the centre (along or across) and still count.
double Slack(const BayPlan& bay, const CarPlan& car, double turn, bool along) {
    // Walks outwards in 1 cm steps and stops at the first pose that does not count, so poses
    // beyond a gap add nothing. The shorter of the two directions is returned. The centre itself
    // is not tested, so CheckBay calls this only after the centred pose has counted.
    double worst = 1e9;
    for (int dir = -1; dir <= 1; dir += 2) {
        double d = 0;
        while (d < kPoseReach) {
            const double next = d + 0.01;
            const Box2 at = along ? CarAt(car, bay.painted, dir * next, 0, turn)
                                  : CarAt(car, bay.painted, 0, dir * next, turn);
            if (!Counts(at, bay)) break;
            d = next;
        }
        worst = std::min(worst, d);
    }
    return worst;
}

// A bay's shape in its own frame, so bays built from one template are checked once.
std::string ShapeKey(const BayPlan& bay) {
    const Box2& p = bay.painted;
    // Turning by minus the bay's yaw brings world offsets into the bay's frame. Anything CheckBay
    // reads from a bay has to be part of the key, or a bay that differs there would be given
    // another one's verdict.
    const double c = std::cos(-p.yaw * kDeg), s = std::sin(-p.yaw * kDeg);
    char buf[96];
    std::string key;
    std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f|", p.halfX, p.halfZ, bay.lineWidth);
    key += buf;
    if (bay.hasRule) {
        const double dx = bay.rule.centre.x - p.centre.x, dz = bay.rule.centre.z - p.centre.z;
        // Adding 720 keeps the remainder from going negative, and half turns drop out because a
        // rectangle looks the same after one: -90 and 90 both give 90.
        std::snprintf(buf, sizeof buf, "rule %.3f %.3f %.3f %.3f %.1f %.2f|", dx * c + dz * s,
                      -dx * s + dz * c, bay.rule.halfX, bay.rule.halfZ,
                      std::fmod(bay.rule.yaw - p.yaw + 720.0, 180.0), bay.tolerance);
        key += buf;
    }
    // Sensors are written in list order; the same set in another order merely costs a second
    // check.
    for (const Box2& b : bay.sensors) {
        const double dx = b.centre.x - p.centre.x, dz = b.centre.z - p.centre.z;
        std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %.3f %.1f %.3f %.3f|", dx * c + dz * s,
                      -dx * s + dz * c, b.halfX, b.halfZ, std::fmod(b.yaw - p.yaw + 720.0, 180.0),
                      b.bottom, b.top);
        key += buf;
    }
    return key;
}

}  // namespace

// Rectangles are apart exactly when their shadows are apart along an edge direction of one of
// them, so four axes suffice. With extents of 1 and 0.2 on an axis, centres 1.1 apart still
// overlap there and 1.3 apart do not. Touching counts as overlap.
bool Overlap(const Box2& a, const Box2& b) {
    const Axes aa = AxesOf(a.yaw), ba = AxesOf(b.yaw);
    const double dx = b.centre.x - a.centre.x, dz = b.centre.z - a.centre.z;
    const double axes[4][2] = {{aa.rx, aa.rz}, {aa.fx, aa.fz}, {ba.rx, ba.rz}, {ba.fx, ba.fz}};
    for (const auto& ax : axes) {
        const double distance = std::fabs(dx * ax[0] + dz * ax[1]);
        if (distance > Radius(a, aa, ax[0], ax[1]) + Radius(b, ba, ax[0], ax[1])) return false;
    }
    return true;
}

BayVerdict CheckBay(const BayPlan& bay, const CarPlan& car, double carHeight) {
    BayVerdict v;
    // Each sensor must lie inside the collider's height with kHeightTolerance to spare at both
    // ends: a collider from 0.30 to 1.50 m takes sensors between 0.45 and 1.35 m.
    const double bottom = car.footprint.bottom + carHeight, top = car.footprint.top + carHeight;
    for (const Box2& s : bay.sensors)
        if (s.bottom < bottom + kHeightTolerance || s.top > top - kHeightTolerance)
            v.heightOk = false;
    if (bay.hasRule) {
        Box2 ruleAsCar = bay.rule;  // the rule's own box, as a footprint
        v.ruleInPaint = Within(ruleAsCar, bay.painted, bay.lineWidth / 2);
    }
    v.slackAlong = v.slackAcross = 1e9;
    // Nose in and tail in. One way round that counts makes the bay reachable, but one that fails
    // sets the slack to 0 and the min keeps it there, so the slack is that of the worse way.
    for (double turn : {0.0, 180.0}) {
        if (!Counts(CarAt(car, bay.painted, 0, 0, turn), bay)) {
            v.slackAlong = v.slackAcross = 0;
            continue;
        }
        v.reachable = true;
        v.slackAlong = std::min(v.slackAlong, Slack(bay, car, turn, true));
        v.slackAcross = std::min(v.slackAcross, Slack(bay, car, turn, false));
    }
    if (!v.reachable) v.slackAlong = v.slackAcross = 0;
    // Callers test their flag first, so each flag is noted at most once, and the first pose noted
    // stays as the example.
    auto note = [&](bool& flag, double along, double across, double turn) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%.2f m along, %.2f m across, turned %.0f degrees", along,
                      across, turn);
        flag = false;
        if (v.example.empty()) v.example = buf;
    };
    // 80 steps each way give 161 x 161 offsets, times 41 turns and two ways round: about 2.1
    // million poses for one bay and car.
    const int steps = static_cast<int>(kPoseReach / kStep);
    for (double base : {0.0, 180.0})
        for (double turn = -kMaxTurn; turn <= kMaxTurn; turn += kTurnStep)
            for (int i = -steps; i <= steps; ++i)
                for (int j = -steps; j <= steps; ++j) {
                    // Across the bay the step is halved, so the search covers 1.6 m either way
                    // along but 0.8 m across.
                    const double along = i * kStep, across = j * kStep * 0.5;
                    const Box2 at = CarAt(car, bay.painted, along, across, base + turn);
                    const bool covers = CoversAll(at, bay), admitted = Admits(at, bay);
                    // A pose that counts must be inside the lines and straight. One that is
                    // admitted but misses a sensor shows that rule and sensors disagree; this is
                    // asked only with a rule, since Admits passes every pose without one.
                    if (covers && admitted) {
                        if (v.onlyInside && !Inside(at, bay))
                            note(v.onlyInside, along, across, turn);
                        if (v.onlyStraight && TurnOff(at, bay) > kMaxTolerance + 1e-9)
                            note(v.onlyStraight, along, across, turn);
                    } else if (admitted && bay.hasRule && v.sensorsAgree) {
                        note(v.sensorsAgree, along, across, turn);
                    }
                }
    return v;
}

CheckReport CheckFloorPlan(const FloorPlan& plan) {
    CheckReport r;
    r.bays = plan.bays.size();
    r.cars = plan.cars.size();
    // Errors met while reading the plan are faults too, so an incomplete plan cannot pass.
    r.faults = plan.errors;
    if (plan.cars.empty()) r.faults.push_back("no car templates found");
    std::map<std::string, BayVerdict> verdicts;  // by bay shape and car
    for (const BayPlan& bay : plan.bays) {
        if (bay.sensors.size() < 4)
            r.faults.push_back(bay.where + ": fewer than four corner sensors");
        const std::string shape = ShapeKey(bay);
        for (const CarPlan& car : plan.cars) {
            // try_emplace tells whether the key is new, and only then is the search run. Cars are
            // told apart by name alone, so two different cars must not share one.
            auto [it, fresh] = verdicts.try_emplace(shape + car.name);
            if (fresh) it->second = CheckBay(bay, car);
            // The verdict may come from an earlier bay of the same shape; the messages below use
            // this bay's own `where`.
            const BayVerdict& v = it->second;
            char buf[256];
            std::snprintf(buf, sizeof buf, "%s with %s: slack %.2f m along, %.2f m across",
                          bay.where.c_str(), car.name.c_str(), v.slackAlong, v.slackAcross);
            r.lines.push_back(buf);
            if (!bay.hasRule)
                r.faults.push_back(bay.where + ": no InsideLinesRule beside the sensors");
            if (!v.ruleInPaint)
                r.faults.push_back(bay.where +
                                   ": the InsideLinesRule's box reaches past the painted lines");
            if (!v.reachable)
                r.faults.push_back(bay.where + ": " + car.name +
                                   " parked square in the middle does not count");
            // The slack is a sum of 0.01 steps, which may end a hair under 0.40 or 0.30; the 1e-9
            // keeps such a sum from being a fault.
            if (v.slackAlong < kMinSlackAlong - 1e-9 || v.slackAcross < kMinSlackAcross - 1e-9) {
                char need[200];
                std::snprintf(need, sizeof need,
                              ": %s has too little room (%.2f m along, %.2f m across; at least "
                              "%.2f and %.2f wanted)",
                              car.name.c_str(), v.slackAlong, v.slackAcross, kMinSlackAlong,
                              kMinSlackAcross);
                r.faults.push_back(bay.where + need);
            }
            if (!v.onlyInside)
                r.faults.push_back(bay.where + ": " + car.name +
                                   " counts while sticking out of the lines (" + v.example + ")");
            if (!v.onlyStraight)
                r.faults.push_back(bay.where + ": " + car.name +
                                   " counts turned more than 10 degrees (" + v.example + ")");
            if (!v.sensorsAgree)
                r.faults.push_back(bay.where + ": " + car.name +
                                   " inside the lines misses a sensor (" + v.example + ")");
            if (!v.heightOk)
                r.faults.push_back(bay.where + ": sensors are not at the height of " + car.name +
                                   "'s collider");
        }
    }
    return r;
}

CheckReport CheckShippedLevels(const std::string& assetDir) {
    return CheckFloorPlan(ReadFloorPlan(assetDir));
}

}  // namespace cs::levelcheck
