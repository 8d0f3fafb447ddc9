#include "frontend/SettingsComponents.h"

#include "frontend/DeleteStoredSettings.h"
#include "frontend/DrivingAidSettings.h"
#include "frontend/OpenURL.h"
#include "frontend/RateButton.h"
#include "frontend/ResetProgress.h"
#include "frontend/SoundSettings.h"
#include "platform/ui/UiAction.h"

namespace cs {
namespace {

template <class T>
void Action(const char* type, const char* name, void (T::*fn)()) {
    RegisterUiAction(type, name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); });
}

}  // namespace

void RegisterSettingsComponents() {
    auto& r = Registry();
    r.Register<SoundSettings>()
        .Field("musicVolume", &SoundSettings::musicVolume)
        .Field("soundVolume", &SoundSettings::soundVolume)
        .Field("soundOn", &SoundSettings::soundOn)
        .Field("soundOff", &SoundSettings::soundOff)
        .Field("musicOn", &SoundSettings::musicOn)
        .Field("musicOff", &SoundSettings::musicOff);
    r.Register<DrivingAidSettings>()
        .Field("sensorsLabel", &DrivingAidSettings::sensorsLabel)
        .Field("introLabel", &DrivingAidSettings::introLabel);
    r.Register<RateButton>()
        .Field("stars", &RateButton::stars)
        .Field("rateLabel", &RateButton::rateLabel)
        .Field("fill", &RateButton::fill)
        .Field("empty", &RateButton::empty);
    r.Register<OpenURL>().Field("URL", &OpenURL::URL);
    r.Register<ResetProgress>()
        .Field("confirmPanel", &ResetProgress::confirmPanel)
        .Field("resetScene", &ResetProgress::resetScene);
    r.Register<DeleteStoredSettings>();
    r.Register<BackToMainMenu>();

    Action("SoundSettings", "Sound", &SoundSettings::Sound);
    Action("SoundSettings", "Music", &SoundSettings::Music);
    Action("SoundSettings", "SoundSlider_OnUpdate", &SoundSettings::SoundSlider_OnUpdate);
    Action("SoundSettings", "MusicSlider_OnUpdate", &SoundSettings::MusicSlider_OnUpdate);
    Action("DrivingAidSettings", "Sensors", &DrivingAidSettings::Sensors);
    Action("DrivingAidSettings", "Intro", &DrivingAidSettings::Intro);
    Action("OpenURL", "OnClick", &OpenURL::OnClick);
    Action("ResetProgress", "Ask", &ResetProgress::Ask);
    Action("ResetProgress", "Confirm", &ResetProgress::Confirm);
    Action("ResetProgress", "Cancel", &ResetProgress::Cancel);
}

}  // namespace cs
