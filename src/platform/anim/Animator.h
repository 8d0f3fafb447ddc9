#pragma once
// A small animator: named float parameters that drive poses of the object's
// parts. Each binding maps one parameter (0 ... 1) onto a child transform's
// local rotation and position between two poses, so a driver figure can lean
// and turn its arms with "steer". Poses are applied in the animation pass,
// after the routines and before LateUpdate.
//
// Hand IK: with the arm bones named (upper arm, forearm, hand per side), the
// IK pass bends each arm so its hand reaches its goal (world position and
// rotation, each with a weight 0 ... 1), elbows bending down and outward as
// a seated figure's do; a look-at weight turns the head towards a point.
// Components on the animator's object that implement AnimatorIKHandler set
// the goals at the start of that pass. The rigged bones start each pass from
// the pose they had at the first pass, so bindings should not move them.
// The hands hold goals that move with the figure (a steering wheel's grips),
// so an arm is solved again only when its goal, seen from the figure, moved
// more than a tenth of a millimetre or a hundredth of a degree since the
// last solve, when a pose was applied, or when something else turned a bone.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/serialize/FieldCodecFwd.h"

namespace cs {
class Scene;
}

namespace cs {

enum class AvatarIKGoal { LeftHand = 0, RightHand = 1 };

struct AnimatorBinding {
    std::string parameter;
    Ref<Transform> target;
    Vector3 rotationFrom{0, 0, 0};  // local Euler degrees at parameter 0
    Vector3 rotationTo{0, 0, 0};    // ... at parameter 1
    Vector3 positionFrom{0, 0, 0};  // local position at 0 (when moves is set)
    Vector3 positionTo{0, 0, 0};
    bool moves = false;
};

class Animator : public Component {
public:
    CS_COMPONENT(Animator)

    std::vector<AnimatorBinding> bindings;
    // Parameters the animator knows from the start, with their first values.
    std::vector<std::string> floatParameters;
    // The arm chains and head the IK pass moves (any may be absent).
    Ref<Transform> leftUpperArm, leftLowerArm, leftHand;
    Ref<Transform> rightUpperArm, rightLowerArm, rightHand;
    Ref<Transform> head;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 for an unknown name
    bool HasParameter(const std::string& name) const;

    // IK goals, in world space; weights 0 ... 1 (0 leaves the pose as animated).
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals_[Index(goal)].position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return goals_[Index(goal)].rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const {
        return goals_[Index(goal)].positionWeight;
    }
    float GetIKRotationWeight(AvatarIKGoal goal) const {
        return goals_[Index(goal)].rotationWeight;
    }
    void SetLookAtPosition(Vector3 worldPoint) { lookAtPosition_ = worldPoint; }
    void SetLookAtWeight(float weight) { lookAtWeight_ = math::Clamp01(weight); }
    float lookAtWeight() const { return lookAtWeight_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Applies every binding (the animation pass).
    void ApplyPose();
    // Asks the IK handlers for goals, then bends the arms and turns the head.
    void SolveIK();
    // Every enabled animator, for the animation pass.
    static const std::vector<Animator*>& Active(Scene& scene);

private:
    struct Parameter {
        std::string name;
        float value = 0;
    };
    struct Goal {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct RestPose {
        Quaternion upper{1, 0, 0, 0}, lower{1, 0, 0, 0}, hand{1, 0, 0, 0};
    };
    // What the last solve worked from, in the figure's own axes, and the
    // local rotations it left the bones in.
    struct SolvedFrom {
        Goal goals[2];
        Vector3 lookAt{0, 0, 0};
        float lookAtWeight = 0;
        Quaternion bones[7];
        bool valid = false;
    };
    static int Index(AvatarIKGoal goal) { return static_cast<int>(goal); }
    void SolveArm(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* hand);
    void LookAt();
    void TakeRestPose();
    SolvedFrom CurrentInputs() const;
    bool StillSolved(const SolvedFrom& now) const;
    void ReadBones(Quaternion (&out)[7]) const;

    std::vector<Parameter> params_;
    bool dirty_ = true;
    bool posed_ = false;  // ApplyPose moved bindings since the last IK pass
    SolvedFrom solved_;
    Goal goals_[2];
    RestPose rest_[2];
    bool restTaken_ = false;
    Quaternion headRest_{1, 0, 0, 0};
    float lookAtWeight_ = 0;
    Vector3 lookAtPosition_{0, 0, 0};
    bool headTurned_ = false;  // the look-at moved the head; bindings put it back
};

template <>
struct FieldCodec<AnimatorBinding> {
    static void Read(const nlohmann::json& j, AnimatorBinding& out, ReadContext& ctx);
};

}  // namespace cs
