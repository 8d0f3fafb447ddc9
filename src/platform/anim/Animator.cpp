/*
 * Poses figures from named parameters, then bends arms and turns the head towards goals. Enabled
 * animators sit in a per-scene list that AnimationPass walks, calling ApplyPose and then SolveIK
 * on each. ApplyPose works only when dirty_ is set, and tells SolveIK through posed_ that bones
 * may have moved. SolveIK lets the handlers set goals, compares them with the last solve in the
 * figure's own axes, and skips the arm and head work when nothing relevant changed. The last part
 * reads bindings from scene JSON.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorIKHandler.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/GameObject.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {
namespace {
std::vector<Animator*>& Registered(Scene& scene) {
    return scene.Registry<ComponentList<Animator>>().items;
}

// How far a goal may drift, seen from the figure, before the arm is solved
// again: far below what a pixel shows, far above float noise of a moving car.
constexpr float kGoalSlack = 1e-4f;      // metres
constexpr float kRotationSlack = 1e-4f;  // quaternion components (about 0.01 degree)

// Whether components of c's concrete type answer OnAnimatorIK, found once per
// type: a cast that fails walks the whole class tree, and the figure's other
// components would fail it every frame.
bool HandlesIK(const Component& c) {
    // The cache is keyed by the dynamic type, so one entry answers for every component of that
    // class.
    struct Known {
        const std::type_info* type;
        bool handles;
    };
    static std::vector<Known> known;  // the few component types on a figure
    const std::type_info* type = &typeid(c);
    for (const Known& k : known)
        if (k.type == type) return k.handles;
    const bool handles = dynamic_cast<const AnimatorIKHandler*>(&c) != nullptr;
    known.push_back({type, handles});
    return handles;
}

// Compares axis by axis, so the slack is a box and not a distance. A NaN in either vector fails
// the test and counts as moved.
bool Near(Vector3 a, Vector3 b, float slack) {
    const Vector3 d = glm::abs(a - b);
    return d.x <= slack && d.y <= slack && d.z <= slack;
}
bool Near(Quaternion a, Quaternion b) {
    if (glm::dot(a, b) < 0) b = -b;  // q and -q are the same turn
    return std::abs(a.w - b.w) <= kRotationSlack &&
           Near({a.x, a.y, a.z}, {b.x, b.y, b.z}, kRotationSlack);
}
}  // namespace

const std::vector<Animator*>& Animator::Active(Scene& scene) {
    return Registered(scene);
}

// Parameters start at 0. Names listed twice, shared by several bindings or already set through
// SetFloat keep their one entry.
void Animator::Awake() {
    for (auto& name : floatParameters)
        if (!HasParameter(name)) params_.push_back({name, 0.f});
    for (auto& b : bindings)
        if (!HasParameter(b.parameter)) params_.push_back({b.parameter, 0.f});
}

// Runs on the first SolveIK, which AnimationPass calls after ApplyPose, so the rest pose already
// includes whatever the bindings did to these bones. A missing bone gets the identity rotation.
void Animator::TakeRestPose() {
    restTaken_ = true;
    const auto restOf = [](const Ref<Transform>& t) {
        return t ? t->localRotation() : Quaternion(1, 0, 0, 0);
    };
    rest_[0] = {restOf(leftUpperArm), restOf(leftLowerArm), restOf(leftHand)};
    rest_[1] = {restOf(rightUpperArm), restOf(rightLowerArm), restOf(rightHand)};
    headRest_ = restOf(head);
}

void Animator::OnEnable() {
    Registered(gameObject().scene()).push_back(this);
    // Forces a full pose on the next pass, even if no parameter changed while the animator was
    // off.
    dirty_ = true;
}

void Animator::OnDisable() {
    std::erase(Registered(gameObject().scene()), this);
}
// Erasing again after OnDisable is harmless: std::erase removes nothing when the pointer is not in
// the list.
void Animator::OnDestroy() {
    std::erase(Registered(gameObject().scene()), this);
}

// An unknown name becomes a new parameter. Setting an equal value leaves dirty_ alone, so calling
// this every frame with a steady value costs no new pose.
void Animator::SetFloat(const std::string& name, float value) {
    for (auto& p : params_) {
        if (p.name == name) {
            if (p.value != value) dirty_ = true;
            p.value = value;
            return;
        }
    }
    params_.push_back({name, value});
    dirty_ = true;
}

float Animator::GetFloat(const std::string& name) const {
    for (auto& p : params_)
        if (p.name == name) return p.value;
    return 0.f;
}

bool Animator::HasParameter(const std::string& name) const {
    return std::any_of(params_.begin(), params_.end(),
                       [&](const Parameter& p) { return p.name == name; });
}

void Animator::ApplyPose() {
    if (!dirty_) return;
    dirty_ = false;
    posed_ = true;
    for (auto& b : bindings) {
        Transform* t = b.target.get();
        if (!t) continue;
        // The parameter is clamped before use: 1.5 poses as 1. At 0.25, a positionFrom of x = 0
        // and a positionTo of x = 2 give x = 0.5. When two bindings share a target, the later one
        // wins.
        const float v = math::Clamp01(GetFloat(b.parameter));
        t->setLocalRotation(math::Slerp(math::Euler(b.rotationFrom), math::Euler(b.rotationTo), v));
        if (b.moves) t->setLocalPosition(b.positionFrom + (b.positionTo - b.positionFrom) * v);
    }
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    goals_[Index(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    goals_[Index(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[Index(goal)].positionWeight = math::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[Index(goal)].rotationWeight = math::Clamp01(weight);
}

void Animator::SolveIK() {
    if (!restTaken_) TakeRestPose();
    // Handlers run before CurrentInputs, so goals set in this pass are the ones compared and
    // solved. HandlesIK has made the same cast for this type, which is why the result is used
    // without a null check.
    for (auto& c : gameObject().components())
        if (c->enabled() && HandlesIK(*c))
            dynamic_cast<AnimatorIKHandler*>(c.get())->OnAnimatorIK(*this);
    SolvedFrom now = CurrentInputs();
    const bool posed = posed_;
    // Cleared before the early return, so one applied pose forces exactly one solve.
    posed_ = false;
    if (!posed && StillSolved(now)) return;
    SolveArm(AvatarIKGoal::LeftHand, leftUpperArm.get(), leftLowerArm.get(), leftHand.get());
    SolveArm(AvatarIKGoal::RightHand, rightUpperArm.get(), rightLowerArm.get(), rightHand.get());
    LookAt();
    // Read after the solve: these are the rotations StillSolved expects to find untouched next
    // time.
    ReadBones(now.bones);
    now.valid = true;
    solved_ = now;
}

// Brings goals into the figure's axes so that shared movement cancels out. With an unrotated,
// unscaled figure at x = 100 and a goal at 100.5, the local goal is 0.5, and it stays 0.5 when
// both move on by 10.
Animator::SolvedFrom Animator::CurrentInputs() const {
    SolvedFrom in;
    const Transform& self = transform();
    const Matrix4 toLocal = self.worldToLocalMatrix();
    const Quaternion unturn = glm::inverse(self.rotation());
    for (int i = 0; i < 2; ++i) {
        in.goals[i] = goals_[i];
        in.goals[i].position = Vector3(toLocal * Vector4(goals_[i].position, 1.f));
        in.goals[i].rotation = unturn * goals_[i].rotation;
    }
    in.lookAt = Vector3(toLocal * Vector4(lookAtPosition_, 1.f));
    in.lookAtWeight = lookAtWeight_;
    return in;
}

// Compares with the last solve, not the last frame, so slow drift adds up: steps of 0.04 mm along
// one axis pass twice and trigger a solve at the third, 0.12 mm. Weights must match exactly, and a
// goal with weight 0 may move freely.
bool Animator::StillSolved(const SolvedFrom& now) const {
    if (!solved_.valid || now.lookAtWeight != solved_.lookAtWeight) return false;
    if (now.lookAtWeight > 0 && !Near(now.lookAt, solved_.lookAt, kGoalSlack)) return false;
    for (int i = 0; i < 2; ++i) {
        const Goal &a = now.goals[i], &b = solved_.goals[i];
        if (a.positionWeight != b.positionWeight || a.rotationWeight != b.rotationWeight)
            return false;
        if (a.positionWeight > 0 && !Near(a.position, b.position, kGoalSlack)) return false;
        if (a.rotationWeight > 0 && !Near(a.rotation, b.rotation)) return false;
    }
    Quaternion bones[7];
    ReadBones(bones);
    for (int i = 0; i < 7; ++i)
        if (bones[i] != solved_.bones[i]) return false;  // turned by something else
    return true;
}

// The order of the seven bones only has to be the same for the stored and the fresh reading.
// Absent bones read as identity both times and so never force a solve.
void Animator::ReadBones(Quaternion (&out)[7]) const {
    const Ref<Transform>* bones[7] = {&leftUpperArm,  &leftLowerArm, &leftHand, &rightUpperArm,
                                      &rightLowerArm, &rightHand,    &head};
    for (int i = 0; i < 7; ++i)
        out[i] = *bones[i] ? (*bones[i])->localRotation() : Quaternion(1, 0, 0, 0);
}

void Animator::SolveArm(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* hand) {
    if (!upper || !lower || !hand) return;
    const RestPose& rest = rest_[Index(goal)];
    // Each solve starts from the rest pose, not from the last result, so partial weights do not
    // build up from one solve to the next.
    upper->setLocalRotation(rest.upper);
    lower->setLocalRotation(rest.lower);
    hand->setLocalRotation(rest.hand);
    const Goal& g = goals_[Index(goal)];
    // Elbows point down, outward and a little back, in the figure's own axes.
    const float outward = goal == AvatarIKGoal::LeftHand ? -0.6f : 0.6f;
    const Vector3 hint = transform().TransformDirection(Vector3(outward, -1.f, -0.3f));
    SolveTwoBoneIK(*upper, *lower, *hand, g.position, hint, g.positionWeight);
    // Done after the arm is bent, because turning the upper bones also changes the hand's world
    // rotation, which is the start of this blend.
    if (g.rotationWeight > 0)
        hand->setRotation(math::Slerp(hand->rotation(), g.rotation, g.rotationWeight));
}

void Animator::LookAt() {
    Transform* h = head.get();
    if (!h) return;
    if (lookAtWeight_ <= 0) {
        // ApplyPose has already run in this pass, so the flag takes effect on the next one.
        if (headTurned_) dirty_ = true;  // the next pose puts the head back
        headTurned_ = false;
        return;
    }
    // Without this reset a partial weight would creep: at 0.5 towards a point 40 degrees away, the
    // head would turn 20 degrees, then 30, then 35, instead of holding 20.
    h->setLocalRotation(headRest_);
    const Vector3 toPoint = lookAtPosition_ - h->position();
    // A point at the head's own position gives no direction to look in, so the head stays at rest.
    if (glm::length(toPoint) < 1e-5f) return;
    h->setRotation(
        math::Slerp(h->rotation(), math::LookRotation(toPoint, transform().up()), lookAtWeight_));
    headTurned_ = true;
}

void AnimationSystem::AnimationPass() {
    Engine* engine = Engine::current();
    if (!engine) return;
    for (Animator* a : Animator::Active(engine->scene())) {
        if (!a->isActiveAndEnabled()) continue;
        a->ApplyPose();
        a->SolveIK();
    }
}

// Keys left out keep the values already in out. Either position key alone turns movement on, so
// with a default binding, giving only positionTo moves the target from the local origin. Unknown
// keys are errors, which catches misspelt names.
void FieldCodec<AnimatorBinding>::Read(const nlohmann::json& j, AnimatorBinding& out,
                                       ReadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected a binding object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "parameter")
            FieldCodec<std::string>::Read(*it, out.parameter, ctx);
        else if (k == "target")
            FieldCodec<Ref<Transform>>::Read(*it, out.target, ctx);
        else if (k == "rotationFrom")
            FieldCodec<Vector3>::Read(*it, out.rotationFrom, ctx);
        else if (k == "rotationTo")
            FieldCodec<Vector3>::Read(*it, out.rotationTo, ctx);
        else if (k == "positionFrom") {
            FieldCodec<Vector3>::Read(*it, out.positionFrom, ctx);
            out.moves = true;
        } else if (k == "positionTo") {
            FieldCodec<Vector3>::Read(*it, out.positionTo, ctx);
            out.moves = true;
        } else
            throw FieldError("unknown binding key '" + k + "'");
    }
    if (out.parameter.empty()) throw FieldError("a binding needs a 'parameter'");
}

}  // namespace cs
