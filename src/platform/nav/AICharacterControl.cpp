/*
 * Walks a character along a planned list of corners, one frame at a time. Update plans a path when
 * the target changes or has moved far enough, then Walk spends the frame's distance along the
 * corners and turns the body. Plan leaves the corners, their count and the next index for Walk; a
 * count of zero means no path, and the character stays put.
 */
#include "platform/nav/AICharacterControl.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/SceneNavigation.h"

namespace cs {
namespace {
// A target that moves further than this (metres) is walked to afresh.
constexpr float kReplanDistance = 0.1f;

float DeltaAngle(float from, float to) {
    // Takes the shorter way round: from 350 to 10 the remainder is -340, and adding 360 gives a
    // turn of 20.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}
float YawOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * math::kRad2Deg;
}
}  // namespace

// Asked for on the first walk, not at Start: building the scene's mesh takes
// tens of milliseconds, and a character that waits (the menu's walker until
// the garage opens) should not hold up the scene's first frame.
bool AICharacterControl::HasMesh() {
    if (!meshAsked_) {
        // Set before the lookup, so a scene without a mesh is asked and logged once, not every
        // frame.
        meshAsked_ = true;
        mesh_ = SceneNavigation::For(gameObject().scene());
        if (!mesh_)
            Log::Error("NAV: " + gameObject().name() + ": no navigation mesh, the character stays");
    }
    return mesh_ != nullptr;
}

void AICharacterControl::Update() {
    const Transform* goal = target.get();
    if (!goal || !HasMesh()) return;
    // Measured from the goal last planned for, so a slow drift adds up until it triggers a new
    // path.
    if (goal != planned_ || glm::length(goal->position() - plannedGoal_) > kReplanDistance)
        Plan(*goal);
    Walk(Time::deltaTime());
}

void AICharacterControl::Plan(const Transform& goal) {
    planned_ = &goal;
    plannedGoal_ = goal.position();
    arrived_ = false;
    count_ = mesh_->FindPath(transform().position(), plannedGoal_, corners_.data(), kMaxCorners);
    // Corner 0 is the start itself, moved onto the mesh, so walking begins at corner 1.
    next_ = 1;
    if (count_ == 0 && !warned_) {
        warned_ = true;
        Log::Error("NAV: " + gameObject().name() + ": no walk to " + goal.gameObject().name() +
                   ", the character stays");
    }
}

void AICharacterControl::Walk(float dt) {
    if (count_ == 0 || dt <= 0) return;
    Vector3 pos = transform().position();
    float step = speed * dt;
    Vector3 heading(0);
    while (step > 0 && next_ < count_) {
        const Vector3 d = corners_[next_] - pos;
        const float len = glm::length(d);
        if (len > 1e-5f) heading = d / len;
        // A step can pass several corners: with 0.5 m to go and a corner 0.2 m away, 0.3 m is left
        // for the next leg.
        if (len <= step) {
            pos = corners_[next_++];
            step -= len;
        } else {
            pos += d / len * step;
            step = 0;
        }
    }
    transform().setPosition(pos);
    if (next_ >= count_) {
        if (!arrived_ && planned_)
            Log::Info("NAV: " + gameObject().name() + " arrived at " + target->gameObject().name());
        arrived_ = true;
        if (planned_) TurnTowards(YawOf(target->forward()), dt);
    } else if (heading.x != 0 || heading.z != 0) {
        TurnTowards(YawOf(heading), dt);
    }
}

void AICharacterControl::TurnTowards(float yawDegrees, float dt) {
    const float yaw = transform().eulerAngles().y;
    const float d = DeltaAngle(yaw, yawDegrees);
    const float turn = std::fabs(d) <= turnSpeed * dt ? d : std::copysign(turnSpeed * dt, d);
    transform().setRotation(math::Euler(0, yaw + turn, 0));
}

float AICharacterControl::remainingDistance() const {
    // Also 0 when no path was found; arrived() tells the two apart.
    if (count_ == 0 || next_ >= count_) return 0;
    float total = glm::length(corners_[next_] - transform().position());
    for (int i = next_; i + 1 < count_; ++i) total += glm::length(corners_[i + 1] - corners_[i]);
    return total;
}

}  // namespace cs
