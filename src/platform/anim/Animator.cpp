#include "platform/anim/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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
}  // namespace

const std::vector<Animator*>& Animator::Active(Scene& scene) {
    return Registered(scene);
}

void Animator::Awake() {
    for (auto& name : floatParameters)
        if (!HasParameter(name)) params_.push_back({name, 0.f});
    for (auto& b : bindings)
        if (!HasParameter(b.parameter)) params_.push_back({b.parameter, 0.f});
}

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
    dirty_ = true;
}

void Animator::OnDisable() {
    std::erase(Registered(gameObject().scene()), this);
}
void Animator::OnDestroy() {
    std::erase(Registered(gameObject().scene()), this);
}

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
    for (auto& b : bindings) {
        Transform* t = b.target.get();
        if (!t) continue;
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
    for (auto& c : gameObject().components())
        if (auto* handler = dynamic_cast<AnimatorIKHandler*>(c.get()); handler && c->enabled())
            handler->OnAnimatorIK(*this);
    SolveArm(AvatarIKGoal::LeftHand, leftUpperArm.get(), leftLowerArm.get(), leftHand.get());
    SolveArm(AvatarIKGoal::RightHand, rightUpperArm.get(), rightLowerArm.get(), rightHand.get());
    LookAt();
}

void Animator::SolveArm(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* hand) {
    if (!upper || !lower || !hand) return;
    const RestPose& rest = rest_[Index(goal)];
    upper->setLocalRotation(rest.upper);
    lower->setLocalRotation(rest.lower);
    hand->setLocalRotation(rest.hand);
    const Goal& g = goals_[Index(goal)];
    // Elbows point down, outward and a little back, in the figure's own axes.
    const float outward = goal == AvatarIKGoal::LeftHand ? -0.6f : 0.6f;
    const Vector3 hint = transform().TransformDirection(Vector3(outward, -1.f, -0.3f));
    SolveTwoBoneIK(*upper, *lower, *hand, g.position, hint, g.positionWeight);
    if (g.rotationWeight > 0)
        hand->setRotation(math::Slerp(hand->rotation(), g.rotation, g.rotationWeight));
}

void Animator::LookAt() {
    Transform* h = head.get();
    if (!h) return;
    if (lookAtWeight_ <= 0) {
        if (headTurned_) dirty_ = true;  // the next pose puts the head back
        headTurned_ = false;
        return;
    }
    h->setLocalRotation(headRest_);
    const Vector3 toPoint = lookAtPosition_ - h->position();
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
