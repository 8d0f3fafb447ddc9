#pragma once
// The level scene's control selector: the on-screen pedals and arrows, or
// the tilt controls, as chosen in the garage.
#include "frontend/GarageParking.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace cs {

class InputSelector : public Component {
public:
    CS_COMPONENT(InputSelector)

    Ref<GameObject> arrowsInput;
    Ref<GameObject> tiltPanel;

    void Start() override {
        if (arrowsInput) arrowsInput->SetActive(!GlobalData::useAcceleration);
        if (tiltPanel) tiltPanel->SetActive(GlobalData::useAcceleration);
    }
};

}  // namespace cs
