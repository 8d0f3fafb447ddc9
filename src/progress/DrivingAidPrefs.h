#pragma once
// The stored choices of the driving aids, read by the level and written by
// the settings screen:
//   "parkingSensors"  text "on", "off" or "auto" (absent: "auto": on for the
//                     first levels, where a player is learning the car)
//   "firstLevelIntro" int 1 once the first level's hints have been shown
//                     (absent: they show on the next start of level 1)
//   "rearCamera"      int 0 when the reversing camera is switched off
//                     (absent: on)
// Writes are saved at once.
namespace cs {

enum class SensorMode { Auto, On, Off };

namespace DrivingAidPrefs {
constexpr const char* kSensorsKey = "parkingSensors";
constexpr const char* kIntroKey = "firstLevelIntro";
constexpr const char* kRearCameraKey = "rearCamera";

SensorMode sensorMode();  // Auto when absent or unknown
void setSensorMode(SensorMode mode);
const char* SensorModeName(SensorMode mode);  // the stored text
// The next mode of the settings' switch: auto → on → off → auto.
SensorMode NextSensorMode(SensorMode mode);

bool introSeen();
void setIntroSeen(bool seen);  // false deletes the key

bool rearCamera();  // true when absent
void setRearCamera(bool on);
}  // namespace DrivingAidPrefs

}  // namespace cs
