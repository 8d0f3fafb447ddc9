#pragma once
// Frame time as the game reads it (all in seconds).
//   deltaTime = min(real frame time, 0.1) * timeScale; inside fixed steps and
//   contact callbacks it is the fixed step (1/60 s, scaled steps only).
#include <cstdint>

namespace cs {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();  // 1/60 s
    static float timeScale();
    static void setTimeScale(float scale);  // 0 freezes scaled time and fixed steps
    static float time();                    // scaled seconds since start
    static float unscaledTime();            // unscaled seconds since start
    static int64_t frameCount();
};

// The numbers behind Time, owned by the engine.
struct TimeState {
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr double kMaxFrame = 0.1;
    // With fixed frames: how far short of a step real time may be and still run it.
    static constexpr double kFrameSlack = 0.004;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    // Frames of exactly kFixedStep whatever the real frame time (Engine::Step);
    // the real time not yet run waits in realAccumulator (below 0: borrowed).
    bool fixedFrames = false;
    double realAccumulator = 0;
    int64_t frameCount = 0;
};

}  // namespace cs
