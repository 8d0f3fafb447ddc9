#pragma once
// A small animator: named float parameters that drive poses of the object's
// parts. Each binding maps one parameter (0 ... 1) onto a child transform's
// local rotation and position between two poses, so a driver figure can lean
// and turn its arms with "steer". Poses are applied in the animation pass,
// after the routines and before LateUpdate.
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

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 for an unknown name
    bool HasParameter(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Applies every binding (the animation pass).
    void ApplyPose();
    // Every enabled animator, for the animation pass.
    static const std::vector<Animator*>& Active(Scene& scene);

private:
    struct Parameter {
        std::string name;
        float value = 0;
    };
    std::vector<Parameter> params_;
    bool dirty_ = true;
};

template <>
struct FieldCodec<AnimatorBinding> {
    static void Read(const nlohmann::json& j, AnimatorBinding& out, ReadContext& ctx);
};

}  // namespace cs
