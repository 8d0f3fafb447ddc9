#pragma once
// The autopilot: parks the player's car through the level's chain of
// targets by itself, in the game's own physics. It plans a path from where
// the car stands to the current target, follows it, plans again when the
// car leaves the path or stops getting anywhere, holds still in the bay
// until the target completes, then goes on to the next one.
//
// How to use it: `Autopilot::For(car).Engage()` on the player car (the
// component is added on first use; GameActivity::Instance->car() is the
// car). `Disengage()` hands the car back.
//
// While engaged it alone sets the car's inputs: once a frame, in the Script
// phase before the physics steps, it takes the car's VehicleController off
// the devices (useInput false) and gives it the two axes and the handbrake
// itself, so keys, touches and tilt do not fight it; the same values go to
// the "Horizontal" and "Vertical" axes for the steering wheel and driver on
// screen. The values are the ones an input script replays (steps of 0.05),
// so a recorded drive (InputRecorder) replays the same in the game.
// Deterministic: the same level, car and frame times give the same drive.
#include <memory>
#include <string>

#include "autopilot/driver/LevelWorld.h"
#include "autopilot/driver/PathTracker.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class InputRecorder;
class TriggersSystem;
class VehicleController;

class Autopilot : public Component {
public:
    CS_COMPONENT(Autopilot)

    enum class Status { Idle, Driving, Holding, Finished, Failed };

    autopilot::PlanOptions planning;
    autopilot::TrackerSettings tracking;
    float replanDistance = 0.5f;  // metres off the path that start a new plan
    float replanHeading = 0.35f;  // radians off the path's heading that do
    float stuckSeconds = 3.f;     // seconds of game time without progress that do
    int maxPlansPerTarget = 10;   // then it gives up on the target

    Autopilot();
    ~Autopilot() override;

    // The autopilot of `car`, added to it when it has none.
    static Autopilot& For(GameObject& car);

    // Takes over the car from its present pose and drives the chain to its end.
    void Engage();
    // Hands the car back: the inputs it set go back to 0.
    void Disengage();
    bool engaged() const { return engaged_; }
    Status status() const { return status_; }
    // Why it failed: "no path: …", "out of time", "wrecked", "stuck: …".
    const std::string& failure() const { return failure_; }

    // What the drive took, for the level checker's table.
    double maxPlanMilliseconds() const { return maxPlanMs_; }
    int plansMade() const { return plans_; }
    const autopilot::DriveCommand& command() const { return applied_; }
    const autopilot::LevelWorld& levelWorld() const { return level_; }
    const autopilot::PathTracker& tracker() const { return tracker_; }
    // Notes every input it gives from now on (nullptr: none).
    void RecordInto(InputRecorder* recorder) { recorder_ = recorder; }

    void OnDisable() override;
    void OnDestroy() override;

    // Once a frame while engaged, before the physics steps.
    void Drive();

private:
    class Feed;

    bool PlanToTarget(const char* why);
    void LogMiss() const;
    void Fail(const std::string& why);
    void Apply(autopilot::DriveCommand command);
    autopilot::CarMotion Motion() const;
    // Why the car needs a new plan now, or nullptr.
    const char* ReplanReason(double now);

    bool engaged_ = false;
    Status status_ = Status::Idle;
    std::string failure_;
    std::unique_ptr<Feed> feed_;
    Ref<VehicleController> vehicle_;
    Ref<TriggersSystem> chain_;
    autopilot::LevelWorld level_;
    autopilot::PathTracker tracker_;
    autopilot::DriveCommand applied_;
    InputRecorder* recorder_ = nullptr;
    int target_ = -1;
    int plansForTarget_ = 0;
    int plans_ = 0;
    double maxPlanMs_ = 0;
    double bestProgress_ = 0;
    double progressAt_ = 0;  // game time of the last progress
    double holdingSince_ = 0;
};

}  // namespace cs
