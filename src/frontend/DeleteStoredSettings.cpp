#include "frontend/DeleteStoredSettings.h"

#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "frontend/GarageParking.h"
#include "platform/core/Log.h"
#include "platform/io/Store.h"
#include "progress/Energy.h"
#include "screen2d/MApplication.h"

namespace cs {

void DeleteStoredSettings::Start() {
    Prefs::DeleteAll();
    Prefs::Save();
    Log::Info("STORE: every stored setting deleted");
    GarageParking::CarID = 0;
    CarSelector::carID = 0;
    GlobalData::useAcceleration = false;
    // The counter outlives scenes: without this it would write back the
    // count it had, and refill no more in this run.
    if (Energy::Instance) Energy::Instance->Forget();
    BaseProfile& profile = MApplication::instance().profile;
    MSoundParking::setVolume(profile.soundVolume());
    MMusic::setVolume(profile.musicVolume());
}

}  // namespace cs
