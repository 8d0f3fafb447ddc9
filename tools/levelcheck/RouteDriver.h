#pragma once
// Drives the player's car along a route and writes down what it did as an
// input script: the way the winning scripts in tests/e2e/levels are made.
// The simulation is deterministic, so replaying the script in the real game
// drives the same path.
//
// A route file has one leg a line, each ending with the car stopped:
//   forward X Z [X Z ...]    drive forwards through the points (metres)
//   reverse X Z [X Z ...]    the same backwards
//   wait SECONDS             stand still (a target's hold time)
// '#' starts a comment. The car's centre ends each leg on its last point.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace cs::levelcheck {

struct RouteLeg {
    enum class Kind { Forward, Reverse, Wait } kind = Kind::Forward;
    std::vector<double> points;  // x, z pairs
    double seconds = 0;
    int line = 0;
};

struct PathPoint {
    double x = 0, z = 0;
};

// Parses a route; an error names the file and line.
bool ParseRoute(const std::string& text, const std::string& fileName, std::vector<RouteLeg>& legs,
                std::string& error);

// Polls in the Script phase each frame: reads the car and sets the axes
// "Horizontal" and "Vertical", noting every change.
class RouteDriver : public EngineSubsystem {
public:
    explicit RouteDriver(std::vector<RouteLeg> legs) : legs_(std::move(legs)) {}
    SubsystemPhase phase() const override { return SubsystemPhase::Script; }
    void PollInput() override;
    bool done() const { return leg_ >= legs_.size(); }
    // The recorded input as script lines (with a quit at `quitAt` seconds).
    std::string Script(double quitAt) const;

private:
    void Set(const char* axis, float value, float& current, double now);

    std::vector<RouteLeg> legs_;
    std::vector<PathPoint> path_;  // where the leg began, then its points
    size_t leg_ = 0;
    size_t segment_ = 0;
    double legStarted_ = -1;
    int stillFrames_ = 0;
    bool braking_ = false;
    float steer_ = 0, throttle_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace cs::levelcheck
