/*
 * Drives a car through the level's chain of targets by planning a path to each and following it.
 * Engage reads the level, switches off the car's own input and adds a subsystem whose PollInput
 * calls Drive. Drive first checks whether the run has ended, then holds in a bay, plans again or
 * steps the tracker. Commands go out through Apply, which feeds the car, the virtual axes and the
 * recorder. Disengage undoes what Engage set up, and Fail ends with it too.
 */
#include "autopilot/driver/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "autopilot/driver/InputRecorder.h"
#include "level/GameActivity.h"
#include "level/MultipleTrigger.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

constexpr double kPi = std::numbers::pi;
// The steps an input script writes axis values in.
constexpr float kInputStep = 0.05f;
// Metres of path that count as getting somewhere.
constexpr double kProgressStep = 0.05;
// Seconds in a bay past its hold time before the autopilot tries again...
constexpr double kHoldGrace = 1.5;
// ...or standing in it without the hold counting at all.
constexpr double kHoldCheck = 0.3;
// A start too near an obstacle for the usual margin is tried with this one.
constexpr double kTightMargin = 0.03;

// Clamps first, then rounds to the nearest step: 0.33 / 0.05 = 6.6 rounds to 7 and gives 0.35,
// while 1.4 gives 1.
float Quantised(float v) {
    return std::round(std::clamp(v, -1.f, 1.f) / kInputStep) * kInputStep;
}

double GameTime() {
    const Engine* engine = Engine::current();
    return engine ? engine->time().time : 0;
}

}  // namespace

// Calls the autopilot once a frame in the Script phase, before the fixed steps.
class Autopilot::Feed final : public EngineSubsystem {
public:
    explicit Feed(Autopilot& pilot) : pilot_(&pilot) {}
    SubsystemPhase phase() const override { return SubsystemPhase::Script; }
    void PollInput() override {
        if (Autopilot* p = pilot_.get()) p->Drive();
    }

private:
    Ref<Autopilot> pilot_;
};

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

Autopilot& Autopilot::For(GameObject& car) {
    if (auto* pilot = car.GetComponent<Autopilot>()) return *pilot;
    return *car.AddComponent<Autopilot>();
}

void Autopilot::Engage() {
    if (engaged_) return;
    failure_.clear();
    plans_ = 0;
    maxPlanMs_ = 0;
    vehicle_ = GetComponent<VehicleController>();
    chain_ = FindObjectOfType<TriggersSystem>();
    Engine* engine = Engine::current();
    if (!vehicle_ || !chain_ || !engine) {
        Fail(!vehicle_ ? "not a car: no VehicleController" : "no level: no chain of targets");
        return;
    }
    engaged_ = true;
    level_ = autopilot::ReadLevelWorld(gameObject());
    if (!feed_) feed_ = std::make_unique<Feed>(*this);
    engine->AddSubsystem(feed_.get());
    vehicle_->useInput = false;
    // No index in the chain matches -1, so the first Drive plans with the reason "engaged" and
    // PlanToTarget starts its count of plans afresh.
    target_ = -1;
    status_ = Status::Driving;
    Log::Info("AUTOPILOT: engaged on '" + gameObject().name() + "', " +
              std::to_string(level_.targets.size()) + " targets");
}

void Autopilot::Disengage() {
    if (!engaged_) return;
    // Let go while still engaged, so a recording ends with the inputs at rest too.
    Apply({});
    engaged_ = false;
    // The feed is removed but not destroyed, because Drive can get here from inside the feed's own
    // PollInput. The next Engage uses it again.
    if (Engine* engine = Engine::current(); engine && feed_) engine->RemoveSubsystem(feed_.get());
    if (VehicleController* vc = vehicle_.get()) vc->useInput = true;
    Input::ClearVirtualAxis("Horizontal");
    Input::ClearVirtualAxis("Vertical");
    tracker_.Clear();
    if (status_ == Status::Driving || status_ == Status::Holding) status_ = Status::Idle;
}

void Autopilot::OnDisable() {
    Disengage();
}

