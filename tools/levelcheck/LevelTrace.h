#pragma once
// Plays one level of the shared level scene headless, the way the game does
// with --level N, and reports the car's pose and the level run's state as
// the frames pass: the tool used to write and tune the winning input
// scripts. Nothing is stored on disk (the run uses a memory store).
#include <functional>
#include <string>

namespace cs::levelcheck {

struct TraceOptions {
    int level = 1;
    int car = 0;               // car id (0 hatchback, 1 saloon, 2 suv)
    std::string script;        // input script file; empty: no input
    double seconds = 60;       // game time to run at most (a script's quit ends it earlier)
    double every = 0.5;        // seconds between reported lines
    std::string route;         // drive a route (RouteDriver.h) instead of a script
    std::string output;        // where the driven route's script is written
    std::string assetDir;      // the game's assets folder
    std::string generatedDir;  // pictures and sounds made at build time

    bool quiet = false;  // no lines while running
    // The real length of each frame (by its number from 0), as a window's
    // frames would be; the run then plays in whole fixed-step frames
    // (TimeState::fixedFrames). Empty: frames of exactly 1/60 s.
    std::function<double(long long frame)> frameTime;
    // Called after each real frame with the engine's frame count: a test's
    // look at the running level (the camera's place, say).
    std::function<void(long long frameCount)> afterFrame;
};

// How a run ended.
struct TraceResult {
    bool ran = false;    // the level scene started
    int money = 0;       // stored money at the end
    bool won = false;    // the next level was unlocked (or, on the last, the reward paid)
    float timeLeft = 0;  // seconds on the countdown at the end of the level
    int health = 0;
    int stars = 0;                       // stored for the level once the end screen is up
    float carX = 0, carY = 0, carZ = 0;  // where the car was when the level ended (metres)
    float carYaw = 0;                    // and its heading (degrees)
    long long endFrame = -1;             // the engine's frame on which the level ended
};

TraceResult RunLevel(const TraceOptions& options);

// Prints one line per `every` seconds and a last summary line; returns 0
// when the level scene ran, 1 when it could not start.
int RunTrace(const TraceOptions& options);

}  // namespace cs::levelcheck
