#pragma once
// Scene-wide look: ambient light and linear fog. The first enabled one is
// used; without one the scene gets a soft grey ambient and no fog.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

class Environment final : public Component {
public:
    CS_COMPONENT(Environment)

    Color ambientColor{0.42f, 0.45f, 0.5f, 1.f};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1.f};
    float fogStart = 30.f;  // world units from the camera
    float fogEnd = 150.f;

    void OnEnable() override;
    void OnDisable() override;
    ~Environment() override;
};

}  // namespace cs