void Autopilot::OnDestroy() {
    // Must come before the reset: the engine was given a raw pointer to the feed and has to drop
    // it first.
    Disengage();
    feed_.reset();
}

// Engage also calls this before engaged_ is set. Disengage then returns at once, and the reason
// and the Failed status still stand.
void Autopilot::Fail(const std::string& why) {
    failure_ = why;
    status_ = Status::Failed;  // kept by Disengage
    Log::Info("AUTOPILOT: " + why);
    Disengage();
}

autopilot::CarMotion Autopilot::Motion() const {
    autopilot::CarMotion m;
    m.pose = autopilot::RearAxlePose(gameObject(), level_.car);
    m.wheelBase = level_.car.shape.wheelBase;
    if (const VehicleController* vc = vehicle_.get()) {
        m.speed = vc->speed();
        // Degrees to radians: 30 becomes about 0.524.
        m.maxSteer = vc->maxSteerAngle * kPi / 180;
        m.steerNow = vc->steerInput();
    }
    return m;
}

void Autopilot::Apply(autopilot::DriveCommand command) {
    // Rounding comes before any use, so the car, the axes and the recorder get the same numbers.
    command.steer = Quantised(command.steer);
    command.throttle = Quantised(command.throttle);
    applied_ = command;
    if (VehicleController* vc = vehicle_.get())
        vc->SetInput(command.steer, command.throttle, command.handbrake);
    if (engaged_) {
        Input::SetVirtualAxis("Horizontal", command.steer);
        Input::SetVirtualAxis("Vertical", command.throttle);
        if (recorder_)
            if (const Engine* engine = Engine::current())
                recorder_->Note(engine->time().unscaledTime, command);
    }
}

// Measures from the rear axle to the nearest goal pose. The remainder brings the turn into -180
// ... 180 degrees: a heading of 350 against a goal of 10 reads as -20, not 340. target_ indexes
// the list unchecked, so a plan must have set it first.
void Autopilot::LogMiss() const {
    const autopilot::Pose at = autopilot::RearAxlePose(gameObject(), level_.car);
    double best = 1e9, turn = 0;
    for (const autopilot::Pose& g : level_.targets[target_].goals)
        if (const double d = std::hypot(at.x - g.x, at.z - g.z); d < best)
            best = d, turn = std::remainder(at.heading - g.heading, 2 * kPi);
    char line[160];
    std::snprintf(line, sizeof line,
                  "AUTOPILOT: stopped %.2f m and %.1f degrees off the middle of %s, not parked",
                  best, turn * 180 / kPi, level_.targets[target_].name.c_str());
    Log::Info(line);
}

// On false, Fail has already disengaged the autopilot, so the caller must return without applying
// another command.
bool Autopilot::PlanToTarget(const char* why) {
    const int index = chain_ ? chain_->TargetID() : -1;
    if (index < 0 || index >= static_cast<int>(level_.targets.size())) {
        Fail("no path: the level has no target " + std::to_string(index + 1));
        return false;
    }
    if (index != target_) target_ = index, plansForTarget_ = 0;
    // Counts before comparing: with a limit of 3, three plans are tried and the fourth call fails.
    // Only a change of target resets the count, so replans on the way use it up too.
    if (++plansForTarget_ > maxPlansPerTarget) {
        Fail("stuck: " + std::to_string(maxPlansPerTarget) + " plans for " +
             level_.targets[index].name + " and still not parked");
        return false;
    }
    // The obstacles again: a knocked cone is no longer where it stood.
    level_.world = autopilot::ReadPlanWorld(gameObject().scene(), gameObject(), level_.car);
    const autopilot::Pose start = autopilot::RearAxlePose(gameObject(), level_.car);
    const auto& goals = level_.targets[index].goals;
    autopilot::PlanResult plan =
        autopilot::Plan(level_.world, level_.car.shape, start, goals, planning);
    if (!plan.found && planning.margin > kTightMargin) {
        autopilot::PlanOptions tight = planning;
        tight.margin = kTightMargin;
        autopilot::PlanResult again =
            autopilot::Plan(level_.world, level_.car.shape, start, goals, tight);
        // The second result replaces the first, so it takes over the time of both searches: 40 ms
        // and 25 ms are reported as 65 ms. Together they count as one plan.
        again.milliseconds += plan.milliseconds;
        plan = std::move(again);
    }
    ++plans_;
    maxPlanMs_ = std::max(maxPlanMs_, plan.milliseconds);
    if (!plan.found || plan.path.size() < 2) {
        Fail(plan.why.empty() ? "no path: to " + level_.targets[index].name : plan.why);
        return false;
    }
    char line[160];
    std::snprintf(line, sizeof line,
                  "AUTOPILOT: %s: plan %d for %s, %.1f m, %d changes of direction, %.1f ms", why,
                  plansForTarget_, level_.targets[index].name.c_str(), plan.length,
                  plan.directionChanges, plan.milliseconds);
    Log::Info(line);
    tracker_.Follow(plan.path);
    // Progress is measured along the new path, so the old best must go; otherwise a car moving
    // well could be judged stuck.
    bestProgress_ = 0;
    progressAt_ = GameTime();
    status_ = Status::Driving;
    return true;
}

