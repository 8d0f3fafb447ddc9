#include "frontend/DrivingAidSettings.h"

#include <string>

#include "data/Localization.h"
#include "progress/DrivingAidPrefs.h"

namespace cs {

namespace {
const char* ModeKey(SensorMode mode) {
    switch (mode) {
        case SensorMode::On:
            return "on";
        case SensorMode::Off:
            return "off";
        case SensorMode::Auto:
            break;
    }
    return "sensors_auto";
}

std::string Line(const char* what, const char* value) {
    return Localization::getText(what) + ": " + Localization::getText(value);
}
}  // namespace

void DrivingAidSettings::Start() {
    ShowLabels();
}

void DrivingAidSettings::Sensors() {
    DrivingAidPrefs::setSensorMode(DrivingAidPrefs::NextSensorMode(DrivingAidPrefs::sensorMode()));
    ShowLabels();
}

void DrivingAidSettings::Intro() {
    DrivingAidPrefs::setIntroSeen(!DrivingAidPrefs::introSeen());
    ShowLabels();
}

void DrivingAidSettings::ShowLabels() {
    if (sensorsLabel)
        sensorsLabel->setText(Line("parking_sensors", ModeKey(DrivingAidPrefs::sensorMode())));
    if (introLabel)
        introLabel->setText(Line("intro_hints", DrivingAidPrefs::introSeen() ? "off" : "on"));
}

}  // namespace cs
