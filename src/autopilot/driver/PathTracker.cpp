/*
 * Drives the car along a planned path in segments, each with one direction of travel. Follow()
 * loads the path and its running length; after that Step() is called once a frame. While under way
 * it first has FindNearest() refresh the shared figures (nearest point, progress, distance left),
 * which the steering, the speed choice and the stop test then read. A segment is driven in Moving
 * and ended in Stopping, then comes the next segment or Done, which holds the handbrake until
 * Follow() or Clear() is called.
 */
#include "autopilot/driver/PathTracker.h"

#include <algorithm>
#include <cmath>

#include "autopilot/planner/Arc.h"

namespace cs::autopilot {
namespace {

// How far ahead of the last nearest point the next one is looked for (points).
constexpr size_t kSearchWindow = 60;
// Below this the car's own brake holds it (the vehicle's stopped speed, m/s).
constexpr double kHeldSpeed = 0.3;
// Path length over which the next segment's first turn is read (metres).
constexpr double kPreSteerStretch = 1.0;
// Steering input close enough to the wanted one to set off (units).
constexpr double kSteerReady = 0.1;
// Frames a stop waits at most for the wheels to turn.
constexpr int kMaxPreSteerFrames = 45;

}  // namespace

void PathTracker::Follow(const std::vector<PathPoint>& path) {
    Clear();
    if (path.size() < 2) return;
    path_.assign(path.begin(), path.end());
    along_.assign(path_.size(), 0.0);
    for (size_t i = 1; i < path_.size(); ++i)
        along_[i] =
            along_[i - 1] + std::hypot(path_[i].x - path_[i - 1].x, path_[i].z - path_[i - 1].z);
    segBegin_ = nearest_ = 0;
    segEnd_ = SegmentEndFrom(0);
    state_ = State::Moving;
}

void PathTracker::Clear() {
    path_.clear();
    along_.clear();
    state_ = State::Idle;
    segBegin_ = segEnd_ = nearest_ = 0;
    crossTrack_ = headingError_ = progress_ = remaining_ = 0;
    still_ = 0;
}

// A point's reverse flag describes the stretch that leads to it, so the direction of a segment is
// read from begin + 1. With flags forward, forward, forward, reverse, reverse, the segment from 0
// ends at 2 and the one from 2 ends at 4; point 2 belongs to both.
size_t PathTracker::SegmentEndFrom(size_t begin) const {
    size_t end = begin + 1;
    while (end + 1 < path_.size() && path_[end + 1].reverse == path_[begin + 1].reverse) ++end;
    return end;
}

void PathTracker::FindNearest(const Pose& pose) {
    auto distance2 = [&](size_t i) {
        const double dx = path_[i].x - pose.x, dz = path_[i].z - pose.z;
        return dx * dx + dz * dz;
    };
    // Looks only forward from the last match and not past the segment's end. A path that changes
    // direction can run over the same ground twice, and a search of all points could jump to the
    // wrong leg.
    size_t best = nearest_;
    double bestD = distance2(best);
    const size_t last = std::min(segEnd_, nearest_ + kSearchWindow);
    for (size_t i = nearest_ + 1; i <= last; ++i)
        if (const double d = distance2(i); d < bestD) best = i, bestD = d;
    nearest_ = best;
    const PathPoint& p = path_[best];
    const double dir = path_[segBegin_ + 1].reverse ? -1 : 1;
    const double tx = dir * std::sin(p.heading), tz = dir * std::cos(p.heading);
    const double dx = pose.x - p.x, dz = pose.z - p.z;
    // Signed distance past the nearest point in the direction of travel, so progress runs on
    // between points and remaining_ goes below 0 on an overshoot.
    const double offset = dx * tx + dz * tz;
    crossTrack_ = std::fabs(dx * tz - dz * tx);
    headingError_ = std::fabs(WrapAngle(pose.heading - p.heading));
    progress_ = along_[best] + offset;
    remaining_ = along_[segEnd_] - progress_;
}

void PathTracker::PointAhead(double distance, double& x, double& z) const {
    const double target = progress_ + distance;
    if (target >= along_[segEnd_]) {
        const PathPoint& end = path_[segEnd_];
        const double dir = path_[segBegin_ + 1].reverse ? -1 : 1;
        const double past = target - along_[segEnd_];
        x = end.x + past * dir * std::sin(end.heading);
        z = end.z + past * dir * std::cos(end.heading);
        return;
    }
    size_t k = nearest_;
    while (k < segEnd_ && along_[k] < target) ++k;
    if (k == 0) {
        x = path_[0].x, z = path_[0].z;
        return;
    }
    const double span = std::max(along_[k] - along_[k - 1], 1e-9);
    const double t = std::clamp((target - along_[k - 1]) / span, 0.0, 1.0);
    x = path_[k - 1].x + t * (path_[k].x - path_[k - 1].x);
    z = path_[k - 1].z + t * (path_[k].z - path_[k - 1].z);
}

double PathTracker::HeadingChangeAhead(double distance) const {
    double most = 0;
    const double heading = path_[nearest_].heading;
    for (size_t k = nearest_; k <= segEnd_ && along_[k] <= along_[nearest_] + distance; ++k)
        most = std::max(most, std::fabs(WrapAngle(path_[k].heading - heading)));
    return most;
}

DriveCommand PathTracker::Step(const CarMotion& car) {
    DriveCommand cmd;
    if (state_ == State::Idle) return cmd;
    if (state_ == State::Done) {
        cmd.handbrake = true;
        return cmd;
    }
    FindNearest(car.pose);
    const double dir = path_[segBegin_ + 1].reverse ? -1 : 1;
    const double along = car.speed * dir;  // m/s in the segment's direction
    if (state_ == State::Moving && remaining_ <= settings_.stopWithin) state_ = State::Stopping;

    if (state_ == State::Stopping) {
        cmd.throttle =
            std::fabs(car.speed) > kHeldSpeed ? static_cast<float>(car.speed > 0 ? -1 : 1) : 0.f;
        const bool last = segEnd_ + 1 >= path_.size();
        // Standing at a change of direction: the wheels turn for the next segment first.
        double wanted = car.steerNow;
        if (!last && std::fabs(car.speed) < kHeldSpeed) {
            const size_t next = segEnd_;
            size_t k = next + 1;
            while (k + 1 < path_.size() && along_[k] - along_[next] < kPreSteerStretch &&
                   path_[k + 1].reverse == path_[next + 1].reverse)
                ++k;
            const double length = std::max(along_[k] - along_[next], 1e-6);
            // Heading change per metre of path. With a wheelbase of 2.6 m, 0.2 rad per metre needs
            // atan(0.52) = 0.48 rad of steering, which over a lock of 0.61 is an input of 0.79; in
            // reverse the same turn needs -0.79.
            const double turn = WrapAngle(path_[k].heading - path_[next].heading) / length;
            const double nextDir = path_[next + 1].reverse ? -1 : 1;
            wanted =
                std::clamp(std::atan(car.wheelBase * turn * nextDir) / car.maxSteer, -1.0, 1.0);
            cmd.steer = static_cast<float>(wanted);
        } else {
            cmd.steer = static_cast<float>(car.steerNow);
        }
        still_ = std::fabs(car.speed) < settings_.stoppedSpeed ? still_ + 1 : 0;
        // On the last segment wanted equals steerNow, so the wheels count as ready at once. The
        // frame limit keeps wheels that never reach the angle from holding the car for good.
        const bool wheelsReady =
            std::fabs(wanted - car.steerNow) < kSteerReady || still_ > kMaxPreSteerFrames;
        if (still_ >= settings_.stillFrames && wheelsReady) {
            still_ = 0;
            if (last) {
                state_ = State::Done;
                cmd.handbrake = true;
            } else {
                // Moves nearest_ on as well: the car may have stopped short of the end, and the
                // search must start inside the new segment.
                segBegin_ = nearest_ = segEnd_;
                segEnd_ = SegmentEndFrom(segBegin_);
                state_ = State::Moving;
            }
        }
        return cmd;
    }

    // Pure pursuit: the arc from the rear axle through a point ahead on the path.
    double ax = 0, az = 0;
    PointAhead(settings_.lookahead + settings_.lookaheadPerSpeed * std::fabs(car.speed), ax, az);
    const double h = car.pose.heading;
    const double tox = ax - car.pose.x, toz = az - car.pose.z;
    const double lateral = tox * std::cos(h) - toz * std::sin(h);  // to the car's right
    const double ahead = dir * (tox * std::sin(h) + toz * std::cos(h));
    const double alpha = std::atan2(lateral, ahead);
    const double reach = std::max(std::hypot(tox, toz), 0.3);
    double delta = std::atan(2 * car.wheelBase * std::sin(alpha) / reach);
    // Coming to a stop the heading counts more and more: a bay is missed by
    // a car standing askew sooner than by one a few centimetres aside.
    if (remaining_ < settings_.alignWithin) {
        const double weight = 1 - std::max(remaining_, 0.0) / settings_.alignWithin;
        // The sign flips in reverse, because the same wheel angle then turns the car the other
        // way. The weight grows from 0 at alignWithin to 1 at the end, so halfway it is 0.5.
        delta += dir * settings_.headingGain * weight * WrapAngle(path_[nearest_].heading - h);
    }
    cmd.steer = static_cast<float>(std::clamp(delta / car.maxSteer, -1.0, 1.0));

    double want = dir > 0 ? settings_.cruise : settings_.reverseCruise;
    if (HeadingChangeAhead(3.0) > 0.5) want = std::min(want, settings_.turnSpeed);
    const double toStop = std::max(remaining_ - settings_.stopWithin - 0.1, 0.0);
    // Speed from which the car can still stop in time, from v² = 2as: with a decel of 1 and 2 m to
    // go it is 2 m/s. The creep floor keeps the car moving where the root nears 0.
    want = std::min(want, std::max(settings_.creep, std::sqrt(2 * settings_.decel * toStop)));
    const double pedal = (want - along) * settings_.pedalGain;
    // A slight overspeed gets no pedal and the car coasts. The opposite pedal comes in only above
    // 0.4 m/s, so it does not push a nearly standing car back.
    if (pedal >= 0)
        cmd.throttle = static_cast<float>(dir * std::min(pedal, 1.0));
    else if (along > want + kHeldSpeed && along > 0.4)
        cmd.throttle = static_cast<float>(dir * std::max(pedal, -1.0));  // the other way brakes
    return cmd;
}

}  // namespace cs::autopilot
