#include "platform/anim/Animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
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

void AnimationSystem::AnimationPass() {
    Engine* engine = Engine::current();
    if (!engine) return;
    for (Animator* a : Animator::Active(engine->scene()))
        if (a->isActiveAndEnabled()) a->ApplyPose();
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
