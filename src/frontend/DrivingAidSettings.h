#pragma once
// The settings screen's switches for the driving aids: the parking sensors
// (a button stepping auto → on → off, its label "Parking sensors: Auto")
// and the first level's hints (on: they show on the next start of level 1;
// off: they have been seen) and the reversing camera (on or off). Each
// press is stored and saved at once.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace cs {

class DrivingAidSettings : public Component {
public:
    CS_COMPONENT(DrivingAidSettings)

    Ref<Text> sensorsLabel;
    Ref<Text> introLabel;
    Ref<Text> rearCameraLabel;

    void Start() override;

    // Bound to the three buttons.
    void Sensors();
    void Intro();
    void RearCamera();

private:
    void ShowLabels();
};

}  // namespace cs
