/*
 * Turns each driving-aid choice into its stored form and back, straight through the settings store
 * with no copy kept here. The sensor mode travels as text, so SensorModeName has to produce the
 * same words sensorMode compares against.
 */
#include "progress/DrivingAidPrefs.h"

#include <string>

#include "platform/io/Store.h"

namespace cs::DrivingAidPrefs {

SensorMode sensorMode() {
    const std::string v = Prefs::GetString(kSensorsKey, "auto");
    if (v == "on") return SensorMode::On;
    if (v == "off") return SensorMode::Off;
    // Any other text, "auto" included, ends here.
    return SensorMode::Auto;
}

void setSensorMode(SensorMode mode) {
    Prefs::SetString(kSensorsKey, SensorModeName(mode));
    Prefs::Save();
}

const char* SensorModeName(SensorMode mode) {
    switch (mode) {
        case SensorMode::On:
            return "on";
        case SensorMode::Off:
            return "off";
        case SensorMode::Auto:
            break;
    }
    return "auto";
}

SensorMode NextSensorMode(SensorMode mode) {
    switch (mode) {
        case SensorMode::Auto:
            return SensorMode::On;
        case SensorMode::On:
            return SensorMode::Off;
        case SensorMode::Off:
            break;
    }
    return SensorMode::Auto;
}

bool introSeen() {
    // Only exactly 1 counts as seen, while the rear camera takes any value but 0 as on.
    return Prefs::GetInt(kIntroKey, 0) == 1;
}

void setIntroSeen(bool seen) {
    // Deleting the key restores the absent state, which reads as not seen.
    if (seen)
        Prefs::SetInt(kIntroKey, 1);
    else
        Prefs::DeleteKey(kIntroKey);
    Prefs::Save();
}

bool rearCamera() {
    return Prefs::GetInt(kRearCameraKey, 1) != 0;
}

void setRearCamera(bool on) {
    Prefs::SetInt(kRearCameraKey, on ? 1 : 0);
    Prefs::Save();
}

}  // namespace cs::DrivingAidPrefs
