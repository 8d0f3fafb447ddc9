#pragma once
// The AI character controller: walks its object to a target transform along
// the scene's navigation mesh, round walls and parked obstacles, turning
// smoothly into the direction of travel and, once there, to the target's
// heading; it stops at the target (or at the reachable point nearest to it).
// The character stays upright; its origin is at its feet. The scene's mesh is
// built when a character first has a target, not when the scene starts.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace cs {

class NavMesh;

class AICharacterControl : public Component {
public:
    CS_COMPONENT(AICharacterControl)
    static constexpr int kMaxCorners = 32;

    Ref<Transform> target;  // where to walk; none: stand still
    float speed = 1.4f;     // metres per second, a walking pace
    float turnSpeed = 360;  // degrees per second

    // Sets the walk target; the same target again keeps the walk going.
    void SetTarget(Transform* t) { target = t; }
    // At the end of the walk to the current target.
    bool arrived() const { return arrived_; }
    // Metres still to walk along the planned path.
    float remainingDistance() const;

    void Update() override;

private:
    bool HasMesh();
    void Plan(const Transform& goal);
    void Walk(float dt);
    void TurnTowards(float yawDegrees, float dt);

    const NavMesh* mesh_ = nullptr;  // the scene's, lives as long as the scene
    std::array<Vector3, kMaxCorners> corners_{};
    int count_ = 0;
    int next_ = 0;
    const Transform* planned_ = nullptr;  // only compared, never followed
    Vector3 plannedGoal_{0};
    bool arrived_ = false;
    bool warned_ = false;
    bool meshAsked_ = false;
};

}  // namespace cs
