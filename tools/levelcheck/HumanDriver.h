#pragma once
// A person on the arrow keys, as the level checker's model of a player: it
// drives the level through the same key input as a keyboard (Up, Down,
// Left, Right pressed and released, never an axis value), closed loop on
// what it saw a reaction time ago.
//
// It follows the planner's path from where the car stands to the active
// target, like the autopilot, but with a person's hands:
// - it sees the car as it was `reaction` seconds before its keys move, and
//   guesses where the car is by then from its speed and its own keys;
// - each press and release lands with timing noise (seeded, reproducible);
// - a key stays down at least `minPress` and up at least `minGap`;
// - steering is a key held or not: the wheel turns towards full lock while
//   an arrow is down and back to the middle when none is;
// - slow, it lets go and the car's engine brake stops it; it brakes with
//   the other arrow only when fast.
// Far off its path or getting nowhere it stops and plans again from where
// it stands, as a player would start a correction. Deterministic for the
// same seed, level, car and frame times.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "autopilot/driver/LevelWorld.h"
#include "autopilot/driver/PathTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace cs {
class GameObject;
class TriggersSystem;
class VehicleController;
}  // namespace cs

namespace cs::levelcheck {

struct HumanSettings {
    double reactionMin = 0.20;    // seconds from seeing to a key moving; drawn once a run...
    double reactionMax = 0.25;    // ...between these
    double timingNoise = 0.05;    // seconds, standard deviation on each press and release
    double minPress = 0.15;       // seconds a key stays down at least
    double minGap = 0.10;         // seconds a key stays up at least before it goes down again
    double steerBand = 0.15;      // steering error (input units) left alone
    double pedalOn = 0.25;        // the tracker's pedal (0 … 1) that puts the foot down...
    double pedalOff = 0.05;       // ...and that lets go again
    double brakeAbove = 1.5;      // m/s: slower than this, letting go stops the car soon enough
    double replanDistance = 0.6;  // metres off the path that make it stop and plan again
    double replanHeading = 0.4;   // radians off the path's heading that do
    double stuckSeconds = 4;      // seconds without progress that do
    int maxPlansPerTarget = 8;    // then it gives up on the level
};

class HumanDriver final : public EngineSubsystem {
public:
    enum class Status { Idle, Driving, Stopping, BackingOff, Holding, GaveUp, Finished };

    struct KeyEvent {
        double time = 0;  // seconds of unscaled time
        KeyCode key = KeyCode::None;
        bool down = false;
    };

    explicit HumanDriver(uint64_t seed, HumanSettings settings = {});
    ~HumanDriver() override;

    SubsystemPhase phase() const override { return SubsystemPhase::Script; }
    // Once a frame, before the physics steps: the keys that are due, then
    // what it sees and decides.
    void PollInput() override;

    // Takes the wheel of `car` (standing still) and plans to the active target.
    void Engage(GameObject& car);
    Status status() const { return status_; }
    const std::string& failure() const { return failure_; }
    int plansMade() const { return plans_; }
    double reaction() const { return reaction_; }
    // Every press and release as it reached the game.
    const std::vector<KeyEvent>& keyEvents() const { return events_; }

private:
    // What the driver saw of the car one frame.
    struct Seen {
        double time = 0;
        autopilot::Pose pose;
        double speed = 0;      // m/s, forward positive
        double steer = 0;      // the wheels' steering input, −1 … 1
        double steerKeys = 0;  // its own steering keys that frame, −1, 0, 1
    };
    // One arrow key under a finger.
    struct Finger {
        KeyCode key = KeyCode::None;
        bool down = false;
        bool pending = false;
        bool pendingDown = false;
        double due = 0;
        double changedAt = -1e9;  // when it last went down or up
    };
    enum Key { kUp, kDown, kLeft, kRight, kKeys };

    void Watch(double now);
    size_t SeenAgo(double seconds) const;
    const Seen& At(size_t i) const { return seen_[i % seen_.size()]; }
    autopilot::CarMotion Guess(double now) const;
    void Decide(double now);
    void Want(bool up, bool down, int steer, double now);
    void Schedule(Finger& f, bool down, double now);
    void Fire(double now);
    bool Plan(double now);
    void GiveUp(const std::string& why);
    void LetGo();
    double Lag();
    double Uniform();
    double Gaussian();

    HumanSettings settings_;
    uint64_t rng_;
    double reaction_ = 0.2;
    double actionLag_ = 0.1;  // the share of the reaction between deciding and the key moving
    Status status_ = Status::Idle;
    std::string failure_;
    Ref<GameObject> car_;
    Ref<VehicleController> vehicle_;
    Ref<TriggersSystem> chain_;
    autopilot::LevelWorld level_;
    autopilot::PathTracker tracker_;
    std::vector<autopilot::PathPoint> path_;
    std::array<Seen, 64> seen_{};  // a ring of the last frames
    size_t seenCount_ = 0;
    std::array<Finger, kKeys> fingers_{};
    std::vector<KeyEvent> events_;
    int target_ = -1;
    int plansForTarget_ = 0;
    int plans_ = 0;
    int lastDirection_ = 1;   // the way it last drove: 1 forwards, −1 backwards
    int backDirection_ = -1;  // the way it backs away from what it hit
    double backingSince_ = 0;
    double bestProgress_ = 0, progressAt_ = 0, holdingSince_ = 0, stillSince_ = -1;
};

}  // namespace cs::levelcheck
