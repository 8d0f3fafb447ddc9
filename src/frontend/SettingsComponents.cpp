/*
 * Ties the settings code to names: the registry gets each component type with its named member
 * pointers, and each UI action name is paired with the method it stands for. The strings are
 * separate from the C++ identifiers, so renaming a member leaves its string unchanged, and data
 * that uses the old string still has to match it.
 */
#include "frontend/SettingsComponents.h"

#include "frontend/DeleteStoredSettings.h"
#include "frontend/DrivingAidSettings.h"
#include "frontend/OpenURL.h"
#include "frontend/RateButton.h"
#include "frontend/ResetProgress.h"
#include "frontend/SoundSettings.h"
#include "platform/ui/UiAction.h"

namespace cs {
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
        .Field("introLabel", &DrivingAidSettings::introLabel)
        .Field("rearCameraLabel", &DrivingAidSettings::rearCameraLabel);
    r.Register<RateButton>()
        .Field("stars", &RateButton::stars)
        .Field("rateLabel", &RateButton::rateLabel)
        .Field("fill", &RateButton::fill)
        .Field("empty", &RateButton::empty);
    r.Register<OpenURL>().Field("URL", &OpenURL::URL);
    // Confirm depends on both fields: without confirmPanel it refuses, and resetScene is the scene
    // name it loads.
    r.Register<ResetProgress>()
        .Field("confirmPanel", &ResetProgress::confirmPanel)
        .Field("resetScene", &ResetProgress::resetScene);
    // These two are registered by type alone, with no fields to fill.
    r.Register<DeleteStoredSettings>();
    r.Register<BackToMainMenu>();

    RegisterUiAction("Sound", &SoundSettings::Sound);
    RegisterUiAction("Music", &SoundSettings::Music);
    RegisterUiAction("SoundSlider_OnUpdate", &SoundSettings::SoundSlider_OnUpdate);
    RegisterUiAction("MusicSlider_OnUpdate", &SoundSettings::MusicSlider_OnUpdate);
    RegisterUiAction("Sensors", &DrivingAidSettings::Sensors);
    RegisterUiAction("Intro", &DrivingAidSettings::Intro);
    RegisterUiAction("RearCamera", &DrivingAidSettings::RearCamera);
    RegisterUiAction("OnClick", &OpenURL::OnClick);
    // Back gets no action here, since the main menu's back step calls it directly and uses its
    // bool to decide whether to stay on the settings screen.
    RegisterUiAction("Ask", &ResetProgress::Ask);
    RegisterUiAction("Confirm", &ResetProgress::Confirm);
    RegisterUiAction("Cancel", &ResetProgress::Cancel);
}

}  // namespace cs
