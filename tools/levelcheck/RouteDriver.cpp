/*
 * Reads a text route into legs and drives the car along them frame by frame, keeping each change
 * of input as a script line. ParseRoute fills the legs, and PollInput works on one at a time: it
 * lays a path from where the car is, picks the segment, steers at a point ahead and sets the pedal
 * from the distance left. Both axes go through Set, so the car and the recording get the same
 * values. A driving leg ends once the car has stood still for a while, and its state is cleared
 * there for the next.
 */
#include "RouteDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "level/GameActivity.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::levelcheck {
namespace {

constexpr double kCruise = 3.2;       // m/s on the way
constexpr double kArrive = 0.7;       // m/s over the last metre
constexpr double kDecel = 1.2;        // m/s² of planned slowing down
constexpr double kLookahead = 2.6;    // metres ahead on the path that the steering aims at
constexpr double kStopWithin = 0.06;  // metres before the end the brakes go on

using V2 = PathPoint;
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.z - b.z};
}
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.z + b.z};
}
V2 operator*(V2 a, double s) {
    return {a.x * s, a.z * s};
}
double Dot(V2 a, V2 b) {
    return a.x * b.x + a.z * b.z;
}
double Len(V2 a) {
    return std::sqrt(Dot(a, a));
}

}  // namespace

// Legs are appended as they are read, so after a failure `legs` still holds those from the lines
// before the bad one.
bool ParseRoute(const std::string& text, const std::string& fileName, std::vector<RouteLeg>& legs,
                std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string kind;
        // Blank and comment-only lines give no leg but are still counted, so n matches the line in
        // the file.
        if (!(words >> kind)) continue;
        RouteLeg leg;
        leg.line = n;
        if (kind == "forward" || kind == "reverse") {
            leg.kind = kind == "forward" ? RouteLeg::Kind::Forward : RouteLeg::Kind::Reverse;
            for (double v; words >> v;) leg.points.push_back(v);
            // PollInput reads the points two at a time and needs at least one pair to have a
            // segment to drive on.
            if (leg.points.empty() || leg.points.size() % 2) {
                error = fileName + ":" + std::to_string(n) + ": expected X Z pairs";
                return false;
            }
        } else if (kind == "wait") {
            leg.kind = RouteLeg::Kind::Wait;
            if (!(words >> leg.seconds)) {
                error = fileName + ":" + std::to_string(n) + ": expected seconds";
                return false;
            }
        } else {
            error = fileName + ":" + std::to_string(n) + ": unknown leg '" + kind + "'";
            return false;
        }
        legs.push_back(std::move(leg));
    }
    return true;
}

// Sends and records a value only when it differs from `current`, the last one sent for that axis.
// 0.43 becomes 0.45 (8.6 twentieths round to 9), and steps of 0.05 survive being printed with two
// decimals.
void RouteDriver::Set(const char* axis, float value, float& current, double now) {
    value = std::round(value * 20.f) / 20.f;  // a few distinct values keep the script short
    if (value == current) return;
    current = value;
    Input::SetAxis(axis, value);
    char buf[64];
    // Just before this frame's time, so the replay applies it in the same frame.
    std::snprintf(buf, sizeof buf, "%.4f axis %s %.2f", std::max(0.0, now - 0.0005), axis, value);
    lines_.push_back(buf);
}

