#pragma once
// The sun: a directional light shining along its object's +z. The first
// enabled one lights the scene and, with shadows on, casts them.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

class Light final : public Component {
public:
    CS_COMPONENT(Light)

    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0 ... 1, how dark shadowed ground gets
    float shadowDistance = 60.f;  // world units from the camera that get shadows

    Vector3 direction() const;  // world, unit length

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace cs
