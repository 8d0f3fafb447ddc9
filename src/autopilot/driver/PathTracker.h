#pragma once
// Drives along a planned path the way a player would: steering, one pedal
// axis and the handbrake. Pure pursuit on the rear axle, one segment at a
// time between changes of direction; slower near the end of a segment and
// in reverse, a full stop at each change of direction and at the end.
// Follow() copies the path (at planning time); Step() allocates nothing.
#include <cstddef>
#include <vector>

#include "autopilot/planner/Planner.h"

namespace cs::autopilot {

// The player's inputs: steer −1 (full left) … 1 (full right), throttle −1
// (brake, then reverse) … 1, the handbrake held or not.
struct DriveCommand {
    float steer = 0;
    float throttle = 0;
    bool handbrake = false;
};

// The car as the tracker sees it each frame.
struct CarMotion {
    Pose pose;               // rear axle
    double speed = 0;        // m/s along the car's forward (negative backwards)
    double wheelBase = 2.5;  // metres
    double maxSteer = 0.6;   // radians at the front wheels at full input
    double steerNow = 0;     // the steering input the wheels have reached, −1 … 1
};

struct TrackerSettings {
    double cruise = 3.0;             // m/s forwards on a long stretch
    double reverseCruise = 2.2;      // m/s backwards
    double creep = 0.5;              // m/s on the last stretch before a stop
    double turnSpeed = 2.0;          // m/s at most where the path turns hard
    double decel = 1.5;              // m/s² of planned slowing towards a stop
    double lookahead = 0.8;          // metres ahead at a standstill...
    double lookaheadPerSpeed = 0.3;  // ...and this much more per m/s
    double stopWithin = 0.06;        // metres before a segment's end the brakes go on
    double stoppedSpeed = 0.03;      // m/s that counts as standing still
    int stillFrames = 8;             // frames standing still before the next segment
    double pedalGain = 1.0;          // pedal per m/s short of the wanted speed
    double alignWithin = 2.0;        // metres before a stop where the heading starts to count...
    double headingGain = 2.0;        // ...up to this much steering (radians) per radian off
};

class PathTracker {
public:
    enum class State { Idle, Moving, Stopping, Done };

    explicit PathTracker(TrackerSettings settings = {}) : settings_(settings) {}

    // Starts on a new path (at least two points); the old one is dropped.
    void Follow(const std::vector<PathPoint>& path);
    void Clear();
    // The inputs for this frame.
    DriveCommand Step(const CarMotion& car);

    State state() const { return state_; }
    bool done() const { return state_ == State::Done; }
    // How far the rear axle is from the path (metres) and how far its heading
    // is off the path's (radians), at the nearest point of the segment.
    double crossTrackError() const { return crossTrack_; }
    double headingError() const { return headingError_; }
    // Metres of path behind the car: grows while the car makes progress.
    double progress() const { return progress_; }
    // Metres left to the end of the current segment.
    double remaining() const { return remaining_; }
    size_t segmentEnd() const { return segEnd_; }

private:
    size_t SegmentEndFrom(size_t begin) const;
    void FindNearest(const Pose& pose);
    // The point `distance` metres along the path from the nearest point,
    // straight on past the segment's end.
    void PointAhead(double distance, double& x, double& z) const;
    double HeadingChangeAhead(double distance) const;

    TrackerSettings settings_;
    std::vector<PathPoint> path_;
    std::vector<double> along_;  // arc length at each point
    State state_ = State::Idle;
    size_t segBegin_ = 0, segEnd_ = 0, nearest_ = 0;
    double crossTrack_ = 0, headingError_ = 0, progress_ = 0, remaining_ = 0;
    int still_ = 0;
};

}  // namespace cs::autopilot