void RouteDriver::PollInput() {
    const Engine* engine = Engine::current();
    if (!engine) return;
    Input::BeginFrame();
    const double now = engine->time().unscaledTime;
    GameActivity* run = GameActivity::Instance.get();
    GameObject* car = run ? run->car() : nullptr;
    if (done() || !car || now < 0.5) {
        Set("Horizontal", 0, steer_, now);
        Set("Vertical", 0, throttle_, now);
        return;
    }
    const RouteLeg& leg = legs_[leg_];
    // Negative means the leg has not begun; the end of each leg puts it back to -1.
    if (legStarted_ < 0) legStarted_ = now;
    auto* rb = car->GetComponent<Rigidbody>();
    auto* vc = car->GetComponent<VehicleController>();
    const Transform& t = car->transform();
    const V2 pos{t.position().x, t.position().z};
    const V2 fwd{t.forward().x, t.forward().z};
    // Signed speed along the nose: negative when rolling backwards, and sideways sliding adds
    // nothing.
    const double speed = rb ? Dot({rb->velocity().x, rb->velocity().z}, fwd) : 0;

    if (leg.kind == RouteLeg::Kind::Wait) {
        Set("Horizontal", 0, steer_, now);
        Set("Vertical", 0, throttle_, now);
        if (now - legStarted_ >= leg.seconds) ++leg_, legStarted_ = -1;
        return;
    }

    const double dir = leg.kind == RouteLeg::Kind::Forward ? 1 : -1;
    const size_t count = leg.points.size() / 2;
    auto point = [&](size_t i) { return V2{leg.points[2 * i], leg.points[2 * i + 1]}; };
    // The path runs from where the leg began through the points; segment_
    // is the one the car is on.
    if (segment_ == 0 && path_.empty()) path_.push_back(pos);
    // Size 1 means only the start is there, so the points are added once per leg.
    if (path_.size() == 1)
        for (size_t i = 0; i < count; ++i) path_.push_back(point(i));
    // Moves on once the car is past the corner, measured along the next segment, or within 1.3 m
    // of it. The last segment is never left, so segment_ + 1 stays a valid index.
    while (segment_ + 2 < path_.size()) {
        const V2 a = path_[segment_ + 1], b = path_[segment_ + 2];
        if (Dot(pos - a, b - a) > 0 || Len(pos - a) < kLookahead * 0.5)
            ++segment_;
        else
            break;
    }
    const V2 a = path_[segment_], b = path_[segment_ + 1];
    const V2 ab = b - a;
    const double abLen = std::max(Len(ab), 1e-6);
    const double along = std::clamp(Dot(pos - a, ab) / abLen, 0.0, abLen);
    // Not clamped as `along` is: past the last point it goes negative, which still puts the brakes
    // on.
    double remaining = abLen - Dot(pos - a, ab) / abLen;
    for (size_t i = segment_ + 1; i + 1 < path_.size(); ++i)
        remaining += Len(path_[i + 1] - path_[i]);

    // Steering: aim at the point kLookahead further along the path.
    V2 aim = a + ab * ((along + kLookahead) / abLen);
    // The aim lies beyond this segment, so the rest is carried onto the following ones: at 9 m of
    // a 10 m segment, 1.6 m are left over.
    if (along + kLookahead > abLen) {
        double left = along + kLookahead - abLen;
        size_t i = segment_ + 1;
        aim = b;
        for (; i + 1 < path_.size(); ++i) {
            const V2 d = path_[i + 1] - path_[i];
            const double l = Len(d);
            if (left <= l) {
                aim = path_[i] + d * (left / l);
                break;
            }
            left -= l;
            aim = path_[i + 1];
        }
        // The path has run out, so its last segment is extended straight on; the aim stays ahead
        // of the car as it arrives.
        if (i + 1 >= path_.size())
            aim = path_.back() +
                  (path_.back() - path_[path_.size() - 2]) *
                      (left / std::max(Len(path_.back() - path_[path_.size() - 2]), 1e-6));
    }
    const V2 heading = fwd * dir;
    const V2 to = aim - pos;
    const double cross =
        heading.z * to.x - heading.x * to.z;  // > 0: aim is to the right of the heading
    const double alpha = std::atan2(cross, Dot(heading, to));
    const double wheelbase = vc ? vc->wheelbase : 2.6;
    const double lock = (vc ? vc->maxSteerAngle : 35) * std::numbers::pi / 180;
    // Pure pursuit: the wheel angle whose arc passes through the aim. With a 2.6 m wheelbase, the
    // aim 2.6 m away and alpha 10 degrees this is atan(0.347), about 19 degrees, or 0.55 of a 35
    // degree lock.
    const double delta = std::atan(2 * wheelbase * std::sin(alpha) / std::max(Len(to), 0.5));
    // In reverse the right of the travel direction is the car's left, hence the sign from dir.
    Set("Horizontal", static_cast<float>(std::clamp(dir * delta / lock, -1.0, 1.0)), steer_, now);

    // Speed: cruise, slow down towards the end, brake on it.
    const double v = speed * dir;  // along the leg's direction
    // Once set, braking_ holds until the leg ends, so the pedal logic below cannot set the car off
    // again.
    if (remaining <= kStopWithin || braking_) {
        braking_ = true;
        Set("Vertical", std::fabs(speed) > 0.3 ? static_cast<float>(-dir) : 0.f, throttle_, now);
        stillFrames_ = std::fabs(speed) < 0.02 ? stillFrames_ + 1 : 0;
        // Takes 21 still frames in a row. Emptying the path makes the next leg start from where
        // the car really stopped.
        if (stillFrames_ > 20) {
            ++leg_;
            segment_ = 0;
            path_.clear();
            braking_ = false;
            legStarted_ = -1;
            stillFrames_ = 0;
        }
        return;
    }
    // The speed from which kDecel stops the car 0.3 m short: with 2 m left, sqrt(2.4 * 1.7) is
    // about 2.0 m/s. Cruise holds beyond about 4.6 m, and kArrive takes over in the last half
    // metre so the car still creeps up to the braking point.
    const double want = std::max(
        kArrive, std::min(kCruise, std::sqrt(2 * kDecel * std::max(remaining - 0.3, 0.0))));
    double pedal = std::clamp((want - v) * 0.8, -1.0, 1.0);
    if (pedal < 0 && v < 0.4) pedal = 0;  // gentle: coasting, never into the other direction
    Set("Vertical", static_cast<float>(pedal * dir), throttle_, now);
}

// The lines are in time order as recorded and the quit goes last, so quitAt belongs after the last
// of them.
std::string RouteDriver::Script(double quitAt) const {
    std::string out;
    for (const std::string& l : lines_) out += l + "\n";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f quit\n", quitAt);
    return out + buf;
}

}  // namespace cs::levelcheck
