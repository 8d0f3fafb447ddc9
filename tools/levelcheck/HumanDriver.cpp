#include "HumanDriver.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "level/GameActivity.h"
#include "level/MultipleTrigger.h"
#include "level/TriggersSystem.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::levelcheck {
namespace {

constexpr double kPi = std::numbers::pi;
// Events land on frames; this much slack keeps a due time from slipping one.
constexpr double kSlack = 1e-9;
// Metres of path that count as getting somewhere.
constexpr double kProgressStep = 0.05;
// m/s that count as standing still, and how long it stands before planning.
constexpr double kStill = 0.05;
constexpr double kStillFor = 0.3;
// In a bay: how long it waits for the ring to start filling, and past the
// hold time for it to finish, before trying again.
constexpr double kHoldCheck = 0.3;
constexpr double kHoldGrace = 1.5;
// m/s that count as driving one way; seconds it backs away from what it hit.
constexpr double kMoving = 0.3;
constexpr double kBackOff = 0.7;
constexpr double kBackOffTo = 0.4;  // metres: the way out is the end with this much room
// Frames over which it reads whether the car speeds up or slows down.
constexpr size_t kFramesForPace = 6;
// Metres kept clear round the body in a plan, the first that finds a path.
constexpr double kMargins[] = {0.4, 0.25, 0.15, 0.03};

}  // namespace

HumanDriver::HumanDriver(uint64_t seed, HumanSettings settings)
    : settings_(settings), rng_(seed ^ 0x5851f42d4c957f2dULL) {
    // The timing noise is centred on the reaction: the driver decides this
    // much before its keys are due, and a press lands up to twice as late.
    actionLag_ = std::min(2 * settings_.timingNoise, settings_.reactionMin);
    reaction_ = settings_.reactionMin + Uniform() * (settings_.reactionMax - settings_.reactionMin);
    const KeyCode keys[kKeys] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                                 KeyCode::RightArrow};
    for (int k = 0; k < kKeys; ++k) fingers_[k].key = keys[k];
    events_.reserve(4096);
}

HumanDriver::~HumanDriver() = default;