const char* Autopilot::ReplanReason(double now) {
    if (tracker_.state() != autopilot::PathTracker::State::Moving) return nullptr;
    if (tracker_.crossTrackError() > replanDistance) return "off the path";
    if (tracker_.headingError() > replanHeading) return "off the path's heading";
    // The best value moves only after a gain of more than 5 cm: from 2.00 m, 2.04 leaves the clock
    // running and 2.06 restarts it. Slow creeping still adds up, since the best stays put until
    // then.
    if (tracker_.progress() > bestProgress_ + kProgressStep) {
        bestProgress_ = tracker_.progress();
        progressAt_ = now;
    }
    return now - progressAt_ > stuckSeconds ? "no progress" : nullptr;
}

void Autopilot::Drive() {
    if (!engaged_) return;
    Input::BeginFrame();
    const GameActivity* run = GameActivity::Instance.get();
    if (run && run->ended()) {
        // An ended run with health and time both left counts as finished. If both have run out,
        // "wrecked" is the reason given.
        const bool wrecked = run->health <= 0, late = run->timeLeft() <= 0;
        if (wrecked || late) {
            Fail(wrecked ? "wrecked" : "out of time");
        } else {
            status_ = Status::Finished;  // kept by Disengage
            Disengage();
        }
        return;
    }
    if (!chain_ || !vehicle_) {
        Fail("no level: the chain of targets or the car is gone");
        return;
    }
    const double now = GameTime();
    const int target = chain_->TargetID();
    if (status_ == Status::Holding) {
        const MultipleTrigger* bay = chain_->Target();
        const bool movedOn = target != target_;
        // Standing still with the hold not counting: some corner is out, try again.
        const double held = now - holdingSince_;
        // With a timeToComplete of 3 s, the car tries again after 0.3 s if the hold has not begun
        // to count, or after 4.5 s in any case. Without a bay it waits until the target changes.
        const bool overdue = bay && ((held > kHoldCheck && bay->holdTime() <= 0) ||
                                     held > bay->timeToComplete + kHoldGrace);
        if (!movedOn && !overdue) {
            Apply({0, 0, true});
            return;
        }
        // The next target, or this one again from where the car stopped.
        if (!movedOn) LogMiss();
        if (!PlanToTarget(movedOn ? "next target" : "not parked")) return;
    } else if (target != target_ || tracker_.state() == autopilot::PathTracker::State::Idle) {
        if (!PlanToTarget(target_ < 0 ? "engaged" : "next target")) return;
    } else if (const char* why = ReplanReason(now)) {
        if (!PlanToTarget(why)) return;
    }
    const autopilot::DriveCommand command = tracker_.Step(Motion());
    // The tracker's last command still goes out in this frame; the handbrake hold starts with the
    // next Drive, timed from now.
    if (tracker_.done()) {
        status_ = Status::Holding;
        holdingSince_ = now;
    }
    Apply(command);
}

}  // namespace cs
