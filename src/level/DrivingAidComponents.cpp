/*
 * Adds five components to the shared registry, each with a chain of text names bound to its public
 * members. Each name is spelled like the member it points to.
 */
#include "level/DrivingAidComponents.h"

#include "level/FirstLevelIntro.h"
#include "level/ParkingSensorBars.h"
#include "level/ParkingSensors.h"
#include "level/RearCameraInset.h"
#include "level/ReversingCamera.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace cs {

// A member added to one of these classes needs its own Field line here to be registered under a
// name.
void RegisterDrivingAidComponents() {
    auto& r = Registry();
    r.Register<ParkingSensors>()
        .Field("car", &ParkingSensors::car)
        .Field("bars", &ParkingSensors::bars)
        .Field("beepClip", &ParkingSensors::beepClip)
        .Field("toneClip", &ParkingSensors::toneClip)
        .Field("range", &ParkingSensors::range)
        .Field("slowSpeed", &ParkingSensors::slowSpeed)
        .Field("sensorHeight", &ParkingSensors::sensorHeight)
        .Field("autoLevels", &ParkingSensors::autoLevels);
    // yellowGap and redGap belong to the bars while range belongs to the sensors, so they are set
    // on two separate components.
    r.Register<ParkingSensorBars>()
        .Field("background", &ParkingSensorBars::background)
        .Field("carColor", &ParkingSensorBars::carColor)
        .Field("greenColor", &ParkingSensorBars::greenColor)
        .Field("yellowColor", &ParkingSensorBars::yellowColor)
        .Field("redColor", &ParkingSensorBars::redColor)
        .Field("unlitColor", &ParkingSensorBars::unlitColor)
        .Field("yellowGap", &ParkingSensorBars::yellowGap)
        .Field("redGap", &ParkingSensorBars::redGap);
    r.Register<ReversingCamera>()
        .Field("car", &ReversingCamera::car)
        .Field("inset", &ReversingCamera::inset)
        .Field("height", &ReversingCamera::height)
        .Field("pitch", &ReversingCamera::pitch)
        .Field("guideLength", &ReversingCamera::guideLength)
        .Field("holdTime", &ReversingCamera::holdTime);
    // Colours and line width are registered here, apart from the height, pitch and guideLength of
    // the camera above.
    r.Register<RearCameraInset>()
        .Field("frameColor", &RearCameraInset::frameColor)
        .Field("pathColor", &RearCameraInset::pathColor)
        .Field("lineWidth", &RearCameraInset::lineWidth);
    // The class gives level, driveDistance and steerAngle defaults of 1, 2 and 20. Its private
    // progress (step_, armed_, the starting pose) is left out, as it is worked out at run time.
    r.Register<FirstLevelIntro>()
        .Field("hint", &FirstLevelIntro::hint)
        .Field("hintText", &FirstLevelIntro::hintText)
        .Field("level", &FirstLevelIntro::level)
        .Field("driveDistance", &FirstLevelIntro::driveDistance)
        .Field("steerAngle", &FirstLevelIntro::steerAngle);
}

}  // namespace cs