// SplitMix64: the same numbers on every platform and standard library.
double HumanDriver::Uniform() {
    uint64_t z = (rng_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double HumanDriver::Gaussian() {
    const double u = std::max(Uniform(), 1e-12), v = Uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
}

// Seconds from deciding to the key moving: the action's share of the
// reaction, give or take the noise, never before the decision.
double HumanDriver::Lag() {
    const double noise = std::clamp(Gaussian() * settings_.timingNoise, -actionLag_, actionLag_);
    return actionLag_ + noise;
}

void HumanDriver::Engage(GameObject& car) {
    car_ = &car;
    vehicle_ = car.GetComponent<VehicleController>();
    chain_ = car.scene().FindObjectOfType<TriggersSystem>();
    if (!vehicle_ || !chain_) {
        GiveUp(!vehicle_ ? "not a car" : "no chain of targets");
        return;
    }
    level_ = autopilot::ReadLevelWorld(car);
    seenCount_ = 0;
    target_ = -1;
    status_ = Status::Stopping;  // plans once it has seen the car stand
    stillSince_ = -1;
}

void HumanDriver::PollInput() {
    Engine* engine = Engine::current();
    if (!engine || status_ == Status::Idle) return;
    Input::BeginFrame();
    const double now = engine->time().unscaledTime;
    Fire(now);
    if (status_ == Status::GaveUp || status_ == Status::Finished) return;
    const GameActivity* run = GameActivity::Instance.get();
    if (!car_ || !vehicle_ || !chain_ || (run && run->ended())) {
        status_ = Status::Finished;
        LetGo();
        return;
    }
    Watch(now);
    Decide(now);
}

void HumanDriver::Watch(double now) {
    Seen s;
    s.time = now;
    s.pose = autopilot::RearAxlePose(*car_, level_.car);
    const VehicleController& vc = *vehicle_;
    s.speed = vc.speed();
    s.steer = vc.steerInput();
    s.steerKeys = (fingers_[kRight].down ? 1 : 0) - (fingers_[kLeft].down ? 1 : 0);
    if (std::fabs(s.speed) > kMoving) lastDirection_ = s.speed > 0 ? 1 : -1;
    seen_[seenCount_ % seen_.size()] = s;
    ++seenCount_;
}

// The newest frame at least `seconds` old (the oldest one kept when none
// is), counted from the first frame seen.
size_t HumanDriver::SeenAgo(double seconds) const {
    const double at = At(seenCount_ - 1).time - seconds + kSlack;
    const size_t oldest = seenCount_ - std::min(seenCount_, seen_.size());
    for (size_t i = seenCount_; i-- > oldest;)
        if (At(i).time <= at) return i;
    return oldest;
}

// Where the car will be when the keys decided now land: what it saw, moved
// on at the speed it saw, with the wheels turned by its own keys frame by
// frame since then (it knows what its hands did) and by those it holds now.
autopilot::CarMotion HumanDriver::Guess(double now) const {
    const size_t first = SeenAgo(reaction_ - actionLag_);
    const Seen& seen = At(first);
    const VehicleController& vc = *vehicle_;
    autopilot::CarMotion m;
    m.wheelBase = level_.car.shape.wheelBase;
    m.maxSteer = vc.maxSteerAngle * kPi / 180;
    // The speed as it changes: what it saw of the last tenth of a second, on.
    const size_t oldest = seenCount_ - std::min(seenCount_, seen_.size());
    const Seen& before = At(std::max(first, oldest + kFramesForPace) - kFramesForPace);
    const double pace = seen.time > before.time + kSlack
                            ? (seen.speed - before.speed) / (seen.time - before.time)
                            : 0;
    const double ahead = now + actionLag_ - seen.time;
    m.speed = seen.speed + pace * ahead;
    if (m.speed * seen.speed < 0) m.speed = 0;  // braking stops the car, it does not turn it
    double steer = seen.steer, x = seen.pose.x, z = seen.pose.z, h = seen.pose.heading;
    const double until = now + actionLag_;
    for (size_t i = first; i < seenCount_; ++i) {
        const double from = At(i).time;
        const double to = i + 1 < seenCount_ ? At(i + 1).time : until;
        const double step = to - from;
        const double moved =
            std::clamp(At(i).steerKeys - steer, -vc.steerSpeed * step, vc.steerSpeed * step);
        const double curvature = std::tan((steer + moved / 2) * m.maxSteer) / m.wheelBase;
        const double d = (seen.speed + m.speed) / 2 * step;
        h += d * curvature / 2;
        x += d * std::sin(h);
        z += d * std::cos(h);
        h += d * curvature / 2;
        steer += moved;
    }
    m.pose = {x, z, std::remainder(h, 2 * kPi)};
    m.steerNow = steer;
    return m;
}

void HumanDriver::Decide(double now) {
    const Seen& seen = At(SeenAgo(reaction_ - actionLag_));
    const int target = chain_->TargetID();
    if (status_ == Status::Holding) {
        const MultipleTrigger* bay = chain_->Target();
        const double held = now - holdingSince_;
        const bool movedOn = target != target_;
        const bool overdue = bay && ((held > kHoldCheck + reaction_ && bay->holdTime() <= 0) ||
                                     held > bay->timeToComplete + kHoldGrace);
        if (!movedOn && !overdue) {
            Want(false, false, 0, now);
            return;
        }
        status_ = Status::Stopping;
        stillSince_ = -1;
    }
    if (status_ == Status::Driving) {
        if (target != target_) {
            status_ = Status::Stopping, stillSince_ = -1;
        } else if (tracker_.state() == autopilot::PathTracker::State::Moving) {
            if (tracker_.progress() > bestProgress_ + kProgressStep)
                bestProgress_ = tracker_.progress(), progressAt_ = now;
            if (tracker_.crossTrackError() > settings_.replanDistance ||
                tracker_.headingError() > settings_.replanHeading ||
                now - progressAt_ > settings_.stuckSeconds)
                status_ = Status::Stopping, stillSince_ = -1;
        }
    }
    if (status_ == Status::BackingOff) {
        const bool back = now - backingSince_ < kBackOff;
        Want(back && backDirection_ > 0, back && backDirection_ < 0, 0, now);
        if (back) return;
        status_ = Status::Stopping;
        stillSince_ = -1;
    }
    if (status_ == Status::Stopping) {
        // Stops, looks where it stands, then plans from there.
        const bool fast = std::fabs(seen.speed) > settings_.brakeAbove;
        Want(fast && seen.speed < 0, fast && seen.speed > 0, 0, now);
        if (std::fabs(seen.speed) > kStill) {
            stillSince_ = -1;
            return;
        }
        if (stillSince_ < 0) stillSince_ = now;
        if (now - stillSince_ < kStillFor) return;
        if (!Plan(now)) return;
    }
    const autopilot::CarMotion guess = Guess(now);
    const autopilot::DriveCommand cmd = tracker_.Step(guess);
    if (tracker_.done()) {
        status_ = Status::Holding;
        holdingSince_ = now;
        Want(false, false, 0, now);
        return;
    }
    // The pedal: the arrow of the segment's direction while the tracker asks
    // for drive, the other one to brake only when fast.
    const bool reverse = path_[std::min(tracker_.segmentEnd(), path_.size() - 1)].reverse;
    const double dir = reverse ? -1 : 1;
    const double pedal = cmd.throttle * dir;
    const Finger& drive = fingers_[reverse ? kDown : kUp];
    const bool driving = drive.pending ? drive.pendingDown : drive.down;
    const bool moving = tracker_.state() == autopilot::PathTracker::State::Moving;
    const bool go =
        moving && (pedal > settings_.pedalOn || (driving && pedal > settings_.pedalOff));
    const bool brake = std::fabs(guess.speed) > settings_.brakeAbove && pedal < 0;
    // Steering: towards the wanted lock while it is off by more than the
    // band; inside it, full lock is held and anything less is let go.
    const double error = cmd.steer - guess.steerNow;
    int steer = 0;
    if (error > settings_.steerBand)
        steer = 1;
    else if (error < -settings_.steerBand)
        steer = -1;
    else if (std::fabs(cmd.steer) > 1 - settings_.steerBand)
        steer = cmd.steer > 0 ? 1 : -1;
    const bool up = reverse ? brake && guess.speed < 0 : go;
    const bool down = reverse ? go : brake && guess.speed > 0;
    Want(up, down, steer, now);
}

void HumanDriver::Want(bool up, bool down, int steer, double now) {
    const bool wanted[kKeys] = {up, down, steer<0, steer> 0};
    for (int k = 0; k < kKeys; ++k)
        if (!fingers_[k].pending && fingers_[k].down != wanted[k])
            Schedule(fingers_[k], wanted[k], now);
}

// A finger, once it has decided, moves: a change of mind waits for the next.
void HumanDriver::Schedule(Finger& f, bool down, double now) {
    const double earliest = f.changedAt + (down ? settings_.minGap : settings_.minPress);
    f.pending = true;
    f.pendingDown = down;
    f.due = std::max(now + Lag(), earliest);
}

void HumanDriver::Fire(double now) {
    for (Finger& f : fingers_) {
        if (!f.pending || now + kSlack < f.due) continue;
        f.pending = false;
        f.down = f.pendingDown;
        f.changedAt = now;
        f.down ? Input::PressKey(f.key) : Input::ReleaseKey(f.key);
        events_.push_back({now, f.key, f.down});
    }
}

void HumanDriver::LetGo() {
    for (Finger& f : fingers_) {
        f.pending = false;
        if (!f.down) continue;
        f.down = false;
        Input::ReleaseKey(f.key);
        if (const Engine* engine = Engine::current())
            events_.push_back({engine->time().unscaledTime, f.key, false});
    }
}

void HumanDriver::GiveUp(const std::string& why) {
    failure_ = why;
    status_ = Status::GaveUp;
    LetGo();
}

bool HumanDriver::Plan(double now) {
    const int index = chain_->TargetID();
    if (index < 0 || index >= static_cast<int>(level_.targets.size())) {
        GiveUp("no target " + std::to_string(index + 1));
        return false;
    }
    if (index != target_) target_ = index, plansForTarget_ = 0;
    if (++plansForTarget_ > settings_.maxPlansPerTarget) {
        GiveUp("stuck: " + std::to_string(settings_.maxPlansPerTarget) + " plans for " +
               level_.targets[index].name);
        return false;
    }
    // The obstacles again: a knocked cone is no longer where it stood.
    level_.world = autopilot::ReadPlanWorld(car_->scene(), *car_, level_.car);
    const autopilot::Pose start = autopilot::RearAxlePose(*car_, level_.car);
    const auto& goals = level_.targets[index].goals;
    // A person keeps clear of what it could hit by more than the autopilot
    // does, and goes closer only where there is no other way.
    autopilot::PlanResult plan;
    for (const double margin : kMargins) {
        autopilot::PlanOptions options;
        options.margin = margin;
        plan = autopilot::Plan(level_.world, level_.car.shape, start, goals, options);
        if (plan.found) break;
    }
    ++plans_;
    // Stuck against something: back away from it the way it came, then look again.
    const double tight = kMargins[std::size(kMargins) - 1];
    if (!plan.found && !autopilot::PoseIsFree(level_.world, level_.car.shape, start, tight)) {
        auto freeAt = [&](double along) {
            const autopilot::Pose p{start.x + along * std::sin(start.heading),
                                    start.z + along * std::cos(start.heading), start.heading};
            return autopilot::PoseIsFree(level_.world, level_.car.shape, p, tight);
        };
        backDirection_ = freeAt(-kBackOffTo) ? -1 : freeAt(kBackOffTo) ? 1 : -lastDirection_;
        status_ = Status::BackingOff;
        backingSince_ = now;
        return false;
    }
    if (!plan.found || plan.path.size() < 2) {
        GiveUp(plan.why.empty() ? "no path to " + level_.targets[index].name : plan.why);
        return false;
    }
    path_ = std::move(plan.path);
    tracker_.Follow(path_);
    bestProgress_ = 0;
    progressAt_ = now;
    status_ = Status::Driving;
    return true;
}

}  // namespace cs::levelcheck
