/*
 * Each button handler reads its setting from DrivingAidPrefs, stores the next value and calls
 * ShowLabels, which reads all three settings back. The component keeps no copy of them, so the
 * labels follow what is stored.
 */
#include "frontend/DrivingAidSettings.h"

#include "data/Localization.h"
#include "progress/DrivingAidPrefs.h"

namespace cs {

namespace {
const char* SensorsKey(SensorMode mode) {
    switch (mode) {
        case SensorMode::On:
            return "parking_sensors_on";
        case SensorMode::Off:
            return "parking_sensors_off";
        case SensorMode::Auto:
            break;
    }
    // Auto leaves the switch by break and ends here, so the function returns a key for a value
    // outside the enum too.
    return "parking_sensors_auto";
}
}  // namespace

void DrivingAidSettings::Start() {
    ShowLabels();
}

void DrivingAidSettings::Sensors() {
    DrivingAidPrefs::setSensorMode(DrivingAidPrefs::NextSensorMode(DrivingAidPrefs::sensorMode()));
    ShowLabels();
}

// The stored flag is the reverse of the label: introSeen true shows "intro_hints_off".
void DrivingAidSettings::Intro() {
    DrivingAidPrefs::setIntroSeen(!DrivingAidPrefs::introSeen());
    ShowLabels();
}

void DrivingAidSettings::RearCamera() {
    DrivingAidPrefs::setRearCamera(!DrivingAidPrefs::rearCamera());
    ShowLabels();
}

void DrivingAidSettings::ShowLabels() {
    if (sensorsLabel)
        sensorsLabel->setText(Localization::getText(SensorsKey(DrivingAidPrefs::sensorMode())));
    if (introLabel)
        introLabel->setText(Localization::getText(DrivingAidPrefs::introSeen() ? "intro_hints_off"
                                                                               : "intro_hints_on"));
    if (rearCameraLabel)
        rearCameraLabel->setText(Localization::getText(
            DrivingAidPrefs::rearCamera() ? "rear_camera_on" : "rear_camera_off"));
}

}  // namespace cs
